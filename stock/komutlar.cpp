#include "stock/komutlar.h"

#include "stock/stoksorgu.h"

namespace stock {

void komutlariKaydet()
{
    sorgulariKaydet();
}

} // namespace stock
