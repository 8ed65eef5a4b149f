// The one exact decimal: its text reader, its rounding, its range and its conversions.
#include "platform/decimal/decimal.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <cmath>
#include <limits>

using decimal::Decimal;
using decimal::NumberStyle;
using decimal::Overflow;
using decimal::Rounding;

namespace {

std::string show(const std::optional<Decimal> &d)
{
    return d ? std::to_string(d->value) + "/10^" + std::to_string(d->scale) : std::string("nothing");
}

} // namespace

TEST(DecimalText, ExactReadingKeepsTheDecimalsGiven)
{
    struct Case {
        const char *text;
        NumberStyle style;
        std::optional<Decimal> expected; // value and scale both
    };
    const Case cases[] = {
        {"1234.50", NumberStyle::C, Decimal{123450, 2}},
        {"-0.05", NumberStyle::C, Decimal{-5, 2}},
        {"+12.0001", NumberStyle::C, Decimal{120001, 4}},
        {".5", NumberStyle::C, Decimal{5, 1}},
        {"0007", NumberStyle::C, Decimal{7, 0}},
        {"-9223372036854775808", NumberStyle::C, Decimal{INT64_MIN, 0}},
        {"0.000000000000000001", NumberStyle::C, Decimal{1, 18}},
        {"1.234,50", NumberStyle::Turkish, Decimal{123450, 2}},
        {"-12.345.678,9", NumberStyle::Turkish, Decimal{-123456789, 1}},
        {"1.500", NumberStyle::Turkish, Decimal{1500, 0}},
        {" 1.234,50 ", NumberStyle::Turkish, Decimal{123450, 2}}, // the amount mask leaves a blank
        // what users type and cells hold
        {"1.234,5", NumberStyle::Typed, Decimal{12345, 1}},
        {"1234,5", NumberStyle::Typed, Decimal{12345, 1}},
        {"12.5", NumberStyle::Typed, Decimal{125, 1}},
        {"2.500", NumberStyle::Typed, Decimal{2500, 0}},
        {"-1.234", NumberStyle::Typed, Decimal{-1234, 0}},
        {"12345.678", NumberStyle::Typed, Decimal{12345678, 3}}, // five digits before: no grouping
        {"12.345.678", NumberStyle::Typed, Decimal{12345678, 0}},
        {"1 234,5", NumberStyle::Typed, Decimal{12345, 1}},
        // refused
        {"", NumberStyle::C, std::nullopt},
        {"-", NumberStyle::C, std::nullopt},
        {"+-1", NumberStyle::C, std::nullopt},
        {"1.2.3", NumberStyle::C, std::nullopt},
        {"1,5", NumberStyle::C, std::nullopt},
        {"1e5", NumberStyle::C, std::nullopt},
        {"12a", NumberStyle::C, std::nullopt},
        {"9223372036854775808", NumberStyle::C, std::nullopt},      // one above int64
        {"0.1234567890123456789", NumberStyle::C, std::nullopt},    // nineteen decimals
        {"1234.50", NumberStyle::Turkish, std::nullopt},            // a C number in a Turkish box
        {"1.2345", NumberStyle::Turkish, std::nullopt},
        {"1,5.0", NumberStyle::Typed, std::nullopt},
        {"1,2,3", NumberStyle::Typed, std::nullopt},
        {"١٢٣", NumberStyle::Typed, std::nullopt},                    // only ASCII digits
    };
    for (const Case &c : cases) {
        const auto got = Decimal::parseExact(QString::fromUtf8(c.text), c.style);
        EXPECT_EQ(show(got), show(c.expected)) << c.text;
    }
    EXPECT_FALSE(Decimal::parseExact(u"0,00001", NumberStyle::Typed, 4).has_value()); // a box's limit
    EXPECT_EQ(show(Decimal::parseExact(u"0,0001", NumberStyle::Typed, 4)), show(Decimal{1, 4}));
}

