#pragma once
// Numbers of report datasets and their display masks: money must not drift through doubles.
#include "platform/decimal/decimal.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace report {

// A dataset value as a number: integers, booleans (0 or 1), the database's exact decimals as they are,
// doubles to fifteen significant digits (all a double holds reliably: 0.1 stays 0.1 and 0.1 + 0.2 reads as
// 0.3, so sums of money read from double columns collect no binary noise), text in C or Turkish form;
// nothing for null, text that is no number, dates.
std::optional<decimal::Decimal> numberOf(const QVariant &v);
// Whether a value is a number to format with a mask (not text, not a date).
bool isNumberVariant(const QVariant &v);
// The average of a sum over a count: at least four decimals, half away from zero as the masks round.
decimal::Decimal average(const decimal::Decimal &sum, qint64 count);

// A display mask in the form the screens use (ui::formatDigits, the one formatter of the screens, grid and
// reports): up to three sections "positive;negative;zero", '0' a digit always shown, '#' a digit shown when
// needed, ',' thousands grouping, '.' the decimal point, anything else (or text in quotes) printed as it stands.
// Output uses Turkish separators ("." for thousands, "," for decimals). Rounds half away from zero. An empty
// mask gives the plain value with its own scale ("1,50").
QString formatNumber(const decimal::Decimal &value, const QString &mask);
// A date/time mask: dd, mm (month), yyyy, yy, hh, nn (minutes), ss; other characters as they stand.
QString formatDateTime(const QDateTime &value, const QString &mask);

} // namespace report
