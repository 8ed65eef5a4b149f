/*
 * Gives the analysis windows their common grid setup and runs their reads behind one guard, so the
 * windows need no handling of database errors of their own.
 */
#include "stock/analizyardim.h"

#include "core/formyardim.h"
#include "core/kesinlestirme.h"
#include "core/uDmDac.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/message.h"

namespace stock {

void analizGridi(ui::DataGrid &g)
{
    g.setReadOnly(true);
    g.setIndicatorVisible(true);
    g.setFilterButtonsVisible(true);
    g.setColumnCustomization(true);
}

ui::GridColumn boslukKolonu()
{
    ui::GridColumn c;
    c.name = QStringLiteral("Bosluk");
    c.width = 20;
    c.focusable = c.resizable = c.filterable = c.sortable = c.movable = c.searchable = false;
    return c;
}

void analizOku(const std::function<void()> &oku)
{
    if (!core::BaglantiAcik())
        return;
    // Only db::Error is caught here; another exception from `oku` goes on to the caller.
    try {
        oku();
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
}

} // namespace stock
