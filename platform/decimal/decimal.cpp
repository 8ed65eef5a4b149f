/*
 * Does decimal arithmetic on a 64-bit count and a power-of-ten scale, the number being value /
 * 10^scale. Operations widen to 128 bits, bring operands to a common or target scale through
 * rescale, round in divRound and narrow again through toInt64OrThrow, which throws Overflow when
 * the result does not fit. Text is first split into checked digits and then turned into a count.
 * Doubles enter through their printed decimal digits, so 0.1 counts as one tenth and not as its
 * binary neighbour. A scale may be negative, which stands for trailing zeros left of the decimal
 * point.
 */
#include "platform/decimal/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace decimal {

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

constexpr int MaxPow10 = 38; // 10^38 is the largest power of ten an int128 holds

// The id itself is not read; initialising this constant is what registers the type under its name.
[[maybe_unused]] const int kMetaTypeId = qRegisterMetaType<decimal::Decimal>("decimal::Decimal");

// Does not check its argument: k must stay within 0..MaxPow10, which callers ensure beforehand.
i128 pow10(int k)
{
    i128 p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

// Negating in unsigned arithmetic also works for the smallest int128, whose positive counterpart
// does not fit the signed type.
u128 magnitude(i128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

[[noreturn]] void overflow() { throw Overflow("Decimal: value out of range"); }

// num / den rounded by r; den != 0. The one rounding of the type: every other path comes here.
i128 divRound(i128 num, i128 den, Rounding r)
{
    // The sign is set aside and magnitudes are divided, so rounding is symmetric around zero: -25
    // / 10 gives -2 with HalfEven and -3 with HalfAwayFromZero.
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
        // On an exact tie only an odd quotient moves up: 35 / 10 becomes 4, and 25 / 10 stays 2.
        if (rem != 0 && (rem > rest || (rem == rest && (q & 1))))
            ++q;
        break;
    }
    return negative ? -i128(q) : i128(q);
}

// m x 10^fromExp expressed as a count of 10^toExp, rounded by r; nothing when it leaves int128.
std::optional<i128> rescale(i128 m, int fromExp, int toExp, Rounding r)
{
    // Zero is the same at any scale, so it must not fail the distance check below.
    if (m == 0)
        return i128(0);
    if (fromExp >= toExp) {
        // The difference is taken in 64 bits, as two int exponents can lie further apart than an
        // int holds.
        const int64_t k = int64_t(fromExp) - toExp;
        if (k > MaxPow10)
            return std::nullopt;
        i128 out;
        // Going to a finer unit is exact; the only way to fail is to leave int128.
        if (__builtin_mul_overflow(m, pow10(int(k)), &out))
            return std::nullopt;
        return out;
    }
    const int64_t k = int64_t(toExp) - fromExp;
    if (k > MaxPow10)
        return i128(0); // |m| < 10^39 / 2: below half a unit, never a tie
    // Going to a coarser unit divides: 12345 from 10^-4 to 10^-2 is 12345 / 100, which rounds to
    // 123.
    return divRound(m, pow10(int(k)), r);
}

bool fitsInt64(i128 v) { return v >= INT64_MIN && v <= INT64_MAX; }

// Narrows a 128-bit result. Both an empty result from rescale and one outside int64 end in the
// same Overflow.
int64_t toInt64OrThrow(std::optional<i128> v)
{
    if (!v || !fitsInt64(*v))
        overflow();
    return int64_t(*v);
}

void checkDecimals(int decimals)
{
    if (decimals < 0)
        throw std::invalid_argument("rounding: negative number of decimals");
}

// Both values at the finer scale, in 128 bits; nothing when one leaves int128.
struct Aligned
{
    i128 a, b;
    int scale;
};
// The larger scale wins, so both values are only multiplied and the rounding argument has no
// effect. 1.5 and 0.25 become 150 and 25 at scale 2.
std::optional<Aligned> align(Decimal x, Decimal y)
{
    const int s = std::max(x.scale, y.scale);
    const auto a = rescale(x.value, -x.scale, -s, Rounding::TowardZero);
    const auto b = rescale(y.value, -y.scale, -s, Rounding::TowardZero);
    if (!a || !b)
        return std::nullopt;
    return Aligned{*a, *b, s};
}

// Scale of a product or quotient: the finer operand's, but at least MoneyScale.
int productScale(int a, int b) { return std::max({a, b, Decimal::MoneyScale}); }

// The digits of number text, checked against a style: sign, whole digits, decimal digits.
struct Digits
{
    // Kept apart from the digits, since "-0.5" has a whole part of 0 that cannot carry a sign.
    bool negative = false;
    QString whole; // ASCII digits, leading zeros kept
    // Trailing zeros are kept, because parseExact takes the number of digits here as the scale.
    QString fraction;
};

// Accepts ASCII digits only, unlike QChar::isDigit; digitsAt relies on this when it subtracts
// u'0'.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Works in two passes over the text: it settles which mark is the decimal one, then collects whole
// digits up to that mark and decimals after it. Any unexpected character makes the whole text
// invalid.
std::optional<Digits> readDigits(QStringView text, NumberStyle style)
{
    QString s = text.trimmed().toString();
    if (style == NumberStyle::Typed)
        s.remove(u' ');
    Digits d;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        d.negative = s[i] == u'-';
        ++i;
    }
    const QStringView body = QStringView(s).mid(i);
    QChar decimalMark = style == NumberStyle::C ? QChar(u'.') : QChar(u',');
    bool grouping = style == NumberStyle::Turkish;
    bool looseGroups = false; // Typed: group marks are dropped without counting their digits
    if (style == NumberStyle::Typed) {
        // In typed text a comma settles the matter: it is the decimal mark, and dots before it are
        // group marks.
        if (body.contains(u',')) {
            looseGroups = true;
        } else {
            const qsizetype dots = body.count(u'.');
            const qsizetype at = body.indexOf(u'.');
            // Without a comma, dots are group marks if there are several, or if a single one has
            // one to three characters before it and exactly three after. So "1.234" reads as 1234,
            // while "1.23" and "1234.567" keep a decimal point.
            if (dots > 1 || (dots == 1 && body.size() - at == 4 && at >= 1 && at <= 3))
                looseGroups = true;
            else
                decimalMark = QChar(u'.');
        }
    }
    qsizetype k = 0;
    int groupLen = 0;
    bool grouped = false;
    for (; k < body.size() && body[k] != decimalMark; ++k) {
        const QChar c = body[k];
        if (c == u'.' && looseGroups)
            continue;
        if (c == u'.' && grouping) {
            // Strict grouping: the first group has one to three digits and later ones exactly
            // three. "1.234.567" passes; "1234.567" fails at its dot.
            if (groupLen == 0 || (grouped && groupLen != 3) || (!grouped && groupLen > 3))
                return std::nullopt;
            grouped = true;
            groupLen = 0;
            continue;
        }
        if (!isDigit(c))
            return std::nullopt;
        d.whole += c;
        ++groupLen;
    }
    // No dot follows the last group, so its length is checked after the loop; this is what refuses
    // "12.34" in the Turkish style.
    if (grouped && groupLen != 3)
        return std::nullopt;
    if (k < body.size()) {
        // Past the decimal mark only digits may follow, so a second mark or a group dot is
        // refused.
        for (++k; k < body.size(); ++k) {
            if (!isDigit(body[k]))
                return std::nullopt;
            d.fraction += body[k];
        }
    }
    // Either side may be empty, as in "5," or ",5" in the Turkish style, but a lone sign or mark
    // is no number.
    if (d.whole.isEmpty() && d.fraction.isEmpty())
        return std::nullopt;
    return d;
}

