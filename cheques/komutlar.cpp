/*
 * Connects menu items, list buttons and statement rows to the functions that open cheque and note
 * windows, by registering callbacks with the modules that own those places. The general
 * registration runs once and includes the slip openers, which can also be registered by
 * themselves. Each callback only translates what its caller passes, such as a module code or a
 * list side, into a slip kind and an ID.
 */
#include "cheques/komutlar.h"

#include "accounts/ekstreacici.h"
#include "cheques/cekislem.h"
#include "cheques/uBordroFormu.h"
#include "cheques/listesorgu.h"
#include "cheques/uCekListesi.h"
#include "cheques/uSenetListesi.h"
#include "core/commandcatalog.h"

namespace cheques {

void bordroKomutlariniKaydet()
{
    // The slips: new ones from the lists' "Yeni" menu, stored ones from their rows and the statement's.
    sonCariHesabiniIzle();
    struct BordroKomutu
    {
        const char *liste, *oge, *kod;
        BordroTuru tur;
    };
    static const BordroKomutu bordrolar[] = {
        {"frmCekListesi", "barMusCekBordro", "MCB", BordroTuru::MusteriCek},
        {"frmCekListesi", "barSirCekBordrosu", "SCB", BordroTuru::SirketCek},
        {"frmSenetListesi", "barMusSenetBordro", "MSB", BordroTuru::MusteriSenet},
        {"frmSenetListesi", "barSirSenetBordro", "SSB", BordroTuru::SirketSenet},
    };
    // The kind is copied into each callback. A statement row with code "MCB" thus opens a
    // customer's cheque slip by the row's modulId, and mode Sil becomes the delete flag.
    for (const BordroKomutu &b : bordrolar) {
        const BordroTuru tur = b.tur;
        core::ListeFormu::aciciKaydet(QString::fromLatin1(b.liste), QString::fromLatin1(b.oge),
                                      [tur](core::ListeFormu &, qint64) { yeniBordroAc(tur); }, false);
        accounts::belgeAciciKaydet(QString::fromLatin1(b.kod), [tur](QWidget *, const accounts::EkstreSatiri &s,
                                                                      accounts::AcmaModu mod) -> QWidget * {
            return bordroAc(tur, s.modulId, mod == accounts::AcmaModu::Sil);
        });
    }
    // A list row tells only customer's or own, so the table captured here supplies the other half:
    // Senet with Musteri gives MusteriSenet.
    for (Belge belge : {Belge::Cek, Belge::Senet})
        CekSenetListesi::bordroAciciKaydet(belge, [belge](CekSenetListesi &, Tip tip, qint64 id, bool silme) {
            const bool musteri = tip == Tip::Musteri;
            bordroAc(belge == Belge::Cek ? (musteri ? BordroTuru::MusteriCek : BordroTuru::SirketCek)
                                         : (musteri ? BordroTuru::MusteriSenet : BordroTuru::SirketSenet),
                     id, silme);
        });
}

void komutlariKaydet()
{
    // The static initialiser makes repeated calls harmless.
    static const bool kayitli = [] {
        listeSorgulariniKaydet();
        core::komutAciciKaydet(QStringLiteral("niCekListesi"), [] { cekListesiAc(); });
        core::komutAciciKaydet(QStringLiteral("niSenetListesi"), [] { senetListesiAc(); });
        CekSenetListesi::islemAciciKaydet([](QWidget *liste, Belge belge, qint64 id, Islem islem) {
            islemAc(liste, belge, id, islem);
        });
        bordroKomutlariniKaydet();
        return true;
    }();
    (void)kayitli;
}

} // namespace cheques
