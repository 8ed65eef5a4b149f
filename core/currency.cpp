/*
 * Does exact money arithmetic on a signed 64-bit count of ticks, one tick being 0.0001. Doubles
 * first become decimal digits with a scale through shortestDecimal(), so binary noise never
 * reaches a rounding. Products, quotients and changes of scale are worked out in 128 bits by
 * rescale() and divRound(), and toInt64OrThrow() then narrows the result. Arithmetic that leaves
 * the range throws CurrencyOverflow, while parse() answers unusable text with an empty optional.
 */
#include "core/currency.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace core {

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

constexpr int MaxPow10 = 38; // 10^38 is the largest power of ten an int128 holds

// The caller keeps k within 0..MaxPow10; one step more would overflow the signed product.
i128 pow10(int k)
{
    i128 p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

// Negating in unsigned arithmetic also works for the lowest int128 value, whose positive
// counterpart the signed type cannot hold.
u128 magnitude(i128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

// num / den rounded by r; den != 0.
i128 divRound(i128 num, i128 den, Rounding r)
{
    // Rounding works on magnitudes and the sign is put back last, so both signs behave alike. For
    // -5 / 2, q is 2 and rem equals rest: HalfAwayFromZero gives -3, HalfEven and TowardZero give
    // -2.
    const bool negative = (num < 0) != (den < 0);
    const u128 an = magnitude(num), ad = magnitude(den);
    u128 q = an / ad;
    const u128 rem = an % ad;
    const u128 rest = ad - rem; // rem compared with half of ad, without doubling (no overflow)
    switch (r) {
    case Rounding::TowardZero:
        break;
    case Rounding::HalfAwayFromZero:
        if (rem != 0 && rem >= rest)
            ++q;
        break;
    case Rounding::HalfEven:
        if (rem != 0 && (rem > rest || (rem == rest && (q & 1))))
            ++q;
        break;
    }
    return negative ? -i128(q) : i128(q);
}

// m x 10^fromExp expressed as a count of 10^toExp, rounded by r; nothing when it leaves int128.
std::optional<i128> rescale(i128 m, int fromExp, int toExp, Rounding r)
{
    // Zero is settled first, as a large exponent gap would otherwise report it as out of range.
    if (m == 0)
        return i128(0);
    if (fromExp >= toExp) {
        const int k = fromExp - toExp;
        if (k > MaxPow10)
            return std::nullopt;
        i128 out;
        if (__builtin_mul_overflow(m, pow10(k), &out))
            return std::nullopt;
        return out;
    }
    // Going to a coarser unit divides: 12350 from 10^-4 to 10^-2 is 12350 / 100, a tie at 123,
    // which HalfEven takes to 124.
    const int k = toExp - fromExp;
    if (k > MaxPow10)
        return i128(0); // |m| < 10^39 / 2: below half a unit, never a tie
    return divRound(m, pow10(k), r);
}

bool fitsInt64(i128 v) { return v >= INT64_MIN && v <= INT64_MAX; }

// An empty result from rescale() and a value too wide for 64 bits end in the same exception.
int64_t toInt64OrThrow(std::optional<i128> v)
{
    if (!v || !fitsInt64(*v))
        throw CurrencyOverflow("Currency: value out of range");
    return int64_t(*v);
}

void checkDecimals(int decimals)
{
    if (decimals < 0)
        throw std::invalid_argument("rounding: negative number of decimals");
}

Currency roundCurrency(Currency v, int decimals, Rounding r)
{
    checkDecimals(decimals);
    if (decimals >= Currency::Decimals)
        return v;
    // The first rescale() goes to a coarser unit and so cannot come back empty. The second returns
    // to ticks and can overflow: the largest Currency, 922337203685477.5807, rounded half up to no
    // decimals no longer fits and throws.
    const auto units = rescale(v.raw(), -Currency::Decimals, -decimals, r);
    return Currency::fromRaw(toInt64OrThrow(rescale(*units, -decimals, -Currency::Decimals, r)));
}

DbDecimal roundDb(DbDecimal v, int decimals, Rounding r)
{
    checkDecimals(decimals);
    // A value that already has few enough decimals keeps its own scale; it is not padded to the
    // requested one.
    if (v.scale <= decimals)
        return v;
    // Fewer digits than before: always fits.
    return {int64_t(*rescale(v.value, -v.scale, -decimals, r)), decimals};
}

double roundDouble(double v, int decimals, Rounding r)
{
    checkDecimals(decimals);
    // Rounding follows the digits a user would see: 2.675 becomes 2675 with scale 3, a true tie,
    // and HalfEven at two decimals gives 2.68. Infinities and NaN are returned unchanged.
    const auto d = shortestDecimal(v);
    if (!d || d->scale <= decimals)
        return v;
    const int64_t m = int64_t(*rescale(d->value, -d->scale, -decimals, r));
    if (m == 0)
        return 0.0;
    // The result is written as text such as 268e-2 and read back, which yields the double nearest
    // to that decimal. The sign and digits take at most 20 characters, and the last 8 bytes are
    // held back for the exponent.
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof buf - 8, m);
    char *p = res.ptr;
    *p++ = 'e';
    p = std::to_chars(p, buf + sizeof buf, -decimals).ptr;
    double out = 0;
    std::from_chars(buf, p, out);
    return out;
}

} // namespace

