#include "cashbank/kasakomut.h"

#include "accounts/ekstreacici.h"
#include "accounts/uCariAylikBakiye.h"
#include "accounts/uCariHarList.h"
#include "accounts/uCariListe.h"
#include "core/gelirgider.h"
#include "cashbank/kasa.h"
#include "cashbank/uKasaHarList.h"
#include "cashbank/uKasaIslem.h"
#include "cashbank/uKasaListe.h"
#include "core/commandcatalog.h"
#include "core/okumayetkisi.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"

#include <QAction>
#include <QLineEdit>

namespace cashbank {

namespace {

// A cash posting of the account statement, opened in the cash entry for editing or deleting. A posting whose
// cash row is gone opens on its own for deletion only.
QWidget *kasaHareketiAc(QWidget *ekstre, const accounts::EkstreSatiri &s, accounts::AcmaModu mod)
{
    const QString kod = accounts::ekstreTurKodu(s.islemTipi);
    auto *f = new TfrmKasaIslem(ekstre);
    f->setWindowFlag(Qt::Window);
    const bool silme = mod == accounts::AcmaModu::Sil;
    if (!f->mevcutHareket(s.modulId, silme, s.id)) {
        if (!silme || !core::OkumaYetkisiVar()) {
            delete f;
            return nullptr;
        }
        f->yeniHareket(kod, 0, s.cariId);
        f->EditCariHrktID->setText(QString::number(s.id));
        f->barYeni->setEnabled(false);
        f->barKaydet->setEnabled(false);
        f->barSil->setEnabled(true);
    }
    f->show();
    return f;
}

// "Kaydı Çoğalt": a new movement of the kind for the same account and box; amount and dates start fresh.
QWidget *kasaHareketiCogalt(QWidget *ekstre, const accounts::EkstreSatiri &s, accounts::AcmaModu)
{
    auto *f = new TfrmKasaIslem(ekstre);
    f->setWindowFlag(Qt::Window);
    if (!f->mevcutHareket(s.modulId, false)) {
        delete f;
        return nullptr;
    }
    f->EditKasaHarID->clear();
    f->txtKayitKodu->clear();
    f->txtTarih->setDate(QDate::currentDate());
    f->txtSaat->setCurrentTime();
    f->txtTopTutar->setRawValue(0);
    f->txtEvrakNo->clear();
    f->barYeni->setEnabled(false);
    f->barKaydet->setEnabled(true);
    f->barSil->setEnabled(false);
    f->show();
    return f;
}

// Without the read right the entry opens on its own (no list behind it, no account chosen).
void hizliIslem(const QString &kod)
{
    if (core::OkumaYetkisiVar()) {
        accounts::TfrmCariListe *l = accounts::cariListeAc();
        l->komutCalistir(kod == QLatin1String("KT") ? QStringLiteral("barCariTahsilat") : QStringLiteral("barCariOdeme"));
    } else {
        kasaIslemAc(nullptr, kod, core::session().VarsayilanKasaID);
    }
}

} // namespace

void kasaKomutlariniKaydet()
{
    core::gelirGiderSorgulariniKaydet();
    static const bool kayitli = [] {
        core::komutAciciKaydet(QStringLiteral("niKasaListesi"), [] { kasaListeAc(); });
        core::komutAciciKaydet(QStringLiteral("niKasaEkstre"), [] {
            TfrmKasaHarList *l = frmKasaHarList;
            kasaHarListAc(l && l->seciliKasaId() != 0 ? l->seciliKasaId() : core::session().VarsayilanKasaID);
        });
        core::komutAciciKaydet(QStringLiteral("btnTahsilat"), [] { hizliIslem(QStringLiteral("KT")); });
        core::komutAciciKaydet(QStringLiteral("btnOdeme"), [] { hizliIslem(QStringLiteral("KO")); });
        // The account list: the default box and the focused account.
        for (const auto &[komut, kod] : {std::pair{"barCariTahsilat", "KT"}, std::pair{"barCariOdeme", "KO"}}) {
            const QString k = QString::fromLatin1(kod);
            accounts::TfrmCariListe::aciciKaydet(QString::fromLatin1(komut), [k](accounts::TfrmCariListe &l, qint64 cariId) {
                kasaIslemAc(&l, k, core::session().VarsayilanKasaID, cariId);
            });
        }
        // The account statement's new-movement menu: its account and the default box.
        for (const auto &[komut, kod] : {std::pair{"barTahsilat", "KT"}, std::pair{"barOdeme", "KO"}}) {
            const QString k = QString::fromLatin1(kod);
            accounts::TfrmCariHarList::yeniIslemAciciKaydet(
                QString::fromLatin1(komut), [k](accounts::TfrmCariHarList &e, qint64 cariId) {
                    kasaIslemAc(&e, k, core::session().VarsayilanKasaID, cariId);
                });
        }
        TfrmKasaListe::aciciKaydet(QStringLiteral("barAylikBakiye"), [](TfrmKasaListe &l, qint64) {
            accounts::cariAylikBakiyeAc(&l, QStringLiteral("KasaListe"));
        });
        for (const char *kod : {"KT", "KO"})
            accounts::belgeAciciKaydet(QString::fromLatin1(kod), kasaHareketiAc, kasaHareketiCogalt);
        return true;
    }();
    (void)kayitli;
}

} // namespace cashbank
