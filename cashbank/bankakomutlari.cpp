// The bank screens' place in the program: the main menu's bank commands, the bank items of the account list
// and of the account statement, and the account statement's dispatcher rows of the bank entry.

#include "accounts/ekstreacici.h"
#include "accounts/uCariAylikBakiye.h"
#include "accounts/uCariHarList.h"
#include "accounts/uCariListe.h"
#include "cashbank/uBnkHesapHareket.h"
#include "cashbank/uBnkHesapList.h"
#include "cashbank/uHesapIslem.h"
#include "core/commandcatalog.h"
#include "core/okumayetkisi.h"
#include "core/session.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QLineEdit>

namespace cashbank {

namespace {

struct CariTuru
{
    const char *komut;
    const char *kod;
};
const CariTuru cariTurleri[] = {
    {"barGelenHavale", "GEH"}, {"barGidenHavale", "GIH"}, {"barKKTahsilat", "KKT"}, {"barKKOdeme", "KKO"}};

QWidget *ekstredenAc(QWidget *ekstre, const accounts::EkstreSatiri &s, accounts::AcmaModu mod)
{
    auto *f = new TfrmHesapIslem(ekstre);
    f->setWindowFlag(Qt::Window);
    const bool silme = mod == accounts::AcmaModu::Sil;
    if (!f->mevcutHareket(s.modulId, silme)) {
        if (!silme || s.id == 0 || !core::OkumaYetkisiVar()) {
            delete f;
            return nullptr;
        }
        // A posting whose bank movement is gone: "Sil" removes the posting alone.
        f->yeniHareket(accounts::ekstreTurKodu(s.islemTipi), 0, s.cariId);
        f->EditCariHrktID->setText(QString::number(s.id));
        f->barYeni->setEnabled(false);
        f->barKaydet->setEnabled(false);
        f->barSil->setEnabled(true);
    }
    if (mod == accounts::AcmaModu::Cogalt) {
        // A new movement of the same kind: account, bank account, operation name, currency and description stay.
        f->EditBnkHspHarID->clear();
        f->EditCariHrktID->clear();
        f->txtKayitKodu->clear();
        f->txtTarih->setDate(QDate::currentDate());
        f->txtSaat->setCurrentTime();
        f->txtTopTutar->setRawValue(0);
        f->txtEvrakNo->clear();
        f->barKaydet->setEnabled(true);
        f->barSil->setEnabled(false);
    }
    f->show();
    return f;
}

} // namespace

void bankaKomutlariniKaydet()
{
    static const bool kayitli = [] {
        core::komutAciciKaydet(QStringLiteral("niHesapListesi"), [] { bnkHesapListAc(); });
        core::komutAciciKaydet(QStringLiteral("niHesapEkstre"),
                               [] { bnkHesapHareketAc(core::session().VarsayilanHesapID, false); });
        hesapAciciKaydet(QStringLiteral("barAylikBakiye"), [] {
            if (core::OkumaYetkisiKontrol())
                accounts::cariAylikBakiyeAc(frmBnkHesapList, QStringLiteral("HesapListe"));
        });
        for (const CariTuru &t : cariTurleri) {
            const QString kod = QString::fromLatin1(t.kod);
            accounts::TfrmCariListe::aciciKaydet(QString::fromLatin1(t.komut), [kod](accounts::TfrmCariListe &, qint64 id) {
                hesapIslemAc(kod, core::session().VarsayilanHesapID, id);
            });
            accounts::TfrmCariHarList::yeniIslemAciciKaydet(
                QString::fromLatin1(t.komut), [kod](accounts::TfrmCariHarList &, qint64 id) {
                    hesapIslemAc(kod, core::session().VarsayilanHesapID, id);
                });
            const bool cogaltilir = kod == QLatin1String("GEH") || kod == QLatin1String("GIH");
            accounts::belgeAciciKaydet(kod, ekstredenAc, cogaltilir ? accounts::BelgeAcici(ekstredenAc) : accounts::BelgeAcici());
        }
        return true;
    }();
    (void)kayitli;
}

} // namespace cashbank
