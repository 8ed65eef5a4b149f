#pragma once
// Display masks and numbers of the grid.
//
// Masks follow the number-format convention the screens are written in: up to three sections
// "positive;negative;zero", '0' a required digit, '#' an optional one, '.' the decimal point, ',' anywhere in
// the integer part switches on thousand grouping, quoted text and every other character are literal ("%" is
// not a scaling). Output uses Turkish separators ("1.234,50").

#include "platform/decimal/decimal.h"
#include "platform/ui/turkish.h" // foldTurkish, typedUpperTurkish

#include <QString>
#include <QVariant>
#include <optional>

namespace ui {

// A cell as a number: integers, the database's exact decimals, doubles through their shortest decimal text
// (so 0.1 counts as exactly 0.1), text in C or Turkish form; at most twelve decimals (finer ones rounded ties
// to even). Nothing for null, booleans, dates, text that is no number.
std::optional<decimal::Decimal> gridNumber(const QVariant &v);
// Plain C text without trailing zeros ("-12.5"), the form cell values are compared and stored in.
QString plainNumber(const decimal::Decimal &v);

// Formats a number by a display mask; an empty mask gives the plain Turkish form with the decimals it needs.
QString formatNumber(const decimal::Decimal &value, const QString &mask);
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

// Reads a number the way a Turkish user types it ("1.234,5", "1234,5", "12.5" or "-3"; NumberStyle::Typed).
std::optional<double> parseTurkishNumber(const QString &text);
std::optional<decimal::Decimal> parseTurkishDecimal(const QString &text);

} // namespace ui
