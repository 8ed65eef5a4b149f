#pragma once

// What the two analysis windows share: the read-only grid settings, the empty spacer column, the one way
// their re-reads meet the connection and report a failure, and their single-instance opener.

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
// Esc: closes the window (its tab in the main window); true when the key was Esc.
bool escKapatir(QWidget *pencere, int tus);

// Creates the window as a child of the main window (a window of its own without the shell) or brings it to
// the front.
template <class T> T *analizPenceresiAc(T *global)
{
    if (global) {
        if (core::frmAnaForm && core::frmAnaForm->mdiArea()->activateChild(global))
            return global;
        global->show();
        global->raise();
        global->activateWindow();
        return global;
    }
    return core::CocukYaDaPencere<T>();
}

} // namespace stock
