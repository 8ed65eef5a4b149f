/*
 * Registers the stock analysis queries and, under their command names, the openers of the two
 * analysis windows.
 */
#include "stock/analizkomut.h"

#include "core/commandcatalog.h"
#include "stock/analizsorgu.h"
#include "stock/uFaturaAyDrm.h"
#include "stock/uStokKarZarar.h"

namespace stock {

void analizKomutlariniKaydet()
{
    // A static's initialiser runs once, so later calls register nothing.
    static const bool kayitli = [] {
        analizSorgulariniKaydet();
        core::komutAciciKaydet(QStringLiteral("niKarZararAnaliz"), [] { stokKarZararAc(); });
        core::komutAciciKaydet(QStringLiteral("niAylikToplamlar"), [] { faturaAyDrmAc(); });
        return true;
    }();
    (void)kayitli;
}

} // namespace stock
