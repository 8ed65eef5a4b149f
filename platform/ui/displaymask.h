#pragma once
// Display masks of numbers as the screens give them: ",0.00 ;-,0.00 ", ",0.00 ₺;-,0.00 ₺", ",0.0 %;-,0.0 %",
// ",0.###### €". Up to three sections "positive;negative;zero"; in a section "0" is a digit always shown,
// "#" a digit shown when needed, "." the decimal point, "," anywhere turns on thousands grouping, text in
// quotes and every other character is shown as it stands. Without a negative section a minus sign goes in
// front; a value that rounds to zero takes the zero section (or the first). Rounding is half away from
// zero, on the exact decimal value. Output uses Turkish separators: "1.234,50".

#include <QString>
#include <QtGlobal>

namespace ui {

// raw: a fixed-point value in 1/10000 (the four decimals of money).
QString formatMasked(qint64 raw, const QString &mask);
// A double is taken as its shortest decimal text (what was typed), so 1.005 shows as 1,01 with "0.00".
QString formatMasked(double value, const QString &mask);
// A value given as decimal text in C form ("-1234.5678", "1e-7").
QString formatMaskedText(const QString &decimalText, const QString &mask);

// The number of decimals a mask shows at most (its first section); -1 for an empty mask.
int maskDecimals(const QString &mask);

} // namespace ui
