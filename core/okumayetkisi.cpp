#include "core/okumayetkisi.h"

#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uHatirlatma.h"
#include "platform/ui/message.h"

#include <QEvent>
#include <QWidget>

namespace core {

bool OkumaYetkisiVar() { return session().YetkiOkuma == 1; }

bool OkumaYetkisiKontrol()
{
    if (OkumaYetkisiVar())
        return true;
    session().MesajCevap =
        int16_t(ui::showMessage(OkumaYetkisiMesaji, OkumaYetkisiBasligi, QMessageBox::Warning, QMessageBox::Ok));
    return false;
}

bool OkumaYetkisiPencereKontrol(QWidget *window)
{
    if (OkumaYetkisiKontrol())
        return true;
    if (window && window->testAttribute(Qt::WA_DeleteOnClose))
        window->deleteLater();
    return false;
}

int OkumaKontrolluDialog::exec()
{
    if (!OkumaYetkisiPencereKontrol(this)) {
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

void OkumaKontrolluDialog::setVisible(bool visible)
{
    if (visible && !isVisible() && !OkumaYetkisiPencereKontrol(this))
        return;
    QDialog::setVisible(visible);
}

namespace {

// Installed on the main window after the reminders' own start-up, so it sees the show first (Qt runs the
// last installed filter first) and the reminders' own after-login step then finds no window to show.
class HatirlatmaOkumaBekcisi : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == frmAnaForm) {
            const Session &s = session();
            if (s.CikisIstendi != 1 && !s.KullaniciAdi.isEmpty()) {
                if (!OkumaYetkisiVar())
                    delete frmHatirlatmalar;
                deleteLater();
            }
        }
        return false;
    }
};

} // namespace

void HatirlatmaOkumaKontrollu()
{
    HatirlatmaPenceresi = [](TfrmAnaForm &anaForm) {
        HatirlatmaBaslangic();
        if (frmHatirlatmalar)
            anaForm.installEventFilter(new HatirlatmaOkumaBekcisi(&anaForm));
    };
}

} // namespace core