// Digits as a count of 10^-scale, rounded by r from the digits beyond; nothing beyond int64.
std::optional<int64_t> digitsAt(const Digits &d, int scale, Rounding r)
{
    u128 mag = 0;
    for (QChar c : d.whole) {
        mag = mag * 10 + u128(c.unicode() - u'0');
        if (mag > u128(INT64_MAX) + 1) // far beyond the range already; stop before int128 could wrap
            return std::nullopt;
    }
    // Missing decimals count as zeros: "1.5" at scale 4 grows from 1 to 15, 150, 1500 and 15000.
    for (int k = 0; k < scale; ++k) {
        mag = mag * 10 + (k < d.fraction.size() ? u128(d.fraction[k].unicode() - u'0') : 0);
        // A loose bound that only keeps mag from wrapping; the exact limit is tested after
        // rounding.
        if (mag > (u128(INT64_MAX) + 1) * 10)
            return std::nullopt;
    }
    // The first dropped digit and whether anything after it is not zero decide the rounding.
    if (d.fraction.size() > scale && r != Rounding::TowardZero) {
        const int next = d.fraction[scale].unicode() - u'0';
        bool sticky = false;
        for (qsizetype k = scale + 1; k < d.fraction.size() && !sticky; ++k)
            sticky = d.fraction[k] != u'0';
        // With HalfEven at scale 4, "2.00005" is a tie on the even 20000 and stays, while
        // "2.000050001" has a digit behind the 5 and becomes 20001.
        const bool up = next > 5 || (next == 5 && (sticky || r == Rounding::HalfAwayFromZero || (mag & 1)));
        if (up)
            ++mag;
    }
    // The negative side of int64 reaches one further than the positive side.
    const u128 limit = d.negative ? u128(INT64_MAX) + 1 : u128(INT64_MAX);
    if (mag > limit)
        return std::nullopt;
    return int64_t(d.negative ? -i128(mag) : i128(mag));
}

