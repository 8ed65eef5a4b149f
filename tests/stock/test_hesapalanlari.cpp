// The calculated fields of the stock analyses' queries: four-decimal currency arithmetic over fetched rows.

#include "platform/decimal/decimal.h"
#include "core/uDmDac.h"
#include "platform/db/db.h"
#include "stock/hesapalanlari.h"

#include <gtest/gtest.h>

using decimal::Decimal;
using core::paraOku;
using namespace stock;

namespace {

// Builds an operand from decimal text, so a figure such as 0.0003 is exact and not the nearest
// double. The parse result is dereferenced unchecked, so the text must be a valid number.
db::Value dec(const char *text)
{
    return *decimal::Decimal::parseExact(QString::fromLatin1(text));
}

TEST(CalculatedFields, FourDecimalCurrencyArithmetic)
{
    // Operands are taken as currency (four decimals, ties to even) before anything is multiplied.
    EXPECT_EQ(paraOku(db::Value(1.00005)), decimal::Decimal::fromRaw(10000));
    // fromRaw counts ten-thousandths: 1.00005 is 10000.5 and goes down to the even 10000, while
    // 1.00015 is 10001.5 and goes up to the even 10002. Rounding half up would fail the first of
    // the pair.
    EXPECT_EQ(paraOku(db::Value(1.00015)), decimal::Decimal::fromRaw(10002));
    EXPECT_EQ(paraOku(dec("2.123456")), decimal::Decimal::fromRaw(21235));
    // An empty value reads as zero and not as an error; the calculated fields below rely on this
    // for NULL columns.
    EXPECT_EQ(paraOku(db::Value()), decimal::Decimal());

    EXPECT_DOUBLE_EQ(QryStokGCTopKalan(db::Value(10.5), db::Value(3.25)), 7.25);
    EXPECT_DOUBLE_EQ(QryStokGCTopKalan(db::Value(), db::Value(2.0)), -2.0);

    // KALAN 2.00005 is 2.0000 as currency, so the product is 6 and not 6.0002.
    EXPECT_EQ(QryStokKarZararGnlKalanMalTutar(dec("2.00005"), db::Value(3.0)), decimal::Decimal::fromInteger(6));
    // The product is rounded by the same rule as the operands: half a ten-thousandth goes to 0
    // here, and one and a half goes to 2 on the next line.
    EXPECT_EQ(QryStokKarZararGnlKalanMalTutar(dec("0.5"), dec("0.0001")), decimal::Decimal()); // 0.00005 -> 0
    EXPECT_EQ(QryStokKarZararGnlKalanMalTutar(dec("1.5"), dec("0.0001")), decimal::Decimal::fromRaw(2)); // 0.00015 -> 0.0002

    // KarZarar = NETSATIS x ORTSATISFIYAT - NETSATIS x ORTALISFIYAT, one rounding at the end.
    EXPECT_EQ(QryStokKarZararGnlKarZarar(db::Value(10.0), db::Value(12.5), db::Value(10.0)),
              decimal::Decimal::fromInteger(25));
    // 0.00015 - 0.0001 = 0.00005 -> 0; rounding each product first would give 0.0001.
    EXPECT_EQ(QryStokKarZararGnlKarZarar(dec("0.5"), dec("0.0003"), dec("0.0002")), decimal::Decimal());
    // A loss stays negative: 2 x 1 - 2 x 3 = -4.
    EXPECT_EQ(QryStokKarZararGnlKarZarar(dec("2"), db::Value(1.0), db::Value(3.0)), decimal::Decimal::fromInteger(-4));
}

TEST(CalculatedFields, OrtalamaKarFallsBackToTheWholePeriodPurchasePrice)
{
    struct Case
    {
        db::Value netSatis, satisAy, alisAy, alisGnl;
        decimal::Decimal expected;
    };
    // With a month price the profit is 4 x (15 - 11) = 16; without a usable one it is 4 x (15 - 9)
    // = 24. The price is tested after its conversion to currency, so 0.00004 counts as no
    // purchase. With no net sales the result is zero whatever the prices are.
    const Case cases[] = {
        {db::Value(4.0), db::Value(15.0), db::Value(11.0), db::Value(9.0), decimal::Decimal::fromInteger(16)}, // the month
        {db::Value(4.0), db::Value(15.0), db::Value(0.0), db::Value(9.0), decimal::Decimal::fromInteger(24)},  // no purchase
        {db::Value(4.0), db::Value(15.0), db::Value(), db::Value(9.0), decimal::Decimal::fromInteger(24)},     // empty
        {db::Value(4.0), db::Value(15.0), db::Value(0.00004), db::Value(9.0), decimal::Decimal::fromInteger(24)}, // 0 as currency
        {db::Value(), db::Value(15.0), db::Value(11.0), db::Value(9.0), decimal::Decimal()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QryStokKarZararAyOrtalamaKar(c.netSatis, c.satisAy, c.alisAy, c.alisGnl), c.expected)
            << c.alisAy.toString().toStdString();
}

TEST(CalculatedFields, HandlersAppendTheirColumnsToEveryRow)
{
    db::RowSet rows;
    // Five source columns, so the appended OrtalamaKar must land at index 5.
    for (const char *n : {"STOKID", "NETSATIS", "ORTSATISFIYATAY", "ORTALISFIYATAY", "ORTALISFIYATGNL"}) {
        db::Column c;
        c.name = QString::fromLatin1(n);
        rows.m_columns.append(c);
    }
    rows.appendRow({db::Value(qint64(1)), db::Value(2.0), db::Value(5.0), db::Value(4.0), db::Value(3.0)});
    // The empty month price makes this row use the last column: 2 x (5 - 3) = 4, against 2 x (5 -
    // 4) = 2 in the row above.
    rows.appendRow({db::Value(qint64(2)), db::Value(2.0), db::Value(5.0), db::Value(), db::Value(3.0)});
    QryStokKarZararAyCalcFields(rows);
    const int col = rows.indexOf(QStringLiteral("OrtalamaKar"));
    ASSERT_EQ(col, 5);
    EXPECT_EQ(rows.value(0, col).toDecimal(), dec("2"));
    EXPECT_EQ(rows.value(1, col).toDecimal(), dec("4"));

    // Keeps STOKID and NETSATIS only and holds no rows, so the error has to come from looking up
    // the columns and not from reading a value.
    db::RowSet missing;
    missing.m_columns = rows.m_columns.mid(0, 2);
    EXPECT_THROW(QryStokKarZararGnlCalcFields(missing), db::Error);
}

} // namespace
