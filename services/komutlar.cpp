#include "services/komutlar.h"

#include "services/hizfatura.h"

namespace services {

void komutlariKaydet()
{
    static const bool kayitli = [] {
        // The invoice, its lines, the VAT breakdown and the definitions, for the screens and the prints.
        hizFaturaSorgulariniKaydet();
        return true;
    }();
    (void)kayitli;
}

} // namespace services
