/*
 * Helpers for reading a query by name, printing, describing a grid column and checking the
 * connection. sorguOku() needs core::frmDmDac to exist, which baglantiHazir() tells beforehand.
 */
#include "cashbank/bankayardim.h"

#include "core/uAnaForm.h"
#include "platform/report/engine.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/message.h"

#include <QMdiSubWindow>

namespace cashbank {

db::RowSet sorguOku(const QString &ad, const core::Params &p)
{
    return core::frmDmDac->okuHepsi(ad, p);
}

void raporYazdir(QWidget *form, const std::function<report::Report *()> &hazirla,
                 const std::function<void(report::Report &, QWidget *)> &goster)
{
    // Preparing and showing share one try, so a failure in either ends in the same message.
    try {
        if (report::Report *rep = hazirla())
            goster(*rep, form);
    } catch (const std::exception &) {
        ui::showMessage(QStringLiteral("Rapor hazırlanamadı."), QString(), QMessageBox::Warning);
    }
}

ui::GridColumn kolon(const char *alan, const char *baslik, bool gorunur, const QString &maske, int genislik)
{
    ui::GridColumn c;
    c.fieldName = QString::fromLatin1(alan);
    c.caption = QString::fromUtf8(baslik);
    c.visible = gorunur;
    c.displayMask = maske;
    c.width = genislik;
    return c;
}

bool baglantiHazir()
{
    if (!core::frmDmDac)
        return false;
    // The reconnect goes through the main form and may fail, hence the second test below.
    if (!core::frmDmDac->isConnected() && core::frmAnaForm)
        core::frmAnaForm->Baglanti();
    return core::frmDmDac->isConnected();
}

} // namespace cashbank
