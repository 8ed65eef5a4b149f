/*
 * Keeps one lookup model of the account cards for all boxes, refills it on request, and shows an
 * account's balance in an entry form.
 */
#include "accounts/formyardim.h"

#include "accounts/ledger.h"
#include "core/uDmDac.h"
#include "core/okumayetkisi.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"

#include <QCoreApplication>
#include <QPointer>

namespace accounts {

ui::LookupModel *cariLookupModel()
{
    // qApp owns the model; the QPointer turns null when it is deleted, so no dangling pointer is
    // returned.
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

// A failed read shows 0, while a missing connection leaves the box's old content.
void bakiyeGoster(ui::AmountEdit &kutu, qint64 cariId, int dovizIndex)
{
    if (cariId == 0 || !core::OkumaYetkisiVar()) {
        kutu.clear();
        return;
    }
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    try {
        kutu.setRawValue(cariBakiye(*core::frmDmDac, cariId, dovizKodu(dovizIndex)).raw());
    } catch (const std::exception &) {
        kutu.setRawValue(0);
    }
}

} // namespace accounts