TEST(DecimalText, MoneyReadingRoundsToFourDecimalsTiesToEven)
{
    const struct {
        const char *text;
        NumberStyle style;
        int64_t raw;
    } cases[] = {
        {"0,00005", NumberStyle::Turkish, 0},
        {"0,00015", NumberStyle::Turkish, 2},
        {"0,000050000001", NumberStyle::Turkish, 1},
        {"-0,00015", NumberStyle::Turkish, -2},
        {"1.234,5", NumberStyle::Typed, 12345000},
        {"922337203685477.58069", NumberStyle::C, INT64_MAX},
    };
    for (const auto &c : cases) {
        const auto d = Decimal::parse(QString::fromUtf8(c.text), c.style);
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(d->scale, 4) << c.text;
        EXPECT_EQ(d->value, c.raw) << c.text;
    }
    EXPECT_FALSE(Decimal::parse(u"922337203685477.58075", NumberStyle::C).has_value()); // rounds out of range
    EXPECT_FALSE(Decimal::parse(u"99999999999999999999999999999999999999999").has_value());
}

TEST(DecimalText, WrittenInEachStyle)
{
    EXPECT_EQ((Decimal{-5, 2}).toString(), QStringLiteral("-0.05"));
    EXPECT_EQ((Decimal{15, -2}).toString(), QStringLiteral("1500"));
    EXPECT_EQ((Decimal{INT64_MIN, 2}).toString(), QStringLiteral("-92233720368547758.08"));
    EXPECT_EQ((Decimal{1234567891, 3}).toString(2), QStringLiteral("1.234.567,89"));
    EXPECT_EQ((Decimal{1234565, 3}).toString(2), QStringLiteral("1.234,57"));       // shown half away
    EXPECT_EQ((Decimal{1234565, 3}).toString(2, NumberStyle::C, Rounding::HalfEven), QStringLiteral("1234.56"));
    EXPECT_EQ((Decimal{-4, 3}).toString(2), QStringLiteral("0,00"));                 // never "-0,00"
    EXPECT_EQ((Decimal{7, 0}).toString(3, NumberStyle::C), QStringLiteral("7.000"));
}

TEST(DecimalRounding, EachRuleAtAnyScale)
{
    struct Case {
        Decimal value;
        int scale;
        int64_t halfEven, halfAway, truncated;
    };
    const Case cases[] = {
        {{125, 2}, 1, 12, 13, 12},
        {{135, 2}, 1, 14, 14, 13},
        {{-125, 2}, 1, -12, -13, -12},
        {{-135, 2}, 1, -14, -14, -13},
        {{1251, 3}, 1, 13, 13, 12},
        {{5, 1}, 0, 0, 1, 0},
        {{-5, 1}, 0, 0, -1, 0},
        {{150000001, 8}, 0, 2, 2, 1},           // just above the tie, far out
        {{15, -1}, -2, 2, 2, 1},                // 150 in hundreds
        {{INT64_MAX, 18}, 0, 9, 9, 9},
        {{INT64_MIN, 4}, 0, -922337203685478, -922337203685478, -922337203685477},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString() + " to " + std::to_string(c.scale));
        EXPECT_EQ(c.value.rescaled(c.scale).value, c.halfEven);
        EXPECT_EQ(c.value.rescaled(c.scale, Rounding::HalfAwayFromZero).value, c.halfAway);
        EXPECT_EQ(c.value.rescaled(c.scale, Rounding::TowardZero).value, c.truncated);
        if (c.scale >= 0) { // rounded() counts places after the point
            EXPECT_EQ(c.value.rounded(c.scale).scale, c.scale);
            EXPECT_EQ(c.value.rounded(c.scale).value, c.halfEven);
        }
    }
    // rounded() never adds digits; rescaled() does, exactly
    EXPECT_EQ((Decimal{125, 2}).rounded(4).scale, 2);
    EXPECT_EQ((Decimal{125, 2}).rescaled(4).value, 12500);
    // rounding at the own scale: money keeps its four decimals
    const Decimal r = decimal::roundHalfEven(Decimal{12350, 4}, 2);
    EXPECT_EQ(r.scale, 4);
    EXPECT_EQ(r.value, 12400);
    EXPECT_THROW(decimal::roundHalfEven(Decimal::max(), 0), Overflow);
}

