// Display masks and exact sums: what the user reads as an amount must be the amount.
#include "platform/report/numberformat.h"
#include "platform/report/template.h"
#include "platform/ui/displaymask.h"

#include <gtest/gtest.h>

#ifdef VELMORA_REPORT_HAS_DB
#include "platform/db/value.h"
#endif

using decimal::Decimal;

namespace {
// The result is dereferenced without a check, so the argument must be a well-formed decimal.
// Starting from text keeps values such as -2.675 exact: as a double it lies just below the half
// and would round to -2,67 instead of -2,68.
Decimal dec(const char *s)
{
    return *Decimal::parseExact(QString::fromLatin1(s));
}
} // namespace

TEST(ReportFormat, MasksOfTheScreens)
{
    struct Case { const char *value; QString mask; QString expected; };
    // The sections of a mask serve positive, negative and zero values. The section has to suit the
    // rounded value, so -0.004 at two decimals prints as zero without a sign. A # prints a digit
    // only where there is one, quoted text is printed as it stands, and an empty mask gives no
    // thousands separator.
    const Case cases[] = {
        {"1234.5", QStringLiteral(",0.00 ;-,0.00 "), QStringLiteral("1.234,50 ")},
        {"-1234.5", QStringLiteral(",0.00 ;-,0.00 "), QStringLiteral("-1.234,50 ")},
        {"0", QStringLiteral(",0.00 ;-,0.00 "), QStringLiteral("0,00 ")},
        {"-0.004", QStringLiteral(",0.00 ;-,0.00 "), QStringLiteral("0,00 ")}, // no "-0,00"
        {"1234567.125", QStringLiteral("#,##0.00 ₺"), QStringLiteral("1.234.567,13 ₺")}, // half away from zero
        {"-2.675", QStringLiteral("#,##0.00 €"), QStringLiteral("-2,68 €")},
        {"1.5", QStringLiteral("#,##0.####"), QStringLiteral("1,5")},
        {"12", QStringLiteral("#,##0.####"), QStringLiteral("12")},
        {"0.00005", QStringLiteral("#,##0.####"), QStringLiteral("0,0001")},
        {"18", QStringLiteral(",0.0 %;-,0.0 %"), QStringLiteral("18,0 %")},
        {"999.995", QStringLiteral(",0.00;-,0.00"), QStringLiteral("1.000,00")},
        {"5", QStringLiteral("0.00;-0.00;\"Yok\""), QStringLiteral("5,00")},
        {"0", QStringLiteral("0.00;-0.00;\"Yok\""), QStringLiteral("Yok")},
        {"1234.5", QString(), QStringLiteral("1234,5")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(report::formatNumber(dec(c.value), c.mask), c.expected) << c.value << " " << c.mask.toStdString();
}

// A template's mask reads the same in a report as on the screens and in the grid.
TEST(ReportFormat, MasksReadAsOnTheScreens)
{
    // Several masks have sections with different numbers of decimals, so the result depends on
    // which section is chosen and on when the value is rounded.
    const QString masks[] = {QStringLiteral(",0.00 ;-,0.00 "), QStringLiteral(",0.###### ₺;-,0.###### ₺"),
                             QStringLiteral("0.0;-0.000"), QStringLiteral("0.00;-0.0;\"-\""), QStringLiteral("0.00;\"borç\""),
                             QStringLiteral(",0.00;-,0.00;''"), QStringLiteral("0.#0")};
    // Picked around the rounding limits: -0.004 vanishes at two decimals but not at three, and
    // 0.0000005 is exactly half a unit of the sixth decimal.
    const char *values[] = {"0", "-0.004", "-0.05", "1234567.125", "-2.675", "0.0000005", "-12.5"};
    for (const QString &m : masks)
        for (const char *v : values)
            EXPECT_EQ(report::formatNumber(dec(v), m), ui::formatMaskedText(QString::fromLatin1(v), m)) << v << " " << m.toStdString();
}

TEST(ReportFormat, SumsAreExactWhateverTheValueType)
{
    // ten thousand double tenths add up to a round thousand, not 999.9999999999
    Decimal sum;
    // numberOf() turns the double 0.1 into the decimal 0.1 and not into its long binary expansion,
    // so 10000 of them give exactly 1000.0.
    for (int i = 0; i < 10000; ++i)
        sum = sum + *report::numberOf(QVariant(0.1));
    EXPECT_EQ(sum.toString(), QStringLiteral("1000.0"));
    EXPECT_EQ(report::formatNumber(sum, QStringLiteral(",0.00")), QStringLiteral("1.000,00"));

    // amounts beyond 2^53 keep their cents
    Decimal big = dec("90071992547409.93") + dec("0.01");
    // In cents the first amount is 9007199254740993, which is 2^53 + 1 and the first whole number
    // that a double cannot hold.
    EXPECT_EQ(big.toString(), QStringLiteral("90071992547409.94"));

    // Null, text that is no number and a date give an empty optional and not zero, so a caller can
    // tell a missing value from an amount of 0.
    EXPECT_FALSE(report::numberOf(QVariant()).has_value());
    EXPECT_FALSE(report::numberOf(QVariant(QStringLiteral("abc"))).has_value());
    EXPECT_FALSE(report::numberOf(QVariant(QDate(2026, 1, 1))).has_value());

#ifdef VELMORA_REPORT_HAS_DB
    // This is 12345678901234.5678. Its unscaled value is far beyond 2^53, so a detour through a
    // double would change the last digits.
    const QVariant v = QVariant::fromValue(decimal::Decimal{123456789012345678LL, 4});
    ASSERT_TRUE(report::isNumberVariant(v));
    const Decimal d = *report::numberOf(v) + *report::numberOf(v);
    EXPECT_EQ(d.toString(), QStringLiteral("24691357802469.1356"));
#endif
}

TEST(ReportFormat, DateMasks)
{
    const QDateTime dt(QDate(2026, 3, 9), QTime(7, 5, 3));
    EXPECT_EQ(report::formatDateTime(dt, QStringLiteral("dd.mm.yyyy")), QStringLiteral("09.03.2026"));
    // The same letters mm mean the month after dd and the minutes after hh, so their place in the
    // mask decides. The next mask uses nn for the minutes, and its single d and m print without a
    // leading zero.
    EXPECT_EQ(report::formatDateTime(dt, QStringLiteral("dd.mm.yyyy hh:mm")), QStringLiteral("09.03.2026 07:05"));
    EXPECT_EQ(report::formatDateTime(dt, QStringLiteral("d.m.yy hh:nn:ss")), QStringLiteral("9.3.26 07:05:03"));
}

TEST(ReportFormat, TemplateRoundTripKeepsEveryAttribute)
{
    report::Template t;
    t.page.paper = QStringLiteral("A5");
    t.page.landscape = true;
    t.page.marginLeft = 7.5;
    auto b = std::make_shared<report::Band>();
    b->type = report::BandType::DetailData;
    b->name = QStringLiteral("DetailData1");
    b->dataset = QStringLiteral("dbFaturaHarAyr");
    b->parent = QStringLiteral("MasterData1");
    b->masterKey = QStringLiteral("MODULID");
    b->detailKey = QStringLiteral("FATID");
    b->columns = 3;
    auto o = std::make_shared<report::ReportObject>();
    o->name = QStringLiteral("Memo1");
    // The line break, the leading spaces, the quotes and the characters & and < all have to
    // survive being written and read back.
    o->text = QStringLiteral("Satır 1\n  [dbX.\"A\"] & <b>");
    o->mask = QStringLiteral(",0.00 ;-,0.00 ");
    o->formatField = QStringLiteral("dbX.\"DOVIZ\"");
    o->formatCases = {{QStringLiteral("TL"), QStringLiteral("#,##0.00 ₺")}, {QStringLiteral("*"), QStringLiteral("#,##0.00 ")}};
    o->hAlign = Qt::AlignRight;
    o->fill = QColor(QStringLiteral("#ffeecc"));
    o->autoHeight = true;
    b->objects << o;
    t.bands << b;

    report::Template back;
    QString err;
    ASSERT_TRUE(report::readTemplate(report::writeTemplate(t), &back, &err)) << err.toStdString();
    // Comparing the written forms covers every attribute the writer puts out. One that it left out
    // would be missing on both sides, so some values are also checked directly below.
    EXPECT_EQ(report::writeTemplate(back), report::writeTemplate(t));
    // A5 is 148 by 210 mm upright, and landscape swaps the two sides.
    EXPECT_DOUBLE_EQ(back.page.pageWidth(), 210);
    EXPECT_DOUBLE_EQ(back.page.pageHeight(), 148);
    // The object was written as Memo1, so the lookup here also ignores case.
    const auto ob = back.findObject(QStringLiteral("memo1"));
    ASSERT_TRUE(ob);
    EXPECT_EQ(ob->text, o->text);
    EXPECT_EQ(ob->formatCases.size(), 2);
    EXPECT_EQ(ob->formatCases[0].mask, QStringLiteral("#,##0.00 ₺"));
}
