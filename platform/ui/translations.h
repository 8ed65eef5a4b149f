#pragma once
// Qt's own texts in Turkish ("Evet", "Hayır", "Tamam", "İptal") and the Turkish locale for numbers and dates.

#include <QString>

class QCoreApplication;

namespace ui {

// Loads qtbase_tr.qm from Qt's translation folder (Debian's qt6-translations-l10n) and installs it on the
// application, and makes the Turkish locale the default ("1.234,50", "22.12.2026"). Returns false when
// the translation file cannot be loaded; the locale is set either way. Safe to call more than once.
bool installTurkishTranslations(QCoreApplication *app);

// The folder the translation is looked up in.
QString qtTranslationsFolder();

} // namespace ui
