/*
 * Fixes the arithmetic, rounding, database and text rules of the decimal type that holds money. An
 * amount has four decimals and the range of an int64 counting ten-thousandths, so leaving that
 * range must throw rather than wrap. Doubles are first turned into their shortest decimal form and
 * then rounded, so a value typed as 1.005 counts as a tie although its binary form lies below it.
 * Arithmetic and conversions round ties to even unless told otherwise, whereas text output rounds
 * ties away from zero. Most tests are tables whose expected values are built by the parser, so a
 * parser error can show up as failures far from the text tests.
 */
#include "platform/decimal/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace decimal;

namespace {

// Builds an amount from a C-form literal, with a dot before the decimals and no grouping. A
// literal that doesn't parse throws, so a typing error in a table fails its test instead of being
// compared as an empty value.
Decimal C(const char *text)
{
    const auto v = Decimal::parse(QString::fromLatin1(text), decimal::NumberStyle::C);
    if (!v)
        throw std::invalid_argument(text);
    return *v;
}

// Prints all four decimals in failure messages, so two amounts that differ by one ten-thousandth
// don't look alike.
std::string show(Decimal v) { return v.toString(4, decimal::NumberStyle::C).toStdString(); }

// ---- the rounding rules -------------------------------------------------------------------------

struct RoundCase
{
    const char *value;
    int decimals;
    // The same value under three rules: ties to the even digit, ties away from zero, and digits
    // dropped towards zero. For 2.5 at no decimals these are 2, 3 and 2; for 3.5 they are 4, 4 and
    // 3.
    const char *halfEven;
    const char *halfAway;
    const char *truncated;
};

TEST(Rounding, CurrencyTiesGoToEvenOrAwayFromZero)
{
    // Each tie comes with both signs, since rounding must mirror around zero: -0.125 gives -0.12,
    // -0.13 and -0.12. The neighbours 0.1249 and 0.1251 show that a single further digit decides
    // the direction before the tie rule applies.
    const RoundCase cases[] = {
        {"0.125", 2, "0.12", "0.13", "0.12"},
        {"0.135", 2, "0.14", "0.14", "0.13"},
        {"-0.125", 2, "-0.12", "-0.13", "-0.12"},
        {"-0.135", 2, "-0.14", "-0.14", "-0.13"},
        {"0.1251", 2, "0.13", "0.13", "0.12"},  // just above a tie
        {"0.1249", 2, "0.12", "0.12", "0.12"},  // just below
        {"-0.1251", 2, "-0.13", "-0.13", "-0.12"},
        {"2.5", 0, "2", "3", "2"},
        {"3.5", 0, "4", "4", "3"},
        {"-2.5", 0, "-2", "-3", "-2"},
        {"-0.5", 0, "0", "-1", "0"},
        {"1.0005", 3, "1.000", "1.001", "1.000"}, // the stock-slip footer and the discount precision
        {"1.0015", 3, "1.002", "1.002", "1.001"},
        {"-1.0005", 3, "-1.000", "-1.001", "-1.000"},
        {"1.2345", 4, "1.2345", "1.2345", "1.2345"}, // nothing to do at four decimals
        {"1.2345", 6, "1.2345", "1.2345", "1.2345"},
        {"922337203685477.4999", 0, "922337203685477", "922337203685477", "922337203685477"},
        {"-922337203685477.5808", 2, "-922337203685477.58", "-922337203685477.58", "-922337203685477.58"},
    };
    for (const auto &c : cases) {
        // Parsed once and rounded three times from the same start; rounding an already rounded
        // value could turn a non-tie into a tie.
        const Decimal v = C(c.value);
        EXPECT_EQ(roundHalfEven(v, c.decimals), C(c.halfEven)) << c.value << " to " << c.decimals;
        EXPECT_EQ(roundHalfAwayFromZero(v, c.decimals), C(c.halfAway)) << c.value << " to " << c.decimals;
        EXPECT_EQ(truncateDecimals(v, c.decimals), C(c.truncated)) << c.value << " to " << c.decimals;
    }
    // Rounding up at the very top leaves the range instead of wrapping.
    EXPECT_THROW(roundHalfEven(Decimal::max(), 0), Overflow);
    // The smallest amount ends in .5808, so at no decimals it would become -922337203685478, below
    // the range.
    EXPECT_THROW(roundHalfAwayFromZero(Decimal::min(), 0), Overflow);
    // One decimal overflows too, as .5808 goes to .6; at two decimals the table above still gets
    // -922337203685477.58.
    EXPECT_THROW(roundHalfEven(Decimal::min(), 1), Overflow);
    // A negative number of decimals is a caller's error here and isn't read as rounding to tens;
    // the database conversions further down do take negative scales.
    EXPECT_THROW(roundHalfEven(C("1"), -1), std::invalid_argument);
}

TEST(Rounding, ExactDecimalsBeyondFourPlaces)
{
    struct DbCase
    {
        // An integer over a power of ten: {12345665, 7} is 1.2345665. At six decimals that is a
        // tie between 1.234566 and 1.234567.
        Decimal value;
        int decimals;
        Decimal halfEven, halfAway, truncated;
    };
    // With the scale free, INT64_MIN over 10^4 may round to -922337203685478, which the fixed
    // four-decimal amount must refuse. The INT64_MAX rows drop so many digits that the divisor
    // itself becomes a problem: going from scale 22 to 2 divides by 10^20, more than 64 bits hold.
    // At scale 19 the value is about 0.92, so both tie rules give 1 and truncation gives 0.
    const DbCase cases[] = {
        // net price from a VAT-inclusive one, six decimals
        {{12345665, 7}, 6, {1234566, 6}, {1234567, 6}, {1234566, 6}},
        {{12345675, 7}, 6, {1234568, 6}, {1234568, 6}, {1234567, 6}},
        {{-12345665, 7}, 6, {-1234566, 6}, {-1234567, 6}, {-1234566, 6}},
        {{100000000000005, 14}, 6, {1000000, 6}, {1000000, 6}, {1000000, 6}}, // below a tie far out
        // withheld VAT, three decimals
        {{-2345, 4}, 3, {-234, 3}, {-235, 3}, {-234, 3}},
        {{2355, 4}, 3, {236, 3}, {236, 3}, {235, 3}},
        // already coarse enough: unchanged, scale included
        {{125, 2}, 3, {125, 2}, {125, 2}, {125, 2}},
        {{7, -3}, 2, {7, -3}, {7, -3}, {7, -3}},
        // the int64 edge
        {{INT64_MIN, 4}, 0, {-922337203685478, 0}, {-922337203685478, 0}, {-922337203685477, 0}},
        {{INT64_MAX, 22}, 2, {0, 2}, {0, 2}, {0, 2}},
        {{INT64_MAX, 20}, 2, {9, 2}, {9, 2}, {9, 2}},
        {{INT64_MAX, 19}, 0, {1, 0}, {1, 0}, {0, 0}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.value.rounded(c.decimals, decimal::Rounding::HalfEven), c.halfEven) << c.value.value << "/10^" << c.value.scale;
        EXPECT_EQ(c.value.rounded(c.decimals, decimal::Rounding::HalfAwayFromZero), c.halfAway) << c.value.value << "/10^" << c.value.scale;
        EXPECT_EQ(c.value.rounded(c.decimals, decimal::Rounding::TowardZero), c.truncated) << c.value.value << "/10^" << c.value.scale;
    }
}

TEST(Rounding, DoublesRoundAsTyped)
{
    struct DoubleCase
    {
        double value;
        int decimals;
        // Expected results are compared exactly, so each must be the very double its literal
        // denotes, not one a last bit away.
        double halfEven, halfAway, truncated;
    };
    // 1.005, 2.675 and 0.285 are just below the tie in binary; rounded as typed they are ties.
    const DoubleCase cases[] = {
        {1.005, 2, 1.00, 1.01, 1.00},
        {-1.005, 2, -1.00, -1.01, -1.00},
        {2.675, 2, 2.68, 2.68, 2.67},
        {0.285, 2, 0.28, 0.29, 0.28},
        {1.015, 2, 1.02, 1.02, 1.01},
        {0.1 + 0.2, 2, 0.30, 0.30, 0.30},
        {1.999, 2, 2.00, 2.00, 1.99},
        {-1.239, 2, -1.24, -1.24, -1.23},
        {123456789.125, 2, 123456789.12, 123456789.13, 123456789.12},
        {0.0000005, 6, 0.0, 0.000001, 0.0},
        {0.0000015, 6, 0.000002, 0.000002, 0.000001},
        {12.3456785, 6, 12.345678, 12.345679, 12.345678},
        {0.0005, 3, 0.0, 0.001, 0.0},
        {0.0015, 3, 0.002, 0.002, 0.001},
        {1e-300, 2, 0.0, 0.0, 0.0},
        {1e300, 2, 1e300, 1e300, 1e300},
        {5.0, 2, 5.0, 5.0, 5.0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(roundHalfEven(c.value, c.decimals), c.halfEven) << c.value;
        EXPECT_EQ(roundHalfAwayFromZero(c.value, c.decimals), c.halfAway) << c.value;
        EXPECT_EQ(truncateDecimals(c.value, c.decimals), c.truncated) << c.value;
    }
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.001, 2))); // never "-0,00" on screen
    // NaN never equals itself, so it can't be a table row. Rounding a double passes NaN and
    // infinity through, while turning them into an amount throws.
    EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""), 2)));
    EXPECT_EQ(roundHalfAwayFromZero(INFINITY, 2), INFINITY);
}

