/*
 * Hands the core what the stock screens offer by name. The queries, analyses, Excel import and
 * slip queries register themselves first, then the item picker and the screen openers are stored
 * as callbacks, so no screen opens until its command is run.
 */
#include "stock/komutlar.h"

#include "core/commandcatalog.h"
#include "core/secici.h"
#include "database/ledgers/stok.h"
#include "stock/analizkomut.h"
#include "stock/stokfisi.h"
#include "stock/stoksorgu.h"
#include "stock/uExcelImport.h"
#include "stock/uStokAcilisFisList.h"
#include "stock/uStokFisi.h"
#include "stock/uStokHareket.h"
#include "stock/uStokListe.h"
#include "stock/uStokListeModal.h"
#include "stock/uStokTopluFiyat.h"

namespace stock {

void komutlariKaydet()
{
    sorgulariKaydet();
    analizKomutlariniKaydet();
    excelImportKomutuKaydet();
    fisSorgulariniKaydet();
    core::seciciKaydet(core::Secici::Stok, stokSec);
    core::komutAciciKaydet(QStringLiteral("niStokEkstresi"), [] { stokHareketAc(); });
    core::komutAciciKaydet(KomutAcilisFisleri, [] { stokAcilisFisListAc(); });
    // The stored openers take no arguments, so the slip type is fixed inside each lambda.
    core::komutAciciKaydet(KomutGirisFisi, [] { yeniStokFisi(nullptr, QStringLiteral("SGF")); });
    core::komutAciciKaydet(KomutCikisFisi, [] { yeniStokFisi(nullptr, QStringLiteral("SCF")); });
    core::komutAciciKaydet(QStringLiteral("niStokListesi"), [] { stokListeAc(); });
    core::komutAciciKaydet(QStringLiteral("niFiyatGuncelleme"), [] { stokTopluFiyatAc(); });
}

} // namespace stock
