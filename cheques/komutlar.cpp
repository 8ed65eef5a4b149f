#include "cheques/komutlar.h"

#include "cheques/cekislem.h"
#include "cheques/listesorgu.h"
#include "cheques/uCekListesi.h"
#include "cheques/uSenetListesi.h"
#include "core/commandcatalog.h"

namespace cheques {

void komutlariKaydet()
{
    static const bool kayitli = [] {
        listeSorgulariniKaydet();
        core::komutAciciKaydet(QStringLiteral("niCekListesi"), [] { cekListesiAc(); });
        core::komutAciciKaydet(QStringLiteral("niSenetListesi"), [] { senetListesiAc(); });
        CekSenetListesi::islemAciciKaydet([](QWidget *liste, Belge belge, qint64 id, Islem islem) {
            islemAc(liste, belge, id, islem);
        });
        return true;
    }();
    (void)kayitli;
}

} // namespace cheques
