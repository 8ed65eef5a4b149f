/*
 * Hands the ledger's finder texts to the data module under their own names, once per program run.
 */
#include "cheques/ceksorgu.h"

#include "core/uDmDac.h"
#include "database/ledgers/cek.h"

namespace cheques {

void cekSorgulariniKaydet()
{
    static const bool kayitli = [] {
        for (const QString &ad : ledgers::cek::sorguAdlari())
            core::registerNamedQuery(ad, ledgers::cek::sorguSql(ad));
        return true;
    }();
    (void)kayitli;
}

} // namespace cheques
