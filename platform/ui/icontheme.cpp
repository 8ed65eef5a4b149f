#include "platform/ui/icontheme.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace ui {

QString programIconTheme() { return QStringLiteral("Adwaita"); }

void useProgramIconTheme()
{
    // The offscreen and VNC platforms search only the resources; the desktop ones search what the desktop
    // says. The XDG data folders are where Debian puts the themes (/usr/share/icons).
    QStringList paths;
    const QStringList data = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &d : data + QStringList{QStringLiteral("/usr/share")}) {
        const QString p = QDir(d).filePath(QStringLiteral("icons"));
        if (!paths.contains(p) && QDir(p).exists())
            paths << p;
    }
    paths << QStringLiteral(":/icons");
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(programIconTheme());
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
}

QIcon themeIcon(const QString &name)
{
    if (name.isEmpty() || !QIcon::hasThemeIcon(name))
        return QIcon();
    return QIcon::fromTheme(name);
}

} // namespace ui
