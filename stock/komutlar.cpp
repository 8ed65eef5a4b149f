#include "stock/komutlar.h"

#include "stock/analizkomut.h"
#include "stock/stoksorgu.h"

namespace stock {

void komutlariKaydet()
{
    sorgulariKaydet();
    analizKomutlariniKaydet();
}

} // namespace stock
