#include "services/komutlar.h"

#include "services/hizfatura.h"
#include "services/uHizFaturaList.h"
#include "services/uTekSipListesi.h"

namespace services {

void komutlariKaydet()
{
    static const bool kayitli = [] {
        // The invoice, its lines, the VAT breakdown and the definitions, for the screens and the prints.
        hizFaturaSorgulariniKaydet();
        // The list's menu item and the statement's rows of the invoice.
        formKomutlariniKaydet();
        // The menu's quotation and order lists.
        tekSipKomutlariniKaydet();
        return true;
    }();
    (void)kayitli;
}

} // namespace services