std::optional<DbDecimal> shortestDecimal(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same double.
    // 12.5 comes out as 1.25e+01, giving digits 125, fraction 2, exponent 1, and so value 125 with
    // scale 1. A large round number gets a negative scale: 1e20 is value 1, scale -20.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    // "-d.ddde+XX": at most 17 significant digits, which an int64 holds.
    const char *p = buf;
    const char *end = res.ptr;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    int64_t digits = 0;
    int fraction = 0;
    bool afterPoint = false;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        digits = digits * 10 + (*p - '0');
        if (afterPoint)
            ++fraction;
    }
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a plus sign is stepped over.
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    if (digits == 0)
        return DbDecimal{0, 0};
    return DbDecimal{negative ? -digits : digits, fraction - exponent};
}

Currency Currency::fromInteger(int64_t units)
{
    int64_t t;
    if (__builtin_mul_overflow(units, Scale, &t))
        throw CurrencyOverflow("Currency: value out of range");
    return Currency(t);
}

Currency Currency::fromDouble(double v, Rounding r)
{
    const auto d = shortestDecimal(v);
    if (!d)
        throw CurrencyOverflow("Currency: not a finite number");
    return Currency(toInt64OrThrow(rescale(d->value, -d->scale, -Decimals, r)));
}

// The value counts units of 10^-scale: 12345 with scale 2 is 123.45 and becomes 1234500 ticks. A
// scale above four loses digits and is rounded by r.
Currency Currency::fromDb(int64_t value, int scale, Rounding r)
{
    return Currency(toInt64OrThrow(rescale(value, -scale, -Decimals, r)));
}

// A scale below four rounds; a larger one multiplies and throws when the count no longer fits 64
// bits.
int64_t Currency::toDb(int scale, Rounding r) const
{
    return toInt64OrThrow(rescale(m_ticks, -Decimals, -scale, r));
}

// Reads the text in one pass without going through a double. In Turkish style 1.234,56 gives whole
// 1234 and frac 5600, hence 12345600 ticks. In the other style the point is the decimal separator
// and no grouping is accepted.
std::optional<Currency> Currency::parse(QStringView text, NumberStyle style)
{
    const QStringView s = text.trimmed();
    const QChar decimalSep = style == NumberStyle::Turkish ? QChar(u',') : QChar(u'.');
    const QChar groupSep = QChar(u'.');
    const bool grouping = style == NumberStyle::Turkish;

    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };

    // Whole part; when grouped, every group after the first has exactly three digits.
    u128 whole = 0;
    int wholeDigits = 0;
    int groupLen = 0;
    bool grouped = false;
    for (; i < s.size() && s[i] != decimalSep; ++i) {
        const QChar c = s[i];
        if (grouping && c == groupSep) {
            // Refuses an empty group, a later group without three digits and a first group longer
            // than three, so 1234.567 fails in Turkish style.
            if (groupLen == 0 || (grouped && groupLen != 3) || (!grouped && groupLen > 3))
                return std::nullopt;
            grouped = true;
            groupLen = 0;
            continue;
        }
        if (!isDigit(c))
            return std::nullopt;
        whole = whole * 10 + u128(c.unicode() - u'0');
        if (whole > u128(INT64_MAX)) // far beyond the range already; stop before int128 could wrap
            return std::nullopt;
        ++wholeDigits;
        ++groupLen;
    }
    // The last group has no separator after it and is checked here; Turkish 1.23 is refused
    // instead of being read as 123.
    if (grouped && groupLen != 3)
        return std::nullopt;

    // Decimals: the first four exactly, the fifth and a sticky "anything after" decide the rounding.
    int64_t frac = 0;
    int fracDigits = 0;
    int nextDigit = 0;
    bool sticky = false;
    if (i < s.size()) {
        ++i; // the decimal separator
        for (; i < s.size(); ++i) {
            const QChar c = s[i];
            if (!isDigit(c))
                return std::nullopt;
            const int d = c.unicode() - u'0';
            if (fracDigits < Decimals)
                frac = frac * 10 + d;
            else if (fracDigits == Decimals)
                nextDigit = d;
            else if (d != 0)
                sticky = true;
            ++fracDigits;
        }
        if (fracDigits == 0 && wholeDigits == 0)
            return std::nullopt;
    }
    // Empty text, a lone sign and a lone separator stop here, while a number with digits on just
    // one side of the separator passes.
    if (wholeDigits == 0 && fracDigits == 0)
        return std::nullopt;
    for (int k = fracDigits; k < Decimals; ++k)
        frac *= 10;

    u128 mag = whole * u128(Scale) + u128(frac);
    // Half-even on the magnitude: 0.00005 is a tie at 0 and stays 0, 0.00015 is a tie at 1 and
    // becomes 2 ticks, and 0.000051 is above the tie and becomes 1.
    const bool tie = nextDigit == 5 && !sticky;
    if (nextDigit > 5 || (nextDigit == 5 && sticky) || (tie && (mag & 1)))
        ++mag;
    // The negative side reaches one tick further, so the lowest int64 value can be parsed too.
    const u128 limit = negative ? u128(INT64_MAX) + 1 : u128(INT64_MAX);
    if (mag > limit)
        return std::nullopt;
    return Currency(int64_t(negative ? -i128(mag) : i128(mag)));
}

