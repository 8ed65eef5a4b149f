// Velmora: one running copy per user; the main window of the program.

#include "core/uAnaForm.h"
#include "core/uGiris.h"
#include "platform/os/singleinstance.h"
#include "platform/os/system.h"
#include "platform/ui/translations.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(core::TekKopyaAdi);
    QApplication::setApplicationDisplayName(core::UygulamaBasligi);
    ui::installTurkishTranslations(&app);

    os::SingleInstance instance(core::TekKopyaAdi);
    if (!core::TekKopyaKontrol(instance))
        return 0;

    // A second start brings the program forward: the login while it is open, else the main window.
    QObject::connect(&instance, &os::SingleInstance::activationRequested, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            os::bringToFront(modal);
        else if (core::frmAnaForm)
            core::frmAnaForm->oneGetir();
    });

    // The login, the backup on exit and the change of database take their places in the main window.
    core::GirisFormlariniBagla();
    auto *anaForm = new core::TfrmAnaForm;
    anaForm->setAttribute(Qt::WA_DeleteOnClose);
    anaForm->show();
    return app.exec();
}
