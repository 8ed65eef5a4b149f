#pragma once
// Display masks and exact decimal arithmetic of the grid.
//
// Masks follow the number-format convention the screens are written in: up to three sections
// "positive;negative;zero", '0' a required digit, '#' an optional one, '.' the decimal point, ',' anywhere in
// the integer part switches on thousand grouping, quoted text and every other character are literal ("%" is
// not a scaling). Output uses Turkish separators ("1.234,50").

#include "platform/ui/turkish.h" // foldTurkish, typedUpperTurkish

#include <QString>
#include <QVariant>
#include <optional>

namespace ui {

// A signed fixed-point value with twelve decimals held in 128 bits. Sums of money columns are accumulated in
// it so that no cent is lost to binary floating point, whatever type (double, NUMERIC, integer) the column has.
class ExactDecimal
{
public:
    static constexpr int kScale = 12;

    ExactDecimal() = default;
    static ExactDecimal fromUnits(__int128 units) { ExactDecimal d; d.units_ = units; return d; }
    static ExactDecimal fromInt(long long v);
    // Shortest decimal text that reads back as the same double, so 0.1 counts as exactly 0.1.
    static std::optional<ExactDecimal> fromDouble(double v);
    // "1234.5", "-0,25" (either decimal mark, no grouping), "1e-3"; digits past twelve decimals round half away from zero.
    static std::optional<ExactDecimal> fromString(const QString &text);
    // Numbers of any kind a query or a line table can hold; nullopt for null, text that is no number, dates...
    static std::optional<ExactDecimal> fromVariant(const QVariant &v);

    __int128 units() const { return units_; }
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    ExactDecimal abs() const { return fromUnits(units_ < 0 ? -units_ : units_); }
    // Rounded to the given number of decimals (0..12), ties away from zero.
    ExactDecimal rounded(int decimals) const;
    // Quotient by a count, ties away from zero at the last of the twelve decimals.
    ExactDecimal dividedBy(long long n) const;
    double toDouble() const;
    // Plain text with '.' and all twelve decimals trimmed of trailing zeros ("-12.5").
    QString toString() const;

    ExactDecimal &operator+=(const ExactDecimal &o) { units_ += o.units_; return *this; }
    ExactDecimal operator+(const ExactDecimal &o) const { return fromUnits(units_ + o.units_); }
    ExactDecimal operator-(const ExactDecimal &o) const { return fromUnits(units_ - o.units_); }
    ExactDecimal operator-() const { return fromUnits(-units_); }
    auto operator<=>(const ExactDecimal &o) const = default;

private:
    __int128 units_ = 0;
};

// Formats a number by a display mask; an empty mask gives the plain Turkish form with the decimals it needs.
QString formatNumber(const ExactDecimal &value, const QString &mask);
// The same mask as an Excel number format ("#,##0.00 ;-#,##0.00 "), for typed cells of an export.
QString excelNumberFormat(const QString &mask);
// Formats any cell value: numbers by the mask, dates and times by a Qt date format (a default when the mask is
// empty), booleans as "Evet"/"Hayır", text as it is. Null gives an empty text.
QString formatValue(const QVariant &value, const QString &mask);

// Fits stored text into an edit mask such as "!\(999\)000-0000;1;_" for display: the digits of the text go into
// the digit places from the left; text that already carries the literals, or has other characters, is shown as
// it is.
QString formatEditMask(const QString &text, const QString &editMask);
// The same mask in the syntax of QLineEdit::setInputMask ("(000)999-9999;_").
QString toQtInputMask(const QString &editMask);

// Reads a number the way a Turkish user types it ("1.234,5", "1234,5", "12.5" or "-3").
std::optional<double> parseTurkishNumber(const QString &text);
std::optional<ExactDecimal> parseTurkishDecimal(const QString &text);

} // namespace ui