TEST(DecimalArithmetic, MixedScalesAddExactlyAndMultiplyAtFourDecimalsAtLeast)
{
    const Decimal cents{12345, 2}, ticks{1, 4}, whole{3, 0};
    const Decimal sum = cents + ticks;
    EXPECT_EQ(sum.scale, 4);
    EXPECT_EQ(sum.value, 1234501);
    EXPECT_EQ((cents - whole).toString(), QStringLiteral("120.45"));
    // 123.45 x 3 at four decimals, 1 / 3 at four, a finer factor keeps its scale
    EXPECT_EQ((cents * whole).toString(), QStringLiteral("370.3500"));
    EXPECT_EQ((Decimal{1, 0} / whole).toString(), QStringLiteral("0.3333"));
    EXPECT_EQ((Decimal{1, 6} * whole).toString(), QStringLiteral("0.000003"));
    EXPECT_EQ((cents * 2).scale, 2); // an integer factor is exact at the own scale
    EXPECT_EQ(Decimal::quotient(Decimal{1, 0}, 8, 2, Rounding::HalfEven).toString(), QStringLiteral("0.12"));
    EXPECT_EQ(Decimal::quotient(Decimal{1, 0}, 8, 2, Rounding::HalfAwayFromZero).toString(), QStringLiteral("0.13"));

    EXPECT_TRUE((Decimal{150, 2} == Decimal{15, 1}));
    EXPECT_FALSE((Decimal{151, 2} == Decimal{15, 1}));
    EXPECT_LT((Decimal{-1, 30}), (Decimal{0, 0}));
    EXPECT_GT((Decimal{1, -30}), (Decimal{INT64_MAX, 0})); // 10^30 beyond any alignment
    EXPECT_LT((Decimal{-1, -30}), (Decimal{INT64_MIN, 0}));
    EXPECT_LT((Decimal{5, 324}), (Decimal{1, 300}));
}

TEST(DecimalArithmetic, ResultsOutsideTheRangeThrow)
{
    // a sum that does not fit at the finer scale is an error, never a wrap
    EXPECT_THROW((Decimal{INT64_MAX / 10 + 1, 0} + Decimal{1, 1}), Overflow);
    EXPECT_THROW((Decimal{INT64_MIN, 2} - Decimal{1, 2}), Overflow);
    EXPECT_THROW((Decimal{1, -40} + Decimal{1, 0}), Overflow);
    EXPECT_THROW((Decimal{INT64_MAX / 10, 0}.rescaled(4)), Overflow);
    EXPECT_THROW((Decimal{1000000000000000, 0} * Decimal{1, 0}), Overflow); // 10^15 at four decimals
    EXPECT_THROW((Decimal{INT64_MIN, 3}.abs()), Overflow);
    EXPECT_THROW((Decimal{1000000000000000, 0}.raw()), Overflow);
}

TEST(DecimalArithmetic, FooterSumsDropFarDecimalsInsteadOfFailing)
{
    // a third from a double column next to millions: the sum keeps the whole part and as many decimals as fit
    const Decimal third = *Decimal::shortest(1.0 / 3.0); // 0.3333333333333333, sixteen decimals
    const Decimal millions{1234567, 0};
    EXPECT_THROW(third + millions, Overflow);
    const Decimal s = Decimal::sumNearest(third, millions);
    EXPECT_EQ(s.toString(), QStringLiteral("1234567.333333333333"));
    // exact whenever it fits
    const Decimal e = Decimal::sumNearest(Decimal{1, 1}, Decimal{2, 1});
    EXPECT_EQ(e.value, 3);
    EXPECT_EQ(e.scale, 1);
    // the whole part never goes
    EXPECT_THROW(Decimal::sumNearest(Decimal{INT64_MAX, 0}, Decimal{1, 0}), Overflow);

    // an average asked for at twelve decimals keeps what fits: 10^9 / 3 has room for ten
    const Decimal avg = Decimal::quotient(Decimal{1000000000, 0}, 3, 12, Rounding::HalfAwayFromZero);
    EXPECT_EQ(avg.toString(), QStringLiteral("333333333.3333333333"));
    EXPECT_EQ(Decimal::quotient(Decimal{5, 0}, 2, 0, Rounding::HalfEven).toString(), QStringLiteral("2"));
    EXPECT_THROW(Decimal::quotient(Decimal{1, 0}, 0, 2, Rounding::HalfEven), std::domain_error);
    // the plain form cells are compared in drops trailing zeros
    EXPECT_EQ((Decimal{1250, 2}).normalized().toString(), QStringLiteral("12.5"));
    EXPECT_EQ((Decimal{700, 2}).normalized().toString(), QStringLiteral("7"));
}

