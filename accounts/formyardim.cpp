#include "accounts/formyardim.h"

#include "accounts/ledger.h"
#include "core/uDmDac.h"
#include "platform/ui/combos.h"

#include <QCoreApplication>
#include <QPointer>

namespace accounts {

ui::LookupModel *cariLookupModel()
{
    static QPointer<ui::LookupModel> model;
    if (!model)
        model = new ui::LookupModel(qApp);
    return model;
}

void cariLookupYenile()
{
    sorgulariKaydet();
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    db::Query &q = core::frmDmDac->query(Sorgu::QryCariLookup);
    q.close();
    const db::RowSet rows = q.openAll();
    q.close();
    cariLookupModel()->setRowSet(rows);
}

} // namespace accounts
