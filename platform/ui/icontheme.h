#pragma once

// The icons of every screen come from one freedesktop icon theme that the program names itself, so a
// button looks the same on any desktop (or none) whatever theme the desktop or QT_QPA_PLATFORMTHEME picks.

#include <QIcon>
#include <QString>

namespace ui {

// The theme's name ("Adwaita": Debian's adwaita-icon-theme, full-colour icons in PNG, no SVG plugin needed).
QString programIconTheme();

// Names the theme and where it is searched for. Called once at start, after QApplication exists.
void useProgramIconTheme();

// The named standard icon of the program's theme; a null icon when the theme lacks it.
QIcon themeIcon(const QString &name);

} // namespace ui
