#pragma once
// Display masks of numbers as the screens give them: ",0.00 ;-,0.00 ", ",0.00 ₺;-,0.00 ₺", ",0.0 %;-,0.0 %",
// ",0.###### €". Up to three sections "positive;negative;zero"; in a section "0" is a digit always shown,
// "#" a digit shown when needed, "." the decimal point, "," anywhere turns on thousands grouping, text in
// quotes and every other character is shown as it stands. Without a negative section a minus sign goes in
// front; a value that rounds to zero takes the zero section (or the first). Rounding is half away from
// zero, on the exact decimal value. Output uses Turkish separators: "1.234,50".
//
// This is the one mask formatter: the screens, the grid and the reports hand their decimal::Decimal over
// (formatDigits) and keep only their own plain form for an empty mask.

#include "platform/decimal/decimal.h"

#include <QString>
#include <QStringList>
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

// One section of a mask as formatting and the Excel export read it.
struct MaskSection
{
    QString prefix;     // literal text before the number
    QString suffix;     // literal text after it
    int minInt = 0;     // '0' places before the point
    int reqDec = 0;     // '0' places after the point ("0.#0" counts as two)
    int optDec = 0;     // '#' places after the point
    bool grouping = false; // ',' in the integer part
    bool hasDigits = false; // a section without placeholders shows only its text
};
// The sections of a mask, split on ';' outside quotes (quotes kept).
QStringList maskSections(const QString &mask);
MaskSection parseMaskSection(const QString &section);

// An exact decimal as sign and digits: integer part without leading zeros (empty for zero), fraction digits.
struct DecimalDigits
{
    bool negative = false;
    QString intPart;
    QString fracPart;
    bool isZero() const;
};
DecimalDigits decimalDigits(const decimal::Decimal &value);
// C-form decimal text: "-1234.5678", "1e-7" (no grouping).
DecimalDigits decimalDigits(const QString &decimalText);
// Formats by a non-empty mask: the section is chosen by sign, the value rounded half away from zero to that
// section's decimals, and a value that then is zero takes the zero section (else the first, without sign).
QString formatDigits(const DecimalDigits &value, const QString &mask);
// The same for an exact decimal; the value is rounded by the type (half away from zero) to the chosen
// section's decimals first.
QString formatDigits(const decimal::Decimal &value, const QString &mask);

} // namespace ui