// "-d.ddde+XX" as printed by to_chars in scientific form: at most 17 significant digits.
Decimal fromScientific(const char *p, const char *end)
{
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
        // Seventeen digits stay below 10^17, so this cannot overflow int64.
        digits = digits * 10 + (*p - '0');
        if (afterPoint)
            ++fraction;
    }
    int exponent = 0;
    // from_chars does not accept a leading plus sign, so it is stepped over.
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    // Must come before the loop below, which would never end on zero. Negative zero becomes plain
    // 0 here.
    if (digits == 0)
        return Decimal{0, 0};
    // trailing zeros of the digits say nothing
    while (digits % 10 == 0) {
        digits /= 10;
        --fraction;
    }
    // The exponent moves the decimal point: "1.25e+02" is 125 with 2 - 2 = 0 decimals, and "1e+20"
    // is 1 at scale -20.
    return Decimal{negative ? -digits : digits, fraction - exponent};
}

// Rounds the decimal digits a reader sees rather than the binary value: 2.675 is stored slightly
// below that figure, yet it is taken as 2675 at scale 3 and rounds to 2.68 at two decimals in
// HalfAwayFromZero.
double roundDouble(double v, int decimals, Rounding r)
{
    checkDecimals(decimals);
    const auto d = Decimal::shortest(v);
    // NaN, infinities and values that already have few enough decimals are returned unchanged.
    if (!d || d->scale <= decimals)
        return v;
    // The target is coarser than the source here, so rescale divides; it always has a result, and
    // that result fits int64.
    const int64_t m = int64_t(*rescale(d->value, -d->scale, -decimals, r));
    // A small negative value therefore rounds to 0.0 and not to -0.0.
    if (m == 0)
        return 0.0;
    char buf[48];
    // The result is written as text such as "268e-2" and read back, which gives the nearest double
    // without an inexact division. Eight bytes are held back for the exponent.
    auto res = std::to_chars(buf, buf + sizeof buf - 8, m);
    char *p = res.ptr;
    *p++ = 'e';
    p = std::to_chars(p, buf + sizeof buf, -decimals).ptr;
    double out = 0;
    std::from_chars(buf, p, out);
    return out;
}

// Rounds but keeps the original scale: 1.2345 at two decimals becomes 123, then 12300, which is
// 1.2300. Rounding up close to the int64 limit can make the second step throw.
Decimal roundAtScale(Decimal v, int decimals, Rounding r)
{
    checkDecimals(decimals);
    if (decimals >= v.scale)
        return v;
    const auto units = rescale(v.value, -v.scale, -decimals, r);
    return Decimal{toInt64OrThrow(rescale(*units, -decimals, -v.scale, r)), v.scale};
}

} // namespace

// ---- construction --------------------------------------------------------------------------------

Decimal Decimal::fromInteger(int64_t units)
{
    int64_t t;
    // The factor has to equal 10^MoneyScale, since fromRaw takes a count at that scale.
    if (__builtin_mul_overflow(units, int64_t(10000), &t))
        overflow();
    return fromRaw(t);
}

