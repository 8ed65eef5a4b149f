// Brenvik: the year-transfer tool beside Velmora. It works on the database files of DATALAR alone.

#include "platform/os/endsignals.h"
#include "platform/ui/message.h"
#include "platform/ui/translations.h"
#include "transfer/uDmDac.h"
#include "transfer/uMain.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    os::blockEndSignals(); // before any thread starts, so that all of them inherit it
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brenvik"));
    ui::setApplicationTitle(QStringLiteral("Brenvik"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    ui::installTurkishTranslations(&app);
    // A logout, a shutdown or kill: the open work is undone and the databases detached, whatever window waits.
    os::endOnSignals([] {
        if (transfer::frmDmDac)
            transfer::frmDmDac->kapat();
    });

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
