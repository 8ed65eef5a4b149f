// Velmora: one running copy per user; the main window of the program.

#include "core/uAnaForm.h"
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

    auto *anaForm = new core::TfrmAnaForm;
    anaForm->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(&instance, &os::SingleInstance::activationRequested, anaForm, &core::TfrmAnaForm::oneGetir);
    anaForm->show();
    return app.exec();
}
