/*
 * Adds a typed number of days to today's date and writes the result into a date box on each form
 * whose back-pointer is set. The button, the dialog's key handler and the event filter on the
 * number box all lead to btnTamamClick, which works out the date, writes it and closes the dialog.
 * The opener must set its back-pointer first, and for an invoice form EditTarihID too, since that
 * text picks the box to fill.
 */
#include "accounts/uVadeGunSay.h"

#include "accounts/formyardim.h"
#include "accounts/uCariIslem.h"
#include "core/kayitcubugu.h"
#include "core/formyardim.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/numberedits.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

TfrmVadeGunSay *frmVadeGunSay = nullptr;

TfrmVadeGunSay::TfrmVadeGunSay(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmVadeGunSay"));
    setWindowTitle(QStringLiteral("Vade Gün Sayisi"));
    // Closing destroys the dialog, so it must be created with new and not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    frmVadeGunSay = this;

    auto *label = new QLabel(QStringLiteral("Vade Gün Sayısı"), this);
    txtGunSayisi = new ui::IntegerEdit(this);
    txtGunSayisi->setObjectName(QStringLiteral("txtGunSayisi"));
    txtGunSayisi->setAlignment(Qt::AlignCenter);
    // Starts empty rather than at 0: Tamam with nothing typed empties the target date.
    txtGunSayisi->clear();
    label->setBuddy(txtGunSayisi);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setToolTip(QStringLiteral("Filtreyi İptal Et"));
    // An auto-default button could become the dialog's default, and pressing Enter would then
    // cancel before the release reaches Tamam.
    btnIptal->setAutoDefault(false);
    FormID = core::gizliKutu(this, QStringLiteral("FormID"));
    EditTarihID = core::gizliKutu(this, QStringLiteral("EditTarihID"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnTamam);
    buttons->addWidget(btnIptal);
    auto *box = new QVBoxLayout(this);
    box->addWidget(label);
    box->addWidget(txtGunSayisi);
    box->addLayout(buttons);

    // Enter runs Tamam on its release; the default button must not run it a second time on the press.
    btnTamam->setDefault(false);
    btnTamam->setAutoDefault(false);
    // The number box keeps the key's release to itself; Enter there must still reach Tamam.
    txtGunSayisi->installEventFilter(this);
    connect(btnTamam, &QPushButton::clicked, this, [this] { btnTamamClick(); });
    connect(btnIptal, &QPushButton::clicked, this, [this] { close(); });
    core::FormOlcekle(this);
}

TfrmVadeGunSay::~TfrmVadeGunSay()
{
    // A newer dialog may have taken over the global pointer; only its current holder resets it.
    if (frmVadeGunSay == this)
        frmVadeGunSay = nullptr;
}

bool TfrmVadeGunSay::gunSayisiBos() const { return txtGunSayisi->text().trimmed().isEmpty(); }

void TfrmVadeGunSay::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        btnTamamClick();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

bool TfrmVadeGunSay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtGunSayisi && event->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(event);
        // A held Enter sends repeated releases; only the real one counts. Returning true keeps it
        // from reaching keyReleaseEvent and running Tamam twice.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !k->isAutoRepeat()) {
            btnTamamClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmVadeGunSay::btnTamamClick()
{
    // With 30 typed on 15 January this gives 14 February, and 0 gives today. An empty box gives a
    // null date.
    const QDate tarih = gunSayisiBos() ? QDate() : QDate::currentDate().addDays(txtGunSayisi->value());
    const QString vade = QStringLiteral("txtVadeTarihi");
    // The back-pointers turn null if their form is destroyed while the dialog is open.
    if (VeriAlCariIslem)
        alanYaz(VeriAlCariIslem, vade, tarih);
    for (QWidget *w : {VeriAlCekMusKayit.data(), VeriAlCekSirKayit.data(), VeriAlSntMusKayit.data(),
                       VeriAlSntSirKayit.data()})
        if (w)
            alanYaz(w, vade, tarih);
    for (QWidget *w : {VeriAlFatura.data(), VeriAlHizFatura.data()}) {
        if (!w)
            continue;
        // Any text other than "1" or "2" leaves the invoice form unchanged, and the dialog still
        // closes.
        const QString hangi = EditTarihID->text().trimmed();
        if (hangi == QLatin1String("2"))
            alanYaz(w, QStringLiteral("txtFiiliTesTarih"), tarih);
        else if (hangi == QLatin1String("1"))
            alanYaz(w, vade, tarih);
    }
    close();
}

} // namespace accounts
