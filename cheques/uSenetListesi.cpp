#include "cheques/uSenetListesi.h"

#include "platform/ui/grid/datagrid.h"

#include <QEvent>
#include <QTableView>
#include <QWheelEvent>

namespace cheques {

TfrmSenetListesi *frmSenetListesi = nullptr;

TfrmSenetListesi::TfrmSenetListesi(QWidget *owner) : CekSenetListesi(owner, ledgers::cek::Belge::Senet)
{
    frmSenetListesi = this;
    for (int s = SekmeMusteri; s <= SekmeBordro; ++s)
        gridler[std::size_t(s)]->table()->viewport()->installEventFilter(this);
}

TfrmSenetListesi::~TfrmSenetListesi()
{
    if (frmSenetListesi == this)
        frmSenetListesi = nullptr;
}

bool TfrmSenetListesi::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Wheel) {
        for (int s = SekmeMusteri; s <= SekmeBordro; ++s) {
            ui::DataGrid *g = gridler[std::size_t(s)];
            if (o != g->table()->viewport())
                continue;
            const int adim = static_cast<QWheelEvent *>(e)->angleDelta().y();
            const int n = g->view()->rowCount();
            if (n > 0 && adim != 0) {
                const int r = std::clamp(g->focusedRow() + (adim > 0 ? -1 : 1), 0, n - 1);
                g->setFocusedRow(r);
            }
            return true;
        }
    }
    return CekSenetListesi::eventFilter(o, e);
}

TfrmSenetListesi *senetListesiAc() { return core::ListeFormu::ac(frmSenetListesi); }

} // namespace cheques
