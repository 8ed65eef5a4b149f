#include "stock/komutlar.h"

#include "stock/stoksorgu.h"
#include "stock/uExcelImport.h"

namespace stock {

void komutlariKaydet()
{
    sorgulariKaydet();
    excelImportKomutuKaydet();
}

} // namespace stock
