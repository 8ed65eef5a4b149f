#pragma once
// Exact decimal numbers for report sums and display masks: money must not drift through doubles.
#include <QString>
#include <QVariant>
#include <optional>

namespace report {

class Decimal
{
public:
    Decimal() = default;
    Decimal(__int128 mantissa, int scale) : m_mant(mantissa), m_scale(scale) {}
    static Decimal fromInt(qint64 v) { return Decimal(v, 0); }
    // "1234.5", "-0,25" (either separator, no grouping); nullopt when it is not a number.
    static std::optional<Decimal> parse(const QString &text);
    // Numbers of every kind a dataset may hand over, a db decimal included (through its QString form);
    // nullopt for null, text that is not a number, dates.
    static std::optional<Decimal> fromVariant(const QVariant &v);

    // Whether a value is a number to format with a mask (not text, not a date).
    static bool isNumberVariant(const QVariant &v);

    Decimal operator+(const Decimal &o) const;
    Decimal operator-() const { return Decimal(-m_mant, m_scale); }
    bool operator==(const Decimal &o) const { return compare(o) == 0; }
    int compare(const Decimal &o) const;
    bool isZero() const { return m_mant == 0; }
    bool isNegative() const { return m_mant < 0; }
    Decimal abs() const { return Decimal(m_mant < 0 ? -m_mant : m_mant, m_scale); }
    // Rounded half away from zero to `decimals` places.
    Decimal rounded(int decimals) const;
    Decimal divided(qint64 by, int decimals) const;
    int scale() const { return m_scale; }
    __int128 mantissa() const { return m_mant; }
    double toDouble() const;
    // Plain form with '.' and no grouping ("-1234.50").
    QString toString() const;

private:
    __int128 m_mant = 0;
    int m_scale = 0;
};

// A display mask in the form the screens use (ui::formatDigits, the one formatter of the screens, grid and
// reports): up to three sections "positive;negative;zero", '0' a digit always shown, '#' a digit shown when
// needed, ',' thousands grouping, '.' the decimal point, anything else (or text in quotes) printed as it stands.
// Output uses Turkish separators ("." for thousands, "," for decimals). Rounds half away from zero. An empty
// mask gives the plain value with its own scale ("1,50").
QString formatNumber(const Decimal &value, const QString &mask);
// A date/time mask: dd, mm (month), yyyy, yy, hh, nn (minutes), ss; other characters as they stand.
QString formatDateTime(const QDateTime &value, const QString &mask);

} // namespace report