QString Currency::toString(int decimals, NumberStyle style, Rounding r) const
{
    if (decimals < 0 || decimals > Decimals)
        throw std::invalid_argument("Currency::toString: decimals must be 0..4");
    // Decimals of 0..4 either divide or leave the ticks as they are, so the optional holds a
    // value.
    const i128 m = *rescale(m_ticks, -Decimals, -decimals, r);
    const u128 mag = magnitude(m);
    const u128 unit = u128(pow10(decimals));
    u128 whole = mag / unit;
    u128 frac = mag % unit;

    QString digits;
    // The loop body runs once even for zero, which gives the digit 0 before the separator.
    do {
        digits.prepend(QChar(u'0' + int(whole % 10)));
        whole /= 10;
    } while (whole);
    QString out;
    // The sign comes from the rounded value, so -0.0040 at two decimals prints without a minus.
    if (m < 0)
        out += u'-';
    if (style == NumberStyle::Turkish) {
        const qsizetype n = digits.size();
        for (qsizetype k = 0; k < n; ++k) {
            // A point goes in where the digits left are a multiple of three: 1234567 gets one
            // before index 1 and index 4, giving 1.234.567.
            if (k > 0 && (n - k) % 3 == 0)
                out += u'.';
            out += digits[k];
        }
    } else {
        out += digits;
    }
    if (decimals > 0) {
        out += style == NumberStyle::Turkish ? u',' : u'.';
        QString f;
        // Running a fixed number of times keeps leading zeros: a frac of 5 at two decimals prints
        // as 05.
        for (int k = 0; k < decimals; ++k) {
            f.prepend(QChar(u'0' + int(frac % 10)));
            frac /= 10;
        }
        out += f;
    }
    return out;
}

Currency Currency::operator-() const
{
    if (m_ticks == INT64_MIN)
        throw CurrencyOverflow("Currency: value out of range");
    return Currency(-m_ticks);
}

Currency &Currency::operator+=(Currency o)
{
    // The sum goes to a local first, so the object keeps its old value when the exception is
    // thrown.
    int64_t t;
    if (__builtin_add_overflow(m_ticks, o.m_ticks, &t))
        throw CurrencyOverflow("Currency: value out of range");
    m_ticks = t;
    return *this;
}

Currency &Currency::operator-=(Currency o)
{
    int64_t t;
    if (__builtin_sub_overflow(m_ticks, o.m_ticks, &t))
        throw CurrencyOverflow("Currency: value out of range");
    m_ticks = t;
    return *this;
}

Currency Currency::mul(Currency a, Currency b, Rounding r)
{
    // Both below 2^63: the product of ticks fits an int128.
    return Currency(toInt64OrThrow(divRound(i128(a.m_ticks) * b.m_ticks, Scale, r)));
}

// Rounds once, on the difference. With 0.0001 x 0.5 minus 0.0001 x 0.4, HalfAwayFromZero gives 0,
// while rounding each product first would give 1 tick.
Currency Currency::mulSub(Currency a, Currency b, Currency c, Currency d, Rounding r)
{
    // Each product is below 2^126 in magnitude, so their difference stays below 2^127.
    const i128 diff = i128(a.m_ticks) * b.m_ticks - i128(c.m_ticks) * d.m_ticks;
    return Currency(toInt64OrThrow(divRound(diff, Scale, r)));
}

