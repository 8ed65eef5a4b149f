#pragma once
// Built-in texts of our grid and editor widgets. When the program folder holds "Tumu.ini", the texts it
// gives replace the built-in ones.
//
// "Tumu.ini" is an INI file (UTF-8, or Windows-1254 when it is not valid UTF-8). Language 1 is used: its
// texts stand in the section [1] (or [Language1]) as  Id=Text. Section and key names compare without
// regard to case; an id the file lacks keeps its built-in text; "\n" in a text is a line break.
//
//   [1]
//   FindPanelPrompt=ARA...
//   DateTodayButton=Bugün
//
// The ids our widgets use are listed in uitexts.cpp (builtInTexts()); other layers may add their own
// ids simply by asking uiText() with a built-in text.

#include <QHash>
#include <QString>

namespace ui {

// Reads a translation file; replaces whatever was loaded before. Returns false (and keeps the built-in
// texts) when the file is missing or unreadable.
bool loadUiTexts(const QString &iniPath);
// Loads programFolder + "Tumu.ini" when it exists. Returns whether a file was loaded.
bool loadUiTextsFromProgramFolder(const QString &programFolder);
// Back to the built-in texts.
void clearUiTexts();

// The text for id: from the loaded file when it has one, otherwise builtIn, otherwise the built-in
// text of our own widgets, otherwise the id itself.
QString uiText(const QString &id, const QString &builtIn = QString());

// Our widgets' ids and built-in texts.
const QHash<QString, QString> &builtInTexts();

} // namespace ui
