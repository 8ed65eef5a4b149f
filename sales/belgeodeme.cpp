/*
 * Keeps the payment boxes of an invoice form in step with the chosen way of paying, and asks for a
 * cash box or bank account card when the session has no default. nakitKutulari and kartKutulari
 * switch the boxes over and then call kasaIdYaz or hesapIdYaz, which derive the hidden id from the
 * value now chosen.
 */
#include "sales/belgeodeme.h"

#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "cashbank/uBnkHesapKayit.h"
#include "cashbank/uKasaKayit.h"
#include "core/session.h"
#include "platform/ui/combos.h"
#include "platform/ui/message.h"

#include <QLineEdit>
#include <QLocale>
#include <QPointer>

namespace sales {

void kasaKaydiniIste(QWidget *form)
{
    if (core::session().VarsayilanKasaID != 0)
        return;
    ui::showMessage(QStringLiteral("KASA İşlemi için Bir KASA Kaydı Yapılmalıdır."), QString(), QMessageBox::Warning);
    QPointer<cashbank::TfrmKasaKayit> k = new cashbank::TfrmKasaKayit(form);
    k->exec();
    // The dialog is a child of `form`; should the form be destroyed while exec runs, the QPointer
    // turns null and the delete does nothing.
    delete k.data();
    cashbank::kasaVarsayilanYenile();
}

void hesapKaydiniIste(QWidget *form)
{
    if (core::session().VarsayilanHesapID != 0)
        return;
    ui::showMessage(QStringLiteral("HESAP İşlemi için Bir BANKA HESAP Kaydı Yapılmalıdır."), QString(),
                    QMessageBox::Warning);
    QPointer<cashbank::TfrmBnkHesapKayit> h = new cashbank::TfrmBnkHesapKayit(form);
    h->exec();
    delete h.data();
    cashbank::hesapKartiYazildi();
}

void nakitKutulari(const OdemeKutulari &k, qint64 kasa, bool kapali)
{
    k.kasa->setEnabled(true);
    k.kasa->setValue(kasa == 0 ? QVariant() : QVariant(kasa));
    k.posHesap->setEnabled(false);
    k.posHesap->setValue(QVariant());
    k.kesOran->setText(QStringLiteral("0"));
    k.hesapId->clear();
    // Comes last because it reads the cash box value set above.
    kasaIdYaz(k, kapali);
}

void kartKutulari(const OdemeKutulari &k, qint64 hesap, bool kapali)
{
    k.kasa->setEnabled(false);
    k.kasa->setValue(QVariant());
    k.posHesap->setEnabled(true);
    k.posHesap->setValue(hesap == 0 ? QVariant() : QVariant(hesap));
    k.kasaId->clear();
    hesapIdYaz(k, kapali);
}

void kasaIdYaz(const OdemeKutulari &k, bool kapali)
{
    const QVariant v = k.kasa->value();
    k.kasaId->setText(kapali && v.isValid() && v.toLongLong() != 0 ? QString::number(v.toLongLong()) : QString());
}

// The rate follows the id: whenever no account id is written, the rate goes back to 0 as well.
void hesapIdYaz(const OdemeKutulari &k, bool kapali)
{
    const QVariant v = k.posHesap->value();
    if (kapali && v.isValid() && v.toLongLong() != 0) {
        k.hesapId->setText(QString::number(v.toLongLong()));
        // The rate may be written with a comma: "2,5" is read as 2.5 and shown as "2.5". A missing
        // or unreadable rate gives 0.
        const QVariant oran = k.posHesap->rowValue(QStringLiteral("KESORAN"));
        k.kesOran->setText(
            QString::number(oran.isValid() ? QLocale::c().toDouble(oran.toString().replace(',', '.')) : 0.0));
    } else {
        k.hesapId->clear();
        k.kesOran->setText(QStringLiteral("0"));
    }
}

} // namespace sales
