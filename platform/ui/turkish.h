#pragma once
// Turkish letter rules shared by editors and find boxes: dotted and dotless i keep their own capitals
// (i/İ, ı/I), which QString::toUpper() gets wrong.

#include <QString>

namespace ui {

QString turkishUpper(const QString &text);
QString turkishLower(const QString &text);
// Only the two i letters: "ı" -> "I", "i" -> "İ"; every other letter stays as it is.
QString turkishCapitalI(const QString &text);
// Turkish letters to their plain Latin ones, keeping the case: ç->c Ç->C ğ->g Ğ->G ı->i İ->I ö->o Ö->O
// ş->s Ş->S ü->u Ü->U.
QString turkishToLatin(const QString &text);
// Case-insensitive containment by the Turkish rule ("istanbul" finds "İSTANBUL").
bool turkishContains(const QString &haystack, const QString &needle);

} // namespace ui