TEST(Rounding, BalancesAreTruncatedToTwoDecimals)
{
    // Truncation goes towards zero, so a negative balance shrinks in size: -1.2399 gives -1.23,
    // not -1.24.
    EXPECT_EQ(truncateBalance(C("1.2399")), C("1.23"));
    EXPECT_EQ(truncateBalance(C("-1.2399")), C("-1.23"));
    // This comparison treats 0.0 and -0.0 as equal, so it doesn't check the sign of the zero.
    EXPECT_EQ(truncateBalance(-0.009), 0.0);
    EXPECT_EQ(truncateBalance(1234.5678), 1234.56);
    EXPECT_EQ(truncateBalance(0.29), 0.29); // binary 0.28999... must not become 0.28
}

TEST(Rounding, ShortestDecimalOfADouble)
{
    // The result is the shortest decimal that reads back as the same double, as digits over a
    // power of ten: 1005 over 10^3.
    EXPECT_EQ(shortestDecimal(1.005), (Decimal{1005, 3}));
    EXPECT_EQ(shortestDecimal(-0.1), (Decimal{-1, 1}));
    // Trailing zeros move into a negative scale, so 1500 is 15 times 10^2.
    EXPECT_EQ(shortestDecimal(1500.0), (Decimal{15, -2}));
    EXPECT_EQ(shortestDecimal(0.0), (Decimal{0, 0}));
    EXPECT_EQ(shortestDecimal(-0.0), (Decimal{0, 0}));
    // The sum is a different double from 0.3, and its shortest form needs all seventeen digits to
    // say so.
    EXPECT_EQ(shortestDecimal(0.1 + 0.2), (Decimal{30000000000000004, 17}));
    // The smallest positive double; its scale of 324 is far beyond any power of ten an integer
    // holds, so code using the scale must cope with that.
    EXPECT_EQ(shortestDecimal(5e-324), (Decimal{5, 324}));
    // Values without a decimal form give an empty result rather than zero, and the caller has to
    // test for it.
    EXPECT_FALSE(shortestDecimal(std::nan("")).has_value());
    EXPECT_FALSE(shortestDecimal(-INFINITY).has_value());
}

