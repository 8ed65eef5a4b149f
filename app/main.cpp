// Velmora: one running copy per user; the main window of the program.

#include "app/altsistemler.h"
#include "core/aracyardim.h"
#include "core/okumayetkisi.h"
#include "core/session.h"
#include "core/sinyaller.h"
#include "core/uAnaForm.h"
#include "core/uGiris.h"
#include "core/uHatirlatma.h"
#include "core/uygulama.h"
#include "platform/os/endsignals.h"
#include "platform/os/singleinstance.h"
#include "platform/os/system.h"
#include "platform/ui/icontheme.h"
#include "platform/ui/message.h"
#include "platform/ui/translations.h"
#include "platform/whatsapp/inject.h"

#include <QApplication>

int main(int argc, char **argv)
{
    os::blockEndSignals(); // before any thread starts, so that all of them inherit it
    // The WhatsApp browser's processes are Qt WebEngine's own helper program, never this one; what the
    // browser needs of the application object is set before it exists.
    wa::tarayiciHazirla();
    core::Uygulama app(argc, argv);
    QApplication::setApplicationName(core::TekKopyaAdi);
    ui::setApplicationTitle(core::UygulamaBasligi);
    ui::installTurkishTranslations(&app);
    ui::useProgramIconTheme();

    os::SingleInstance instance(core::TekKopyaAdi);
    if (!core::TekKopyaKontrol(instance))
        return 0;
    core::sinyalleriYakala([&instance] { instance.release(); });

    // A second start brings the program forward: the login while it is open, else the main window.
    QObject::connect(&instance, &os::SingleInstance::activationRequested, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            os::bringToFront(modal);
        else if (core::frmAnaForm)
            core::frmAnaForm->oneGetir();
    });

    // The screens give the catalogue their openers; the login, the backup on exit, the change of database
    // and the reminders take their places in the main window. The reminders list stored movements: a user
    // without the read right does not get them after the login.
    app::altSistemleriKaydet();
    core::GirisFormlariniBagla();
    core::HatirlatmaOkumaKontrollu();

    auto *anaForm = new core::TfrmAnaForm;
    anaForm->setAttribute(Qt::WA_DeleteOnClose);
    anaForm->show();
    // The reminders come up once the main window is there, for a user who logged in.
    if (core::session().CikisIstendi != 1 && !core::session().KullaniciAdi.isEmpty() && core::OkumaYetkisiVar())
        core::HatirlatmaGirisSonrasi();
    return app.exec();
}
