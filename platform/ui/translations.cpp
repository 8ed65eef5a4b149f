#include "platform/ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool installTurkishTranslations(QCoreApplication *app)
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    if (!app)
        return false;
    // One translator for the life of the application; a second call keeps the first.
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    auto *translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_tr"), qtTranslationsFolder())) {
        delete translator;
        return false;
    }
    app->installTranslator(translator);
    installed = translator;
    return true;
}

} // namespace ui