// The factor is used as its decimal digits: 100 x 0.18 is 1000000 x 18 / 100 = 180000 ticks,
// exactly 18.
Currency Currency::mul(Currency a, double d, Rounding r)
{
    const auto dec = shortestDecimal(d);
    if (!dec)
        throw CurrencyOverflow("Currency: not a finite number");
    // ticks x digits stays below 2^63 x 10^17 < 2^127.
    return Currency(toInt64OrThrow(rescale(i128(a.m_ticks) * dec->value, -dec->scale, 0, r)));
}

Currency Currency::div(Currency a, Currency b, Rounding r)
{
    if (b.m_ticks == 0)
        throw std::domain_error("Currency: division by zero");
    // Dividing ticks by ticks cancels the scale, so the dividend is multiplied by it first: 10 / 3
    // is 100000 x 10000 / 30000, or 33333 ticks.
    return Currency(toInt64OrThrow(divRound(i128(a.m_ticks) * Scale, b.m_ticks, r)));
}

Currency Currency::divInt(Currency a, int64_t n, Rounding r)
{
    if (n == 0)
        throw std::domain_error("Currency: division by zero");
    return Currency(toInt64OrThrow(divRound(a.m_ticks, n, r)));
}

Currency Currency::div(Currency a, double d, Rounding r)
{
    const auto dec = shortestDecimal(d);
    if (!dec)
        throw CurrencyOverflow("Currency: not a finite number");
    if (dec->value == 0)
        throw std::domain_error("Currency: division by zero");
    // Tested after the divisor, so zero divided by zero still throws.
    if (a.m_ticks == 0)
        return Currency();
    if (dec->scale <= 0) {
        const auto den = rescale(dec->value, -dec->scale, 0, r);
        if (!den)
            return Currency(); // a divisor beyond 10^38 leaves less than half a tick
        return Currency(toInt64OrThrow(divRound(a.m_ticks, *den, r)));
    }
    // A divisor with decimals is made whole by enlarging the dividend: 1 / 0.25 is 10000 x 100 /
    // 25 = 40000 ticks. If that leaves int128, the quotient is out of range as well, since the
    // divisor has at most 17 digits.
    const auto num = rescale(a.m_ticks, 0, -dec->scale, r);
    if (!num)
        throw CurrencyOverflow("Currency: value out of range");
    return Currency(toInt64OrThrow(divRound(*num, dec->value, r)));
}

// The operators fix HalfEven; code that needs another rounding calls the named functions.
Currency operator*(Currency a, Currency b) { return Currency::mul(a, b, Rounding::HalfEven); }
Currency operator*(Currency a, double d) { return Currency::mul(a, d, Rounding::HalfEven); }
Currency operator/(Currency a, Currency b) { return Currency::div(a, b, Rounding::HalfEven); }
Currency operator/(Currency a, double d) { return Currency::div(a, d, Rounding::HalfEven); }

// A whole factor leaves the scale alone, so nothing is rounded.
Currency Currency::mulInt(Currency a, int64_t n)
{
    int64_t t;
    if (__builtin_mul_overflow(a.m_ticks, n, &t))
        throw CurrencyOverflow("Currency: value out of range");
    return Currency(t);
}

// At no decimals -2.5 becomes -2 here, -3 in roundHalfAwayFromZero() and -2 in truncateDecimals().
Currency roundHalfEven(Currency v, int decimals) { return roundCurrency(v, decimals, Rounding::HalfEven); }
Currency roundHalfAwayFromZero(Currency v, int decimals) { return roundCurrency(v, decimals, Rounding::HalfAwayFromZero); }
Currency truncateDecimals(Currency v, int decimals) { return roundCurrency(v, decimals, Rounding::TowardZero); }

DbDecimal roundHalfEven(DbDecimal v, int decimals) { return roundDb(v, decimals, Rounding::HalfEven); }
DbDecimal roundHalfAwayFromZero(DbDecimal v, int decimals) { return roundDb(v, decimals, Rounding::HalfAwayFromZero); }
DbDecimal truncateDecimals(DbDecimal v, int decimals) { return roundDb(v, decimals, Rounding::TowardZero); }

// Negative decimals throw invalid_argument even when v is NaN, because they are checked first.
double roundHalfEven(double v, int decimals) { return roundDouble(v, decimals, Rounding::HalfEven); }
double roundHalfAwayFromZero(double v, int decimals) { return roundDouble(v, decimals, Rounding::HalfAwayFromZero); }
double truncateDecimals(double v, int decimals) { return roundDouble(v, decimals, Rounding::TowardZero); }

} // namespace core