// ---- arithmetic ---------------------------------------------------------------------------------

TEST(CurrencyArithmetic, SumsAreExact)
{
    // A default-constructed amount is zero, which the loop relies on. Ten additions of 0.1 in
    // doubles would end just below 1.
    Decimal sum;
    for (int i = 0; i < 10; ++i)
        sum += C("0.1");
    EXPECT_EQ(sum, C("1"));
    EXPECT_EQ(C("0.1") + C("0.2"), C("0.3"));
    EXPECT_EQ(C("1000000000000") - C("0.0001"), C("999999999999.9999"));
    // The range reaches one ten-thousandth further down than up, as in two's complement, so the
    // two ends don't cancel.
    EXPECT_EQ(Decimal::max() + Decimal::min(), C("-0.0001"));
    EXPECT_LT(C("-0.0001"), Decimal());
    EXPECT_GT(C("922337203685477.5807"), C("922337203685477.5806"));
}

TEST(CurrencyArithmetic, ProductsAndQuotientsRoundTheFifthDecimal)
{
    struct Case
    {
        // The expression is evaluated while the table is being built, so one that throws ends the
        // test before any row is compared.
        Decimal got;
        const char *expected;
    };
    // The exact result is rounded once, at the fifth decimal. For 0.0003 * 0.5 the exact 0.00015
    // is a tie and goes to the even 0.0002, while 0.0001 * 0.5 goes to 0. In mulSub the two
    // products may lie far outside the range as long as their difference fits, which the row made
    // of four maxima shows. A double factor counts as its typed decimal, so 118 / 1.18 is exactly
    // 100.
    const Case cases[] = {
        {C("1.2345") * C("2.0001"), "2.4691"},                  // 2.46912345
        {C("0.0001") * C("0.5"), "0"},                          // tie, even
        {C("0.0003") * C("0.5"), "0.0002"},                     // tie, even
        {C("-0.0003") * C("0.5"), "-0.0002"},
        {Decimal::mul(C("0.0001"), C("0.5"), decimal::Rounding::HalfAwayFromZero), "0.0001"},
        {Decimal::mul(C("-0.0001"), C("0.5"), decimal::Rounding::HalfAwayFromZero), "-0.0001"},
        {Decimal::mul(C("0.0009"), C("0.5"), decimal::Rounding::TowardZero), "0.0004"},
        // one rounding after both products: 0.00005 - 0.00015, not 0 - 0.0002
        {Decimal::mulSub(C("0.0001"), C("0.5"), C("0.0003"), C("0.5")), "-0.0001"},
        {Decimal::mulSub(C("12.3456"), C("7.891"), C("12.3456"), C("3.2109")), "57.7786"}, // 57.77864256
        {Decimal::mulSub(Decimal::max(), Decimal::max(), Decimal::max(), Decimal::max()), "0"},
        {C("19.99") * 3.0, "59.97"},
        {C("0.1") * 3.0, "0.3"},
        {C("1") * 0.00005, "0"},                                // the double as typed: a tie
        {C("1") * 0.00015, "0.0002"},
        {Decimal::mul(C("1"), 0.00005, decimal::Rounding::HalfAwayFromZero), "0.0001"},
        {C("12.5") * 1e-30, "0"},
        {C("100") * 1e10, "1000000000000"},
        {C("19.99") * 3, "59.97"},
        {-2 * C("0.0001"), "-0.0002"},
        {C("0.0001") * uint16_t(7), "0.0007"},
        {C("10") / C("3"), "3.3333"},
        {C("2") / C("3"), "0.6667"},
        {C("1") / C("8"), "0.125"},
        {C("0.0001") / int64_t(2), "0"},                        // tie, even
        {C("0.0003") / 2, "0.0002"},
        {C("-0.0003") / int64_t(2), "-0.0002"},
        {Decimal::div(C("0.0001"), 2, decimal::Rounding::HalfAwayFromZero), "0.0001"},
        {Decimal::div(C("-2"), C("3"), decimal::Rounding::TowardZero), "-0.6666"},
        {C("118") / 1.18, "100"},
        {C("1") / 3.0, "0.3333"},
        {C("1") / 1e30, "0"},
        {C("0.0001") / 0.0002, "0.5"},
        {C("-1") / -0.5, "2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, C(c.expected)) << show(c.got) << " expected " << c.expected;
}

TEST(CurrencyArithmetic, OverflowThrowsInsteadOfWrapping)
{
    // tick is the smallest step, 0.0001, built from the raw count 1. One step beyond either end is
    // the tightest overflow there is.
    const Decimal max = Decimal::max(), min = Decimal::min(), tick = Decimal::fromRaw(1);
    EXPECT_THROW(max + tick, Overflow);
    EXPECT_THROW(min - tick, Overflow);
    // The smallest amount has no positive counterpart: negated it would be one tick above the
    // largest. Multiplying or dividing it by -1 further down meets the same limit.
    EXPECT_THROW(-min, Overflow);
    EXPECT_THROW(max * 2, Overflow);
    EXPECT_THROW(min * int64_t(-1), Overflow);
    EXPECT_THROW(max * C("1.0001"), Overflow);
    // Subtracting a negative product doubles the size here, so unlike the case that cancels to
    // zero the final result doesn't fit.
    EXPECT_THROW(Decimal::mulSub(max, max, min, max), Overflow);
    EXPECT_THROW(C("1000000000") * C("1000000"), Overflow);
    EXPECT_THROW(max * 1.5, Overflow);
    EXPECT_THROW(C("1") * 1e300, Overflow);
    EXPECT_THROW(max / C("0.5"), Overflow);
    EXPECT_THROW(min / int64_t(-1), Overflow);
    // One tick times INT64_MAX is the largest amount exactly, so a large unsigned count is fine as
    // long as the product fits.
    EXPECT_EQ(C("0.0001") * uint64_t(INT64_MAX), max);
    EXPECT_THROW(C("0") * (uint64_t(INT64_MAX) + 1), Overflow); // not taken as a negative count
    EXPECT_THROW(C("1") / 1e-300, Overflow);
    // The whole part alone is already one above the highest, 922337203685477, so even .0000 is
    // outside.
    EXPECT_THROW(Decimal::fromInteger(922337203685478), Overflow);
    EXPECT_THROW(Decimal::fromDouble(1e15), Overflow);
    EXPECT_THROW(Decimal::fromDouble(INFINITY), Overflow);
    // NaN is reported as an overflow as well, so callers of the double conversion have one
    // exception type to handle for values that cannot be held.
    EXPECT_THROW(Decimal::fromDouble(std::nan("")), Overflow);
    EXPECT_THROW(C("1") * std::nan(""), Overflow);
    // A zero divisor has its own exception, whether it comes as an amount, an integer or a double,
    // so it can be told apart from a result that is too large.
    EXPECT_THROW(C("1") / C("0"), std::domain_error);
    EXPECT_THROW(C("1") / int64_t(0), std::domain_error);
    EXPECT_THROW(C("1") / 0.0, std::domain_error);
    Decimal acc = max;
    EXPECT_THROW(acc += tick, Overflow);
    EXPECT_EQ(acc, max); // a failed step leaves the value as it was

    // Right at the edges nothing throws.
    EXPECT_EQ(Decimal::fromInteger(922337203685477) + C("0.5807"), max);
    // The smallest amount is reached in two steps because the largest can be negated, while no
    // positive value negates to the smallest.
    EXPECT_EQ(-max - tick, min);
    EXPECT_EQ(min / int64_t(1), min);
    EXPECT_EQ(max * C("1"), max);
    EXPECT_EQ(Decimal::fromDouble(-922337203685477.5), C("-922337203685477.5"));
}

TEST(CurrencyArithmetic, DoublesComeInAsTyped)
{
    EXPECT_EQ(Decimal::fromDouble(1.1), C("1.1"));
    // The shortest form of this sum is 0.30000000000000004; its excess digit vanishes in rounding
    // to four decimals.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2), C("0.3"));
    EXPECT_EQ(Decimal::fromDouble(1.00005), C("1"));      // a tie as typed, even
    EXPECT_EQ(Decimal::fromDouble(1.00015), C("1.0002"));
    EXPECT_EQ(Decimal::fromDouble(1.00005, decimal::Rounding::HalfAwayFromZero), C("1.0001"));
    EXPECT_EQ(Decimal::fromDouble(-1.00005, decimal::Rounding::HalfAwayFromZero), C("-1.0001"));
    // Back in a double, the amount is the same one its literal gives.
    EXPECT_EQ(C("1234.5678").toDouble(), 1234.5678);
}

// ---- database decimals --------------------------------------------------------------------------

TEST(CurrencyDb, ScaledIntegersConvertWithoutDouble)
{
    // The pair is an unscaled integer and its number of decimals: 12345 with 2 is 123.45. A
    // negative scale multiplies, so 5 with -2 is 500.
    EXPECT_EQ(Decimal::fromDb(12345, 2), C("123.45"));
    EXPECT_EQ(Decimal::fromDb(5, -2), C("500"));
    EXPECT_EQ(Decimal::fromDb(-7, 0), C("-7"));
    EXPECT_EQ(Decimal::fromDb(INT64_MAX, 4), Decimal::max()); // a double would lose the last digits
    EXPECT_EQ(Decimal::fromDb(INT64_MIN, 4), Decimal::min());
    EXPECT_EQ(Decimal::fromDb(123456789, 6), C("123.4568"));
    EXPECT_EQ(Decimal::fromDb(123445, 5), C("1.2344")); // tie, even
    EXPECT_EQ(Decimal::fromDb(123455, 5), C("1.2346"));
    EXPECT_EQ(Decimal::fromDb(123445, 5, decimal::Rounding::HalfAwayFromZero), C("1.2345"));
    EXPECT_EQ(Decimal::fromDb(-123445, 5, decimal::Rounding::HalfAwayFromZero), C("-1.2345"));
    // Digits too small for four decimals round to zero and are no error, even at a scale of 30.
    EXPECT_EQ(Decimal::fromDb(Decimal{1, 30}), Decimal());
    // A value is refused when it is too large for the amount, although the integer itself is
    // valid: at scale 0, INT64_MAX is ten thousand times the range.
    EXPECT_THROW(Decimal::fromDb(INT64_MAX, 0), Overflow);
    EXPECT_THROW(Decimal::fromDb(1, -40), Overflow);

    // The other direction returns the integer for a given scale. Fewer decimals round, so 1.2345
    // at scale 2 gives 123; more decimals append zeros, so 1.5 at scale 6 gives 1500000.
    EXPECT_EQ(C("1.2345").toDb(4), 12345);
    EXPECT_EQ(C("1.2345").toDb(2), 123);
    EXPECT_EQ(C("1.235").toDb(2), 124);  // tie, even
    EXPECT_EQ(C("1.225").toDb(2), 122);  // tie, even
    EXPECT_EQ(C("1.225").toDb(2, decimal::Rounding::HalfAwayFromZero), 123);
    EXPECT_EQ(C("-1.225").toDb(2, decimal::Rounding::HalfAwayFromZero), -123);
    EXPECT_EQ(C("1.5").toDb(6), 1500000);
    EXPECT_EQ(C("1500").toDb(-3), 2);      // 1.5 thousands, tie, even
    EXPECT_EQ(Decimal::max().toDb(4), INT64_MAX);
    // Two more decimals multiply the raw count by 100, which an int64 can't hold, so an amount
    // valid by itself can still be refused at a finer scale.
    EXPECT_THROW(Decimal::max().toDb(6), Overflow);
    EXPECT_EQ(C("-3.21").rescaled(4), (Decimal{-32100, 4}));
}

// ---- text ---------------------------------------------------------------------------------------

TEST(CurrencyText, TurkishAndCFormsRoundTrip)
{
    struct TextCase
    {
        // Must be written with exactly four decimals, because it is both parsed and compared with
        // the printed text.
        const char *c4;      // C form, four decimals
        const char *turkish; // Turkish form, two decimals
    };
    const TextCase cases[] = {
        {"0.0000", "0,00"},
        {"1234.5000", "1.234,50"},
        {"-1234567.8900", "-1.234.567,89"},
        {"100.0000", "100,00"},
        {"1000.0000", "1.000,00"},
        {"100000.0000", "100.000,00"},
        {"1000000.0000", "1.000.000,00"},
        {"-0.0100", "-0,01"},
        {"922337203685477.5807", "922.337.203.685.477,58"},
        {"-922337203685477.5808", "-922.337.203.685.477,58"},
    };
    for (const auto &c : cases) {
        const Decimal v = C(c.c4);
        EXPECT_EQ(v.toString(4, decimal::NumberStyle::C), QString::fromLatin1(c.c4));
        EXPECT_EQ(v.toString(2), QString::fromUtf8(c.turkish));
        // The round trip uses four decimals; the two-decimal text above may have lost digits and
        // wouldn't always read back as the same amount.
        EXPECT_EQ(Decimal::parse(v.toString(4)), v) << c.c4;
        EXPECT_EQ(Decimal::parse(v.toString(4, decimal::NumberStyle::C), decimal::NumberStyle::C), v) << c.c4;
    }
    EXPECT_EQ(Decimal::max().toString(4), QStringLiteral("922.337.203.685.477,5807"));
    // Rounding for display may pass the end of the range: this text shows -922337203685478, which
    // as an amount would throw.
    EXPECT_EQ(Decimal::min().toString(0), QStringLiteral("-922.337.203.685.478"));
    EXPECT_EQ(C("1234.5").toString(0), QStringLiteral("1.235"));
    // Text rounds ties away from zero by default, so 0.005 shows as 0,01, whereas the rounding
    // function with ties to even would give 0. Code that prints a value and also calculates with
    // its rounded form must name the same rule for both.
    EXPECT_EQ(C("0.005").toString(2), QStringLiteral("0,01"));
    EXPECT_EQ(C("0.005").toString(2, decimal::NumberStyle::Turkish, decimal::Rounding::HalfEven), QStringLiteral("0,00"));
    EXPECT_EQ(C("-0.004").toString(2), QStringLiteral("0,00")); // no "-0,00"
    EXPECT_EQ(C("-0.5").toString(3, decimal::NumberStyle::C), QStringLiteral("-0.500"));
}

TEST(CurrencyText, ParseAcceptsWhatUsersTypeAndRefusesTheRest)
{
    struct Ok
    {
        const char *text;
        NumberStyle style;
        const char *expected;
    };
    // In the Turkish form the dot only groups digits, so "1.500" is fifteen hundred, and grouping
    // may be left out as in "1234,5". Either side of the comma may be empty, but not both.
    // Decimals beyond the fourth all count in rounding: 0,000050000001 is just above the tie and
    // becomes 0.0001.
    const Ok ok[] = {
        {"1.234,50", decimal::NumberStyle::Turkish, "1234.5"},
        {" 1.234,50 ", decimal::NumberStyle::Turkish, "1234.5"}, // the amount mask leaves a trailing blank
        {"-1.234,50 ", decimal::NumberStyle::Turkish, "-1234.5"},
        {"1234,5", decimal::NumberStyle::Turkish, "1234.5"},
        {"1.500", decimal::NumberStyle::Turkish, "1500"},
        {"+5", decimal::NumberStyle::Turkish, "5"},
        {",5", decimal::NumberStyle::Turkish, "0.5"},
        {"12,", decimal::NumberStyle::Turkish, "12"},
        {"007", decimal::NumberStyle::Turkish, "7"},
        {"0,00005", decimal::NumberStyle::Turkish, "0"},        // tie, even
        {"0,00015", decimal::NumberStyle::Turkish, "0.0002"},
        {"0,000050000001", decimal::NumberStyle::Turkish, "0.0001"},
        {"-0,00015", decimal::NumberStyle::Turkish, "-0.0002"},
        {"922.337.203.685.477,58069", decimal::NumberStyle::Turkish, "922337203685477.5807"},
        {"1234.50", decimal::NumberStyle::C, "1234.5"},
        {"-0.0001", decimal::NumberStyle::C, "-0.0001"},
    };
    for (const auto &c : ok)
        EXPECT_EQ(Decimal::parse(QString::fromLatin1(c.text), c.style), C(c.expected)) << c.text;

    // Refused text gives an empty result, not zero, so bad input can be told from a typed 0. A dot
    // must have digits before it and exactly three after it, which turns away "1.23,4", ".123" and
    // "1.2345". Text whose value is out of range, or gets there by rounding, is refused in the
    // same way without an exception.
    const std::pair<const char *, NumberStyle> bad[] = {
        {"", decimal::NumberStyle::Turkish},
        {"   ", decimal::NumberStyle::Turkish},
        {"-", decimal::NumberStyle::Turkish},
        {",", decimal::NumberStyle::Turkish},
        {"abc", decimal::NumberStyle::Turkish},
        {"1234.50", decimal::NumberStyle::Turkish}, // a C-form number in a Turkish box is not 123450
        {"1.23,4", decimal::NumberStyle::Turkish},
        {"1.2345", decimal::NumberStyle::Turkish},
        {".123", decimal::NumberStyle::Turkish},
        {"1..234", decimal::NumberStyle::Turkish},
        {"1,2,3", decimal::NumberStyle::Turkish},
        {"--1", decimal::NumberStyle::Turkish},
        {"1.234,5x", decimal::NumberStyle::Turkish},
        {"1 234", decimal::NumberStyle::Turkish},
        {"1e5", decimal::NumberStyle::C},
        {"1,234.50", decimal::NumberStyle::C},
        {"922.337.203.685.477,5808", decimal::NumberStyle::Turkish}, // one tick above the range
        {"922.337.203.685.477,58075", decimal::NumberStyle::Turkish}, // rounds up out of it
        {"99999999999999999999999999999999999999999", decimal::NumberStyle::Turkish},
    };
    for (const auto &[text, style] : bad)
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(text), style).has_value()) << text;
    // The same digits without the minus are refused in the table above, so the sign must be taken
    // into account before the range check.
    EXPECT_EQ(Decimal::parse(u"-922.337.203.685.477,5808"), Decimal::min());
    EXPECT_FALSE(Decimal::parse(u"١٢٣").has_value()); // only ASCII digits
}

} // namespace
