/*
 * Connects command names to the functions that open the report screens. The reports' named queries
 * are registered first, then the main window's commands, then the two openers that the account
 * list calls with itself as argument. It all runs inside the initialiser of a local static, so
 * later calls do nothing.
 */
#include "accounts/raporkomutlari.h"

#include "accounts/raporsorgu.h"
#include "accounts/uCariAylikBakiye.h"
#include "accounts/uCariBakiyeTop.h"
#include "accounts/uCariListe.h"
#include "accounts/uCariStokToplam.h"
#include "accounts/uHareketListesi.h"
#include "core/commandcatalog.h"

namespace accounts {

void raporKomutlariniKaydet()
{
    static const bool kayitli = [] {
        hareketRaporSorgulariniKaydet();
        const std::pair<const char *, int> sayfalar[] = {{"niCariHareket", TfrmHareketListesi::SayfaCari},
                                                         {"niKasaHareket", TfrmHareketListesi::SayfaKasa},
                                                         {"niHesapHareket", TfrmHareketListesi::SayfaHesap},
                                                         {"niStokHareket", TfrmHareketListesi::SayfaStok}};
        for (const auto &[komut, sayfa] : sayfalar) {
            // The handler captures its own int by value: the loop's binding ends with each pass,
            // and C++17 does not let a lambda capture it.
            const int s = sayfa;
            core::komutAciciKaydet(QString::fromLatin1(komut), [s] { hareketListesiAc(s); });
        }
        core::komutAciciKaydet(QStringLiteral("niCariStokEkstre"), [] { cariStokToplamAc(); });
        TfrmCariListe::aciciKaydet(QStringLiteral("barBakiyeToplam"),
                                   [](TfrmCariListe &l, qint64) { cariBakiyeTopAc(&l); });
        TfrmCariListe::aciciKaydet(QStringLiteral("barAylikBakiye"),
                                   [](TfrmCariListe &l, qint64) { cariAylikBakiyeAc(&l, QStringLiteral("CariListe")); });
        return true;
    }();
    (void)kayitli;
}

} // namespace accounts