Decimal Decimal::fromDouble(double v, Rounding r)
{
    const auto d = shortest(v);
    if (!d)
        throw Overflow("Decimal: not a finite number");
    return fromDb(*d, r);
}

// Reads value / 10^scale and brings it to MoneyScale, rounding surplus decimals by r. With 10000
// raw units to the whole, 12345 at scale 2 gives 1234500.
Decimal Decimal::fromDb(int64_t value, int scale, Rounding r)
{
    return fromRaw(toInt64OrThrow(rescale(value, -scale, -MoneyScale, r)));
}

std::optional<Decimal> Decimal::parse(QStringView text, NumberStyle style)
{
    const auto d = readDigits(text, style);
    if (!d)
        return std::nullopt;
    // Decimals beyond MoneyScale are rounded here, while parseExact refuses the ones it cannot
    // keep.
    const auto v = digitsAt(*d, MoneyScale, Rounding::HalfEven);
    if (!v)
        return std::nullopt;
    return fromRaw(*v);
}

std::optional<Decimal> Decimal::parseExact(QStringView text, NumberStyle style, int maxDecimals)
{
    const auto d = readDigits(text, style);
    // The cap of 18 holds even if the caller allows more, because 10^18 is the largest power of
    // ten an int64 holds.
    if (!d || d->fraction.size() > std::min(maxDecimals, 18))
        return std::nullopt;
    const int scale = int(d->fraction.size());
    // The scale equals the number of decimals written, so no digit is dropped and the rounding
    // mode plays no part. "2.50" gives 250 at scale 2.
    const auto v = digitsAt(*d, scale, Rounding::HalfEven);
    if (!v)
        return std::nullopt;
    return Decimal{*v, scale};
}

std::optional<Decimal> Decimal::shortest(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    char buf[64];
    // Without a precision, to_chars prints the fewest digits that read back as the same double.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return fromScientific(buf, res.ptr);
}

std::optional<Decimal> Decimal::significant(double v, int digits)
{
    if (!std::isfinite(v))
        return std::nullopt;
    char buf[64];
    // The precision counts digits after the point, hence the minus one. Three digits of 1234.5
    // print as "1.23e+03", which becomes 123 at scale -1, or 1230.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, std::clamp(digits, 1, 17) - 1);
    return fromScientific(buf, res.ptr);
}

int64_t Decimal::raw(Rounding r) const { return toInt64OrThrow(rescale(value, -scale, -MoneyScale, r)); }

// ---- scale and text ------------------------------------------------------------------------------

Decimal Decimal::rescaled(int newScale, Rounding r) const
{
    if (newScale == scale)
        return *this;
    return Decimal{toInt64OrThrow(rescale(value, -scale, -newScale, r)), newScale};
}

// Only ever lowers the scale: 2.5 rounded to four decimals stays 25 at scale 1, where rescaled
// would append zeros.
Decimal Decimal::rounded(int decimals, Rounding r) const
{
    checkDecimals(decimals);
    if (scale <= decimals)
        return *this;
    // Fewer digits than before: always fits.
    return Decimal{int64_t(*rescale(value, -scale, -decimals, r)), decimals};
}

Decimal Decimal::normalized() const
{
    Decimal d = *this;
    if (d.value == 0)
        return Decimal{0, 0};
    // Stops at scale 0, so 2.500 becomes 25 at scale 1, but a whole 100 keeps its zeros. A
    // negative scale is left as it is.
    while (d.scale > 0 && d.value % 10 == 0) {
        d.value /= 10;
        --d.scale;
    }
    return d;
}

double Decimal::toDouble() const
{
    if (value == 0)
        return 0.0;
    // Both exact as doubles: one division gives the nearest double.
    constexpr int64_t exactLimit = int64_t(1) << 53;
    // 10^22 is the largest power of ten a double holds exactly, hence the limit on the scale.
    if (value > -exactLimit && value < exactLimit && scale >= 0 && scale <= 22)
        return double(value) / double(pow10(scale));
    // Else through the text, which from_chars reads to the nearest double.
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof buf - 8, value);
    char *p = res.ptr;
    *p++ = 'e';
    p = std::to_chars(p, buf + sizeof buf, -scale).ptr;
    double out = 0;
    std::from_chars(buf, p, out);
    return out;
}

