#pragma once

// Money in four-decimal fixed point, and the rounding rules every calculation shares.
//
// A Currency holds an int64 count of 1/10000. Sums and differences are exact; a product or quotient that
// needs more than four decimals is rounded back to four, ties to even unless the caller names another rule.
// Nothing wraps: a result outside the range throws CurrencyOverflow.
//
// Rounding works on exact decimals. A double is first turned into its shortest decimal text (the digits
// that read back as the same double, which is what the user typed), so 1.005 rounds as 1.005 and not as
// the binary 1.00499999999999989...

#include <QString>
#include <QStringView>

#include <compare>
#include <concepts>
#include <type_traits>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace core {

class CurrencyOverflow : public std::overflow_error
{
public:
    using std::overflow_error::overflow_error;
};

enum class Rounding {
    HalfEven,         // ties to even (bankers'): document totals, amounts in words, stock-slip footers
    HalfAwayFromZero, // ties away from zero: net prices from VAT-inclusive prices, discounts, withheld VAT
    TowardZero,       // truncation: balances and sums as the lists show them
};

// Text forms: Turkish "1.234,50" (thousands ".", decimals ",") and C "1234.50" (decimals ".", no grouping).
enum class NumberStyle { Turkish, C };

// A NUMERIC/DECIMAL value as the database layer hands it over: value / 10^scale, scale being the digits
// after the point (2 for NUMERIC(18,2)); a negative scale counts tens (value x 10^-scale).
struct DbDecimal
{
    int64_t value = 0;
    int scale = 0;
    friend bool operator==(const DbDecimal &, const DbDecimal &) = default;
};

class Currency
{
public:
    static constexpr int Decimals = 4;
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(int64_t ticks) { return Currency(ticks); }
    static Currency fromInteger(int64_t units);
    // Non-finite or out-of-range input throws CurrencyOverflow.
    static Currency fromDouble(double v, Rounding r = Rounding::HalfEven);
    static Currency fromDb(int64_t value, int scale, Rounding r = Rounding::HalfEven);
    static Currency fromDb(DbDecimal d, Rounding r = Rounding::HalfEven) { return fromDb(d.value, d.scale, r); }

    // Text in the given style: optional sign, digits (Turkish: "." groups of three allowed), optional
    // decimals; surrounding blanks are ignored; more than four decimals are rounded ties to even.
    // Empty, malformed or out-of-range text gives nothing.
    static std::optional<Currency> parse(QStringView text, NumberStyle style = NumberStyle::Turkish);

    static constexpr Currency max() { return Currency(INT64_MAX); }
    static constexpr Currency min() { return Currency(INT64_MIN); }

    constexpr int64_t raw() const { return m_ticks; }
    double toDouble() const { return double(m_ticks) / double(Scale); }
    // The value at a database scale (2 for NUMERIC(18,2)); rounds when the scale is below four decimals.
    int64_t toDb(int scale, Rounding r = Rounding::HalfEven) const;
    DbDecimal toDbDecimal() const { return {m_ticks, Decimals}; }

    // Fixed number of decimals (0..4); fewer than four are rounded with r.
    QString toString(int decimals = 2, NumberStyle style = NumberStyle::Turkish,
                     Rounding r = Rounding::HalfAwayFromZero) const;

    constexpr bool isZero() const { return m_ticks == 0; }
    constexpr bool isNegative() const { return m_ticks < 0; }

    Currency operator-() const;
    Currency &operator+=(Currency o);
    Currency &operator-=(Currency o);
    Currency &operator*=(Currency o) { return *this = *this * o; }
    template <std::integral I> Currency &operator*=(I n) { return *this = *this * n; }
    template <std::integral I> Currency &operator/=(I n) { return *this = *this / n; }

    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    // Products and quotients rounded to four decimals ties to even; mul()/div() take another rule.
    friend Currency operator*(Currency a, Currency b);
    // Any integer type (a plain int would be ambiguous between int64_t and double otherwise).
    template <std::integral I> friend Currency operator*(Currency a, I n) { return mulInt(a, toInt64(n)); }
    template <std::integral I> friend Currency operator*(I n, Currency a) { return mulInt(a, toInt64(n)); }
    friend Currency operator*(Currency a, double d);
    friend Currency operator*(double d, Currency a) { return a * d; }
    // Division by zero throws std::domain_error.
    friend Currency operator/(Currency a, Currency b);
    template <std::integral I> friend Currency operator/(Currency a, I n)
    {
        return div(a, toInt64(n), Rounding::HalfEven);
    }
    friend Currency operator/(Currency a, double d);

    static Currency mul(Currency a, Currency b, Rounding r);
    static Currency mul(Currency a, double d, Rounding r);
    // a x b - c x d with both products kept exact and one rounding at the end, as the calculated
    // stock fields want it (rounding each product first can move the result by a tick).
    static Currency mulSub(Currency a, Currency b, Currency c, Currency d, Rounding r = Rounding::HalfEven);
    static Currency div(Currency a, Currency b, Rounding r);
    template <std::integral I> static Currency div(Currency a, I n, Rounding r) { return divInt(a, toInt64(n), r); }
    static Currency div(Currency a, double d, Rounding r);

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr std::strong_ordering operator<=>(Currency, Currency) = default;

private:
    constexpr explicit Currency(int64_t ticks) : m_ticks(ticks) {}
    static Currency mulInt(Currency a, int64_t n);
    static Currency divInt(Currency a, int64_t n, Rounding r);
    template <std::integral I> static int64_t toInt64(I n)
    {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t)) {
            if (n > uint64_t(INT64_MAX))
                throw CurrencyOverflow("Currency: value out of range");
        }
        return int64_t(n);
    }
    int64_t m_ticks = 0;
};

// The two rounding rules, and truncation, to a number of decimals (>= 0).
Currency roundHalfEven(Currency v, int decimals);
Currency roundHalfAwayFromZero(Currency v, int decimals);
Currency truncateDecimals(Currency v, int decimals);

DbDecimal roundHalfEven(DbDecimal v, int decimals);
DbDecimal roundHalfAwayFromZero(DbDecimal v, int decimals);
DbDecimal truncateDecimals(DbDecimal v, int decimals);

// The shortest decimal text of a double as digits and scale (1.005 -> {1005, 3}, 1500 -> {15, -2}); nothing for NaN and infinities.
std::optional<DbDecimal> shortestDecimal(double v);

// On the double's shortest decimal text; the result is the double nearest to the rounded decimal.
// NaN and infinities come back unchanged.
double roundHalfEven(double v, int decimals);
double roundHalfAwayFromZero(double v, int decimals);
double truncateDecimals(double v, int decimals);

// Balances computed in SQL are shown truncated to two decimals.
inline Currency truncateBalance(Currency v) { return truncateDecimals(v, 2); }
inline double truncateBalance(double v) { return truncateDecimals(v, 2); }

} // namespace core
