#include "stock/komutlar.h"

#include "core/commandcatalog.h"
#include "stock/stoksorgu.h"
#include "stock/uStokListe.h"
#include "stock/uStokTopluFiyat.h"

namespace stock {

void komutlariKaydet()
{
    sorgulariKaydet();
    static const bool kayitli = [] {
        core::komutAciciKaydet(QStringLiteral("niStokListesi"), [] { stokListeAc(); });
        core::komutAciciKaydet(QStringLiteral("niFiyatGuncelleme"), [] { stokTopluFiyatAc(); });
        return true;
    }();
    (void)kayitli;
}

} // namespace stock
