#pragma once
// Turkish letter rules shared by editors and find boxes: dotted and dotless i keep their own capitals
// (i/İ, ı/I), which QString::toUpper() gets wrong. Editors, combos, the grid's find panel and filters and the
// report preview's find all fold through these, so a text found in one place is found in the others.

#include <QString>

namespace ui {

QString turkishUpper(const QString &text);
QString turkishLower(const QString &text);
// The grid's names for the same rules: "İ"/"I" fold to "i"/"ı" as the find panel and filters compare; a typed
// "ı" becomes "I" and "i" becomes "İ", then the text is upper-cased (the key rule of the search boxes).
inline QString foldTurkish(const QString &s) { return turkishLower(s); }
inline QString upperTurkish(const QString &s) { return turkishUpper(s); }
inline QString typedUpperTurkish(const QString &typed) { return turkishUpper(typed); }
// Only the two i letters: "ı" -> "I", "i" -> "İ"; every other letter stays as it is.
QString turkishCapitalI(const QString &text);
// Turkish letters to their plain Latin ones, keeping the case: ç->c Ç->C ğ->g Ğ->G ı->i İ->I ö->o Ö->O
// ş->s Ş->S ü->u Ü->U.
QString turkishToLatin(const QString &text);
// Case-insensitive containment by the Turkish rule ("istanbul" finds "İSTANBUL").
bool turkishContains(const QString &haystack, const QString &needle);

} // namespace ui