QString Decimal::toString() const
{
    const bool negative = value < 0;
    // Work on the unsigned magnitude so that INT64_MIN prints too.
    const quint64 mag = negative ? quint64(0) - quint64(value) : quint64(value);
    QString digits = QString::number(mag);
    if (scale > 0) {
        // Pads so that one digit is left before the point: 5 at scale 3 becomes "0005" and then
        // "0.005".
        if (digits.size() <= scale)
            digits = QString(scale - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    } else if (scale < 0 && mag != 0) {
        // A negative scale is written out as zeros, so 12 at scale -2 gives "1200". Zero is left
        // out, or it would print as several zeros.
        digits += QString(-scale, QLatin1Char('0'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

QString Decimal::toString(int decimals, NumberStyle style, Rounding r) const
{
    if (decimals < 0 || decimals > 18)
        throw std::invalid_argument("Decimal::toString: decimals must be 0..18");
    // The rounded count stays in 128 bits, so a number whose count at this scale exceeds int64 can
    // still be printed.
    const auto m = rescale(value, -scale, -decimals, r);
    if (!m)
        overflow();
    const u128 mag = magnitude(*m);
    const u128 unit = u128(pow10(decimals));
    u128 whole = mag / unit;
    u128 frac = mag % unit;

    QString digits;
    // The body runs at least once, so a zero whole part prints as "0".
    do {
        digits.prepend(QChar(u'0' + int(whole % 10)));
        whole /= 10;
    } while (whole);
    QString out;
    // The sign comes from the rounded count, so -0.001 at two decimals prints "0.00" without a
    // minus.
    if (*m < 0)
        out += u'-';
    if (style == NumberStyle::C) {
        out += digits;
    } else {
        const qsizetype n = digits.size();
        for (qsizetype k = 0; k < n; ++k) {
            // A dot goes where the digits still to come are a multiple of three: 1234567 gets one
            // before the 2 and one before the 5.
            if (k > 0 && (n - k) % 3 == 0)
                out += u'.';
            out += digits[k];
        }
    }
    if (decimals > 0) {
        out += style == NumberStyle::C ? u'.' : u',';
        QString f;
        // Runs a fixed number of times, so leading zeros survive: 5 at two decimals gives "05".
        for (int k = 0; k < decimals; ++k) {
            f.prepend(QChar(u'0' + int(frac % 10)));
            frac /= 10;
        }
        out += f;
    }
    return out;
}

// ---- arithmetic ----------------------------------------------------------------------------------

Decimal Decimal::operator-() const
{
    // The smallest int64 has no positive counterpart.
    if (value == INT64_MIN)
        overflow();
    return Decimal{-value, scale};
}

// The result takes the finer scale of the two, so 1.5 + 0.25 is 175 at scale 2. The object is
// assigned only after the checks, so it is unchanged when Overflow is thrown.
Decimal &Decimal::operator+=(Decimal o)
{
    const auto al = align(*this, o);
    if (!al)
        overflow();
    const i128 s = al->a + al->b;
    if (!fitsInt64(s))
        overflow();
    *this = Decimal{int64_t(s), al->scale};
    return *this;
}

Decimal &Decimal::operator-=(Decimal o)
{
    const auto al = align(*this, o);
    if (!al)
        overflow();
    const i128 s = al->a - al->b;
    if (!fitsInt64(s))
        overflow();
    *this = Decimal{int64_t(s), al->scale};
    return *this;
}

// Gives up decimals where operator+= would throw, so the result can have a coarser scale than
// either operand.
Decimal Decimal::sumNearest(Decimal a, Decimal b)
{
    const auto al = align(a, b);
    if (!al)
        overflow();
    const i128 exact = al->a + al->b;
    // Drop decimals from the exact sum until it fits, never below the units.
    const int lowest = std::min(0, al->scale);
    i128 m = exact;
    int sc = al->scale;
    while (!fitsInt64(m)) {
        if (sc == lowest || al->scale - sc >= MaxPow10)
            overflow();
        --sc;
        // Each try rounds the exact sum afresh; rounding the previous m again could turn a near
        // tie into a wrong one.
        m = divRound(exact, pow10(al->scale - sc), Rounding::HalfEven);
    }
    return Decimal{int64_t(m), sc};
}

// The exact product is rounded just once, to the result scale. 1.5 x 2.25 is 15 x 225 = 3375 at
// scale 3 before that step.
Decimal Decimal::mul(Decimal a, Decimal b, Rounding r)
{
    // Both below 2^63: the product of the values fits an int128.
    const int s = productScale(a.scale, b.scale);
    return Decimal{toInt64OrThrow(rescale(i128(a.value) * b.value, -(a.scale + b.scale), -s, r)), s};
}

Decimal Decimal::mulSub(Decimal a, Decimal b, Decimal c, Decimal d, Rounding r)
{
    const int s = std::max(productScale(a.scale, b.scale), productScale(c.scale, d.scale));
    // Neither factor's scale exceeds s, so both products are exact at scale 2s and TowardZero
    // drops nothing. The one rounding happens on the difference, which two separate mul calls
    // could not ensure.
    const auto ab = rescale(i128(a.value) * b.value, -(a.scale + b.scale), -(2 * s), Rounding::TowardZero);
    const auto cd = rescale(i128(c.value) * d.value, -(c.scale + d.scale), -(2 * s), Rounding::TowardZero);
    if (!ab || !cd)
        overflow();
    // Each product is below 2^126 in magnitude at equal scales, so their difference stays below 2^127.
    i128 diff;
    if (__builtin_sub_overflow(*ab, *cd, &diff))
        overflow();
    return Decimal{toInt64OrThrow(rescale(diff, -(2 * s), -s, r)), s};
}

Decimal Decimal::mul(Decimal a, double d, Rounding r)
{
    const auto dd = shortest(d);
    if (!dd)
        throw Overflow("Decimal: not a finite number");
    // The digits of the double do not widen the result scale; only a's scale and MoneyScale count.
    const int s = std::max(a.scale, MoneyScale);
    // value x digits stays below 2^63 x 10^17 < 2^127.
    return Decimal{toInt64OrThrow(rescale(i128(a.value) * dd->value, -(a.scale + dd->scale), -s, r)), s};
}

Decimal Decimal::div(Decimal a, Decimal b, Rounding r)
{
    if (b.value == 0)
        throw std::domain_error("Decimal: division by zero");
    // With a result scale of 4, 1 / 3 becomes 10000 / 3 = 3333, which is 0.3333.
    const int s = productScale(a.scale, b.scale);
    // a / b at scale s: a.value x 10^(s - a.scale + b.scale) / b.value
    const auto num = rescale(a.value, -a.scale, -(s + b.scale), r);
    if (!num)
        overflow();
    return Decimal{toInt64OrThrow(divRound(*num, b.value, r)), s};
}

Decimal Decimal::divInt(Decimal a, int64_t n, Rounding r, int scale)
{
    if (n == 0)
        throw std::domain_error("Decimal: division by zero");
    // A negative scale argument asks for the usual choice; zero or more is taken as given.
    const int s = scale >= 0 ? scale : std::max(a.scale, MoneyScale);
    const auto num = rescale(a.value, -a.scale, -s, r);
    if (!num)
        overflow();
    return Decimal{toInt64OrThrow(divRound(*num, n, r)), s};
}

Decimal Decimal::quotient(Decimal a, int64_t n, int scale, Rounding r)
{
    if (n == 0)
        throw std::domain_error("Decimal: division by zero");
    // Starts at the wanted scale and gives up one decimal per pass until the quotient fits int64.
    // Each pass starts again from a.value, so roundings do not pile up. Callers must read the
    // scale of the result, as it may be lower than the one asked for.
    for (int s = scale;; --s) {
        // a.value x 10^(s - a.scale) / n, with one rounding
        std::optional<i128> q;
        if (s >= a.scale) {
            // If the numerator leaves int128, q stays empty and the next coarser scale is tried.
            if (const auto num = rescale(a.value, s - a.scale, 0, r))
                q = divRound(*num, n, r);
        } else if (a.scale - s <= 19) {
            // A coarser target enlarges the divisor instead of shrinking a. 2^63 x 10^19 is about
            // 9.2e37 and still fits int128.
            q = divRound(a.value, i128(n) * pow10(a.scale - s), r);
        } else {
            // The divisor would be at least 10^20 against a value below 10^19, so the quotient is
            // under half a unit in every mode.
            q = 0;
        }
        if (q && fitsInt64(*q))
            return Decimal{int64_t(*q), s};
        if (s <= 0)
            overflow();
    }
}

Decimal Decimal::div(Decimal a, double d, Rounding r)
{
    const auto dd = shortest(d);
    if (!dd)
        throw Overflow("Decimal: not a finite number");
    if (dd->value == 0)
        throw std::domain_error("Decimal: division by zero");
    const int s = std::max(a.scale, MoneyScale);
    if (a.value == 0)
        return Decimal{0, s};
    // a.value x 10^-a.scale / (dd.value x 10^-dd.scale) in units of 10^-s:
    // a.value x 10^(s - a.scale + dd.scale) / dd.value
    const int shift = s - a.scale + dd->scale;
    if (shift >= 0) {
        const auto num = rescale(a.value, shift, 0, r);
        if (!num)
            overflow();
        return Decimal{toInt64OrThrow(divRound(*num, dd->value, r)), s};
    }
    // A negative power would shrink the numerator and round it early, so the divisor is multiplied
    // instead and only the division rounds.
    const auto den = rescale(dd->value, -shift, 0, r);
    if (!den)
        return Decimal{0, s}; // a divisor beyond 10^38 leaves less than half a unit
    return Decimal{toInt64OrThrow(divRound(a.value, *den, r)), s};
}

// The operators always round half to even; callers that need another mode use the named functions.
Decimal operator*(Decimal a, Decimal b) { return Decimal::mul(a, b, Rounding::HalfEven); }
Decimal operator*(Decimal a, double d) { return Decimal::mul(a, d, Rounding::HalfEven); }
Decimal operator/(Decimal a, Decimal b) { return Decimal::div(a, b, Rounding::HalfEven); }
Decimal operator/(Decimal a, double d) { return Decimal::div(a, d, Rounding::HalfEven); }

// Exact and without rounding: the scale stays and only the count is multiplied.
Decimal Decimal::mulInt(Decimal a, int64_t n)
{
    int64_t t;
    if (__builtin_mul_overflow(a.value, n, &t))
        overflow();
    return Decimal{t, a.scale};
}

// Compares by number and not by representation, so 2.5 equals 2.50.
bool operator==(Decimal a, Decimal b) { return (a <=> b) == 0; }

// The ordering is weak because equal values may still differ in scale.
std::weak_ordering operator<=>(Decimal a, Decimal b)
{
    if (a.scale == b.scale)
        return a.value <=> b.value;
    // Scale does not affect sign, so the raw counts give the right order once signs differ or one
    // side is zero.
    if ((a.value < 0) != (b.value < 0) || a.value == 0 || b.value == 0)
        return a.value <=> b.value; // the signs decide
    if (const auto al = align(a, b))
        return al->a <=> al->b;
    // Aligning left int128: the finer-scaled one has the smaller magnitude, so the coarser one is farther
    // from zero in its own direction.
    const bool aCoarser = a.scale < b.scale;
    const bool positive = a.value > 0;
    // 1 at scale -40 against 1 at scale 0 cannot be aligned; the first is coarser and positive, so
    // it is greater. With both negative the answer flips.
    return (aCoarser == positive) ? std::weak_ordering::greater : std::weak_ordering::less;
}

// ---- rounding ------------------------------------------------------------------------------------

Decimal roundHalfEven(Decimal v, int decimals) { return roundAtScale(v, decimals, Rounding::HalfEven); }
Decimal roundHalfAwayFromZero(Decimal v, int decimals) { return roundAtScale(v, decimals, Rounding::HalfAwayFromZero); }
// Truncation moves toward zero and keeps the scale: -1.29 at one decimal gives -1.20.
Decimal truncateDecimals(Decimal v, int decimals) { return roundAtScale(v, decimals, Rounding::TowardZero); }

std::optional<Decimal> shortestDecimal(double v) { return Decimal::shortest(v); }

double roundHalfEven(double v, int decimals) { return roundDouble(v, decimals, Rounding::HalfEven); }
double roundHalfAwayFromZero(double v, int decimals) { return roundDouble(v, decimals, Rounding::HalfAwayFromZero); }
double truncateDecimals(double v, int decimals) { return roundDouble(v, decimals, Rounding::TowardZero); }

} // namespace decimal