TEST(DecimalConversion, DatabaseNumericsAndMoney)
{
    // NUMERIC(18,2) in, money at four decimals, back to NUMERIC(18,2) and NUMERIC(18,4)
    const Decimal m = Decimal::fromDb(Decimal{-12345, 2});
    EXPECT_EQ(m.scale, 4);
    EXPECT_EQ(m.raw(), -1234500);
    EXPECT_EQ(m.toDb(2), -12345);
    EXPECT_EQ(Decimal::fromDb(123445, 5).raw(), 12344);                          // tie, even
    EXPECT_EQ(Decimal::fromDb(123445, 5, Rounding::HalfAwayFromZero).raw(), 12345);
    EXPECT_EQ(Decimal::fromRaw(12250).toDb(2), 122);
    EXPECT_EQ(Decimal::fromDb(INT64_MAX, 4), Decimal::max()); // a double would lose the last digits
    EXPECT_EQ((Decimal{123456789, 6}).raw(), 1234568);
    EXPECT_THROW(Decimal::fromDb(INT64_MAX, 0), Overflow);
    EXPECT_THROW(Decimal::max().toDb(6), Overflow);

    // through a QVariant, as rows reach the grid and the reports
    const QVariant v = QVariant::fromValue(Decimal{-123456, 4});
    EXPECT_EQ(v.metaType(), QMetaType::fromType<Decimal>());
    EXPECT_EQ(v.value<Decimal>().toString(), QStringLiteral("-12.3456"));
}

TEST(DecimalConversion, Doubles)
{
    EXPECT_EQ(show(Decimal::shortest(1.005)), show(Decimal{1005, 3}));
    EXPECT_EQ(show(Decimal::shortest(1500.0)), show(Decimal{15, -2}));
    EXPECT_EQ(show(Decimal::shortest(0.1 + 0.2)), show(Decimal{30000000000000004, 17}));
    EXPECT_EQ(show(Decimal::shortest(-0.0)), show(Decimal{0, 0}));
    EXPECT_FALSE(Decimal::shortest(std::nan("")).has_value());
    EXPECT_EQ(show(Decimal::significant(0.1 + 0.2, 15)), show(Decimal{3, 1}));
    EXPECT_EQ(show(Decimal::significant(2.0 / 3.0, 3)), show(Decimal{667, 3}));
    EXPECT_EQ(show(Decimal::significant(1e-7, 15)), show(Decimal{1, 7}));

    EXPECT_EQ(Decimal::fromDouble(1.00005).raw(), 10000); // a tie as typed, even
    EXPECT_EQ(Decimal::fromDouble(1.00005, Rounding::HalfAwayFromZero).raw(), 10001);
    EXPECT_THROW(Decimal::fromDouble(INFINITY), Overflow);
    EXPECT_THROW(Decimal::fromDouble(1e15), Overflow);

    // back to the nearest double, also where the value is beyond 2^53
    EXPECT_EQ((Decimal{12345678, 4}).toDouble(), 1234.5678);
    EXPECT_EQ((Decimal{9007199254740993, 0}).toDouble(), 9007199254740992.0);
    EXPECT_EQ((Decimal{1234567890123456789, 10}).toDouble(), 123456789.0123456789);
    EXPECT_EQ((Decimal{5, -3}).toDouble(), 5000.0);
}
