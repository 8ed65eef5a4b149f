#pragma once

// "Cari Stok Ekstre": for one chosen account, every goods document line booked with it (upper grid) and, per
// item, depot and currency, the purchased and sold quantities, average prices and amounts (lower grid).

#include "core/uTarihFilter.h"

#include <QWidget>

#include <memory>

class QAction;

namespace ui {
class DataGrid;
class DateEdit;
class LookupCombo;
class RowSetData;
} // namespace ui

namespace accounts {

class TfrmCariStokToplam : public QWidget, public core::TarihFiltreHedefi
{
    Q_OBJECT
public:
    explicit TfrmCariStokToplam(QWidget *owner = nullptr);
    ~TfrmCariStokToplam() override;

    ui::LookupCombo *barCariSec;
    QAction *barCariKayitlar, *barYenile, *barKayitBul, *barFiltrele, *barExcel, *barKapat;
    ui::DataGrid *grStokHarDBTableView1, *grStokToplamDBTableView1;
    ui::DateEdit *txtBasTarih, *txtBitTarih;

    qint64 seciliCariId() const;

    // Re-reads both grids for the chosen account (none: no rows), every filter and sorting cleared.
    Q_INVOKABLE void barYenileClick();
    void barCariKayitlarClick();
    void barKayitBulClick();
    void barFiltreleClick();
    void barExcelClick();
    void tarihFiltresiUygula();
    void kapat();

    ui::DateEdit *basTarihKutusu() const override { return txtBasTarih; }
    ui::DateEdit *bitTarihKutusu() const override { return txtBitTarih; }
    void tarihFiltreYenile() override { barYenileClick(); }

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void yerlesimKaydet();
    std::shared_ptr<ui::RowSetData> m_hareket, m_toplam;
    bool m_yerlesimKaydedildi = false;
};

extern TfrmCariStokToplam *frmCariStokToplam;

// The menu's "Cari Stok Ekstre": creates the window or brings it to the front.
TfrmCariStokToplam *cariStokToplamAc();

} // namespace accounts
