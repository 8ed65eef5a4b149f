#pragma once

// The one exact decimal of the program: value / 10^scale with a 64-bit value, as the database's NUMERIC
// columns carry it. Money is this type at four decimals (1/10000, NUMERIC(18,4)).
//
// Sums and differences are exact at the finer of the two scales; products and quotients come out at the
// finest scale of their operands but never coarser than four decimals, rounded ties to even unless the caller
// names another rule. Nothing wraps: a result whose value leaves 64 bits throws decimal::Overflow.
//
// A double comes in through its shortest decimal text (the digits that read back as the same double, which
// is what the user typed), so 1.005 rounds as 1.005 and not as the binary 1.00499999999999989...

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace decimal {

class Overflow : public std::overflow_error
{
public:
    using std::overflow_error::overflow_error;
};

enum class Rounding {
    HalfEven,         // ties to even (bankers'): the rule of every calculation unless one is named
    HalfAwayFromZero, // ties away from zero: net prices from VAT-inclusive prices, discounts, display masks
    TowardZero,       // truncation: balances and sums as the lists show them
};

// Text forms.
enum class NumberStyle {
    Turkish, // "1.234,50": decimals ",", groups of three after "."
    C,       // "1234.50": decimals ".", no grouping
    // What a user types into a box or a cell holds: "," is the decimal mark when present, the "." before it
    // groups; without a comma, several dots or one dot after one to three digits and before exactly three
    // ("1.234", "12.345.678") group, any other single dot is the decimal point ("12.5", "12345.678").
    // Blanks inside are ignored.
    Typed,
};

struct Decimal
{
    int64_t value = 0;
    int scale = 0; // digits after the point; a negative scale counts tens (value x 10^-scale)

    static constexpr int MoneyScale = 4;

    // ---- money: four decimals ------------------------------------------------------------------
    static constexpr Decimal fromRaw(int64_t ticks) { return {ticks, MoneyScale}; }
    static Decimal fromInteger(int64_t units);
    // Non-finite or out-of-range input throws Overflow.
    static Decimal fromDouble(double v, Rounding r = Rounding::HalfEven);
    // A database value (value / 10^scale) at four decimals.
    static Decimal fromDb(int64_t value, int scale, Rounding r = Rounding::HalfEven);
    static Decimal fromDb(Decimal d, Rounding r = Rounding::HalfEven) { return fromDb(d.value, d.scale, r); }
    // Text in the given style at four decimals; more decimals are rounded ties to even; surrounding blanks
    // are ignored. Empty, malformed or out-of-range text gives nothing.
    static std::optional<Decimal> parse(QStringView text, NumberStyle style = NumberStyle::Turkish);
    static constexpr Decimal max() { return fromRaw(INT64_MAX); }
    static constexpr Decimal min() { return fromRaw(INT64_MIN); }
    // The value in 1/10000 (rounded by r when finer); throws Overflow when it does not fit.
    int64_t raw(Rounding r = Rounding::HalfEven) const;

    // ---- exact forms ---------------------------------------------------------------------------
    // The same text reader as parse(), keeping the decimals given as the scale (at most maxDecimals, at
    // most 18); nothing when there are more or the value leaves 64 bits.
    static std::optional<Decimal> parseExact(QStringView text, NumberStyle style = NumberStyle::C,
                                             int maxDecimals = 18);
    // The double's shortest decimal text as digits and scale (1.005 -> {1005, 3}, 1500 -> {15, -2});
    // nothing for NaN and infinities.
    static std::optional<Decimal> shortest(double v);
    // The double rounded to that many significant digits (1..17), as printf rounds it.
    static std::optional<Decimal> significant(double v, int digits);

    // The same amount at exactly that scale, rounded by r when coarser; throws Overflow.
    Decimal rescaled(int newScale, Rounding r = Rounding::HalfEven) const;
    // At most `decimals` places: a finer value is rounded by r to that scale, a coarser one is returned
    // as it is, scale included.
    Decimal rounded(int decimals, Rounding r = Rounding::HalfEven) const;
    // Without trailing zeros after the point: 12.50 -> 12.5, 7.00 -> 7.
    Decimal normalized() const;
    // The value at a database scale (2 for NUMERIC(18,2)).
    int64_t toDb(int dbScale, Rounding r = Rounding::HalfEven) const { return rescaled(dbScale, r).value; }
    double toDouble() const;

    // Plain C form at the own scale: "-1234.50", "0.5", "1500".
    QString toString() const;
    // A fixed number of decimals (0..18) in the given style; a finer value is rounded with r.
    QString toString(int decimals, NumberStyle style = NumberStyle::Turkish,
                     Rounding r = Rounding::HalfAwayFromZero) const;

    constexpr bool isZero() const { return value == 0; }
    constexpr bool isNegative() const { return value < 0; }
    Decimal abs() const { return value < 0 ? -*this : *this; }

    Decimal operator-() const;
    Decimal &operator+=(Decimal o);
    Decimal &operator-=(Decimal o);
    Decimal &operator*=(Decimal o) { return *this = *this * o; }
    template <std::integral I> Decimal &operator*=(I n) { return *this = *this * n; }
    template <std::integral I> Decimal &operator/=(I n) { return *this = *this / n; }

    friend Decimal operator+(Decimal a, Decimal b) { return a += b; }
    friend Decimal operator-(Decimal a, Decimal b) { return a -= b; }
    friend Decimal operator*(Decimal a, Decimal b);
    // Any integer type (a plain int would be ambiguous between int64_t and double otherwise); exact.
    template <std::integral I> friend Decimal operator*(Decimal a, I n) { return mulInt(a, toInt64(n)); }
    template <std::integral I> friend Decimal operator*(I n, Decimal a) { return mulInt(a, toInt64(n)); }
    friend Decimal operator*(Decimal a, double d);
    friend Decimal operator*(double d, Decimal a) { return a * d; }
    // Division by zero throws std::domain_error.
    friend Decimal operator/(Decimal a, Decimal b);
    template <std::integral I> friend Decimal operator/(Decimal a, I n)
    {
        return div(a, toInt64(n), Rounding::HalfEven);
    }
    friend Decimal operator/(Decimal a, double d);

    static Decimal mul(Decimal a, Decimal b, Rounding r);
    static Decimal mul(Decimal a, double d, Rounding r);
    // a x b - c x d with both products kept exact and one rounding at the end, as the calculated
    // stock fields want it (rounding each product first can move the result by a tick).
    static Decimal mulSub(Decimal a, Decimal b, Decimal c, Decimal d, Rounding r = Rounding::HalfEven);
    static Decimal div(Decimal a, Decimal b, Rounding r);
    template <std::integral I> static Decimal div(Decimal a, I n, Rounding r) { return divInt(a, toInt64(n), r, -1); }
    static Decimal div(Decimal a, double d, Rounding r);
    // a / n at that scale, or at the most decimals below it that fit (an average of values that came from
    // doubles); throws Overflow only when the whole part does not fit.
    static Decimal quotient(Decimal a, int64_t n, int scale, Rounding r);

    // A sum for footers and report totals over values that came from doubles: exact when it fits, else
    // rounded ties to even to the most decimals that fit; throws Overflow only when the whole part does not.
    static Decimal sumNearest(Decimal a, Decimal b);

    // Numerically: 1.50 == 1.5.
    friend bool operator==(Decimal a, Decimal b);
    friend std::weak_ordering operator<=>(Decimal a, Decimal b);

private:
    static Decimal mulInt(Decimal a, int64_t n);
    static Decimal divInt(Decimal a, int64_t n, Rounding r, int scale);
    template <std::integral I> static int64_t toInt64(I n)
    {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t)) {
            if (n > uint64_t(INT64_MAX))
                throw Overflow("Decimal: value out of range");
        }
        return int64_t(n);
    }
};

// Rounded to a number of decimals (>= 0) at the value's own scale: roundHalfEven(1.2350 at four, 2) is
// 1.2400 at four. Rounding up at the very top of the range throws Overflow.
Decimal roundHalfEven(Decimal v, int decimals);
Decimal roundHalfAwayFromZero(Decimal v, int decimals);
Decimal truncateDecimals(Decimal v, int decimals);

// The shortest decimal of a double (Decimal::shortest).
std::optional<Decimal> shortestDecimal(double v);

// On the double's shortest decimal text; the result is the double nearest to the rounded decimal.
// NaN and infinities come back unchanged.
double roundHalfEven(double v, int decimals);
double roundHalfAwayFromZero(double v, int decimals);
double truncateDecimals(double v, int decimals);

// Balances computed in SQL are shown truncated to two decimals.
inline Decimal truncateBalance(Decimal v) { return truncateDecimals(v, 2); }
inline double truncateBalance(double v) { return truncateDecimals(v, 2); }

} // namespace decimal

Q_DECLARE_METATYPE(decimal::Decimal)
