// The line-cell readers every document engine writes its lines with, and the cards a save names: an empty cell
// is NULL or 0 as the column wants, never a number made of blanks, and a card is named once.

#include "stock/belgeyazim.h"

#include <gtest/gtest.h>

#include <optional>

using decimal::Decimal;
using namespace stock;

namespace {

// An invalid QVariant leaves the cell of the new row unset, which is a different case from a cell
// set to an empty QString; both must read as empty.
ui::MemTable tablo(const QVariant &v)
{
    ui::MemTable t({ui::MemTable::Field{QStringLiteral("A"), ui::FieldType::Text, 0}});
    t.appendRow();
    if (v.isValid())
        t.setValue(0, QStringLiteral("A"), v);
    return t;
}

// Turns NULL into nullopt, so that one EXPECT_EQ checks both whether there is a value and what it
// is.
std::optional<Decimal> sayisi(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDecimal();
}

TEST(BelgeSatirHucreleri, EmptyCellsAreNullOrZeroAndNumbersGoToFourDecimals)
{
    struct Durum
    {
        const char *ad;
        QVariant hucre;
        std::optional<double> yazilan;      // hucreSayisi
        std::optional<Decimal> dortHane;    // hucreDortHane, empty NULL
        Decimal dortHaneSifir;              // hucreDortHane, empty 0
    };
    // The raw value counts ten-thousandths: 12 is 120000 and -2.5 is -25000. A tie goes to the
    // even neighbour, so 1.00005 (10000.5) gives 10000 and 1.00015 (10001.5) gives 10002, while
    // hucreSayisi keeps the fifth decimal.
    const Durum durumlar[] = {
        {"never set", QVariant(), std::nullopt, std::nullopt, Decimal::fromRaw(0)},
        {"empty text", QString(), std::nullopt, std::nullopt, Decimal::fromRaw(0)},
        {"blanks", QStringLiteral("   "), std::nullopt, std::nullopt, Decimal::fromRaw(0)},
        {"zero", QStringLiteral("0"), 0.0, Decimal::fromRaw(0), Decimal::fromRaw(0)},
        {"whole", QStringLiteral("12"), 12.0, Decimal::fromRaw(120000), Decimal::fromRaw(120000)},
        // Ties to even at the fourth decimal.
        {"tie down", QStringLiteral("1.00005"), 1.00005, Decimal::fromRaw(10000), Decimal::fromRaw(10000)},
        {"tie up", QStringLiteral("1.00015"), 1.00015, Decimal::fromRaw(10002), Decimal::fromRaw(10002)},
        {"negative", QStringLiteral("-2.5"), -2.5, Decimal::fromRaw(-25000), Decimal::fromRaw(-25000)},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const ui::MemTable t = tablo(d.hucre);
        const db::Value yazilan = hucreSayisi(t, 0, "A");
        // Ends the test when NULL and value disagree, so that the conversion below is not tried on
        // a NULL.
        ASSERT_EQ(yazilan.isNull(), !d.yazilan.has_value());
        if (d.yazilan) {
            EXPECT_DOUBLE_EQ(yazilan.toVariant().toDouble(), *d.yazilan);
        }
        EXPECT_EQ(sayisi(hucreDortHane(t, 0, "A")), d.dortHane);
        // The last argument false asks for 0 instead of NULL in an empty cell; a filled cell gives
        // the same value either way.
        EXPECT_EQ(sayisi(hucreDortHane(t, 0, "A", false)), std::optional<Decimal>(d.dortHaneSifir));
        EXPECT_EQ(dortHaneOku(t.value(0, QStringLiteral("A"))), d.dortHane.value_or(Decimal()));
    }
    EXPECT_EQ(hucreMetni(tablo(QStringLiteral("  ADET ")), 0, "A"), QStringLiteral("ADET"));
}

// Id 0 adds nothing, and table names are compared without regard to case, so the lower-case entry
// repeats the first one. The same 7 in TBLCARIKAYIT is a different card. The list keeps the order
// of first mention.
TEST(BelgeSatirHucreleri, ASaveNamesEachCardOnceAndNoneForAnEmptyId)
{
    QList<core::CardRef> k;
    auto ekle = kartEkleyici(k);
    ekle(QStringLiteral("TBLSTOKKAYIT"), 7);
    ekle(QStringLiteral("TBLSTOKKAYIT"), 0);
    ekle(QStringLiteral("TBLCARIKAYIT"), 7);
    ekle(QStringLiteral("tblstokkayit"), 7);
    ekle(QStringLiteral("TBLSTOKKAYIT"), 8);
    const QList<core::CardRef> beklenen = {core::CardRef{QStringLiteral("TBLSTOKKAYIT"), 7},
                                           core::CardRef{QStringLiteral("TBLCARIKAYIT"), 7},
                                           core::CardRef{QStringLiteral("TBLSTOKKAYIT"), 8}};
    EXPECT_EQ(k, beklenen);
}

} // namespace
