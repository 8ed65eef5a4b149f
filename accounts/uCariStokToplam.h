#pragma once

// "Cari Stok Ekstre": for one chosen account, every goods document line booked with it (upper grid) and, per
// item, depot and currency, the purchased and sold quantities, average prices and amounts (lower grid).

#include "core/listeformu.h"

#include <memory>

class QAction;

namespace ui {
class DataGrid;
class DateEdit;
class LookupCombo;
class RowSetData;
} // namespace ui

namespace accounts {

class TfrmCariStokToplam : public core::TarihliListeFormu
{
    Q_OBJECT
public:
    explicit TfrmCariStokToplam(QWidget *owner = nullptr);
    ~TfrmCariStokToplam() override;

    ui::LookupCombo *barCariSec;
    QAction *barCariKayitlar, *barYenile, *barKayitBul, *barFiltrele, *barExcel, *barKapat;
    ui::DataGrid *grStokHarDBTableView1, *grStokToplamDBTableView1;

    qint64 seciliCariId() const;

    // Re-reads both grids for the chosen account (none: no rows), every filter and sorting cleared.
    Q_INVOKABLE void barYenileClick() override;
    void barCariKayitlarClick();
    // Both grids to the desktop, for a chosen account.
    void barExcelClick() override;
    void tarihFiltresiUygula() override;

private:
    std::shared_ptr<ui::RowSetData> m_hareket, m_toplam;
};

extern TfrmCariStokToplam *frmCariStokToplam;

// The menu's "Cari Stok Ekstre": creates the window or brings it to the front.
TfrmCariStokToplam *cariStokToplamAc();

} // namespace accounts
