#pragma once

// What the two analysis windows share: the read-only grid settings, the empty spacer column, the one way
// their re-reads meet the connection and report a failure.

#include "core/uAnaForm.h"
#include "platform/ui/grid/gridview.h"

#include <QWidget>

#include <functional>

namespace ui {
class DataGrid;
}

namespace stock {

// Read-only, whole rows, filter buttons on the headers, the row indicator and quick column customisation.
void analizGridi(ui::DataGrid &grid);
// The empty last column: not focusable, sizable, sortable or filterable.
ui::GridColumn boslukKolonu();
// Runs `oku` after reconnecting when the connection is closed; a database failure is shown, not thrown.
void analizOku(const std::function<void()> &oku);

} // namespace stock
