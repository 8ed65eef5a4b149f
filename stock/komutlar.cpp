#include "stock/komutlar.h"

#include "stock/analizkomut.h"
#include "stock/stoksorgu.h"
#include "stock/uExcelImport.h"

namespace stock {

void komutlariKaydet()
{
    sorgulariKaydet();
    analizKomutlariniKaydet();
    excelImportKomutuKaydet();
}

} // namespace stock
