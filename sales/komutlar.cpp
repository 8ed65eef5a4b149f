#include "sales/komutlar.h"

#include "accounts/ekstreacici.h"
#include "accounts/uCariListe.h"
#include "core/commandcatalog.h"
#include "core/listeformu.h"
#include "core/okumayetkisi.h"
#include "core/uAnaForm.h"
#include "sales/uFatura.h"
#include "sales/uFaturaListe.h"
#include "sales/gunsonu.h"
#include "sales/uGunSonu.h"
#include "stock/uStokFisi.h"
#include "sales/uPerakende.h"

#include <utility>

namespace sales {

void komutlariKaydet()
{
    static const bool kayitli = [] {
        // The statement's rows of the four kinds: the stored document (MODULID is its header), owned by the
        // main window as the program-wide frmFatura.
        const accounts::BelgeAcici acici = [](QWidget *, const accounts::EkstreSatiri &s,
                                              accounts::AcmaModu mod) -> QWidget * {
            return faturaAc(core::frmAnaForm, s.modulId, mod == accounts::AcmaModu::Sil);
        };
        for (const char *kod : {"SF", "AF", "SIF", "AIF"})
            accounts::belgeAciciKaydet(QString::fromLatin1(kod), acici);
        // The statement's "Yeni İşlem": a new document for its account, with the fields it hands over.
        accounts::faturaAciciKaydet(
            [](QWidget *sahip, const QVariantMap &alanlar) -> QWidget * { return yeniFatura(sahip, alanlar); });
        // The account list's items (its own names) and the quick toolbar's buttons, for the focused account.
        static const std::pair<const char *, const char *> listeKomutlari[] = {{"barSatisFaturasi", "SF"},
                                                                              {"barAlisFaturasi", "AF"},
                                                                              {"barSatisIadeFaturasi", "SIF"},
                                                                              {"barAlisIadeFaturasi", "AIF"}};
        for (const auto &[komut, kod] : listeKomutlari) {
            const QString k = QString::fromLatin1(kod);
            accounts::TfrmCariListe::aciciKaydet(QString::fromLatin1(komut), [k](accounts::TfrmCariListe &l, qint64 cariId) {
                if (const accounts::FaturaTuru *t = accounts::faturaTuru(k))
                    l.FormFatura.push_back(yeniFatura(&l, accounts::yeniFaturaAlanlari(*t, cariId)));
            });
        }
        static const std::pair<const char *, const char *> dugmeler[] = {{"btnSatis", "barSatisFaturasi"},
                                                                         {"btnSatisIade", "barSatisIadeFaturasi"},
                                                                         {"btnAlis", "barAlisFaturasi"},
                                                                         {"btnAlisIade", "barAlisIadeFaturasi"}};
        for (const auto &[dugme, komut] : dugmeler) {
            const QString liste = QString::fromLatin1(komut);
            core::komutAciciKaydet(QString::fromLatin1(dugme), [liste] {
                // Without the read right the list stays shut and the document opens with no account chosen.
                if (core::OkumaYetkisiVar()) {
                    accounts::cariListeAc()->komutCalistir(liste);
                    return;
                }
                for (const auto &[k, kod] : listeKomutlari)
                    if (liste == QLatin1String(k))
                        if (const accounts::FaturaTuru *t = accounts::faturaTuru(QString::fromLatin1(kod)))
                            yeniFatura(core::frmAnaForm, accounts::yeniFaturaAlanlari(*t, 0));
            });
        }
        // The receipt list: its three menu commands, and what opens a stored document of each TIPI from it.
        for (const char *komut : {"niFaturaListesi", "niFisListesi", "niStokFisListesi"})
            core::komutAciciKaydet(QString::fromLatin1(komut), [] { faturaListesiAc(); });
        TfrmFaturaListe::belgeAciciKaydet(QStringLiteral("CF"), [](TfrmFaturaListe &l, qint64 id, bool silme) {
            faturaAc(&l, id, silme);
        });
        TfrmFaturaListe::belgeAciciKaydet(QStringLiteral("SF"), [](TfrmFaturaListe &l, qint64 id, bool silme) {
            stock::stokFisiAc(&l, id, silme);
        });
        // The statement's retail rows: the stored slip (MODULID is its header), 1000 wide.
        for (const char *kod : {"PS", "PI"})
            accounts::belgeAciciKaydet(QString::fromLatin1(kod),
                                       [](QWidget *, const accounts::EkstreSatiri &s, accounts::AcmaModu) -> QWidget * {
                                           return perakendeAc(core::frmAnaForm, s.modulId, 1000);
                                       });
        // The receipt list's retail rows (TIPI "PF"): the stored slip, its delete button on as every re-opening has
        // it. Registered by the list's form name, so the list needs nothing of this screen.
        core::ListeFormu::aciciKaydet(QStringLiteral("frmFaturaListe"), QStringLiteral("PF"),
                                      [](core::ListeFormu &l, qint64 id) { perakendeAc(&l, id); });
        // The quick sale: a new retail slip each time.
        core::komutAciciKaydet(QStringLiteral("niHizliSatis"), [] { hizliSatisAc(); });
        // The retail day-end totals: one window, brought to the front when open.
        core::komutAciciKaydet(QStringLiteral("niGunSonu"), [] { gunSonuAc(); });
        // Its print's queries, so the report designer previews the template with rows.
        gunSonuSorgulariniKaydet();
        return true;
    }();
    (void)kayitli;
}

} // namespace sales
