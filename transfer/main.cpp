// Brenvik: the year-transfer tool beside Velmora. It works on the database files of DATALAR alone.

#include "platform/ui/message.h"
#include "platform/ui/translations.h"
#include "transfer/uMain.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brenvik"));
    ui::setApplicationTitle(QStringLiteral("Brenvik"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    ui::installTurkishTranslations(&app);

    // Creating the window runs the login; "Çıkış" there ends the program before the window is shown.
    auto *main = new transfer::TfrmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    if (!main->girisYapildi()) {
        delete main;
        return 0;
    }
    main->show();
    return app.exec();
}
