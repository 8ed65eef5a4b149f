#pragma once

// Profit and loss per item and currency: the "Genel" tab over all document lines, the "Aylık" tab comparing a
// date range with the all-time averages. Reads only; the figures come from stock/analizsorgu.h.

#include "core/listeformu.h"

#include <functional>
#include <memory>

class QAction;
class QPushButton;
class QTabWidget;

namespace report {
class Report;
}

namespace ui {
class DataGrid;
class DateEdit;
class RowSetData;
} // namespace ui

namespace stock {

class TfrmStokKarZarar : public core::ListeFormu
{
    Q_OBJECT
public:
    explicit TfrmStokKarZarar(QWidget *owner = nullptr);
    ~TfrmStokKarZarar() override;

    QTabWidget *cxPageControl1 = nullptr;
    ui::DataGrid *cxGrid1DBTableView1 = nullptr;
    ui::DataGrid *cxGrid2DBTableView1 = nullptr;
    ui::DateEdit *txtBaslamaTarihi = nullptr;
    ui::DateEdit *txtBitisTarihi = nullptr;
    QPushButton *btnListele = nullptr;
    QAction *barYenile, *barKayitBul, *barExcel, *barYazdir, *barKapat;

    // The rows of the two tabs (QryStokKarZararGnl, QryStokKarZararAy with their calculated fields).
    const std::shared_ptr<ui::RowSetData> &genelVeri() const { return m_genel; }
    const std::shared_ptr<ui::RowSetData> &ayVeri() const { return m_ay; }

    void cxPageControl1Change();
    void btnListeleClick();
    void barYenileClick() override;
    // The shown tab's grid, under the tab's own file name.
    void barExcelClick() override;
    void barYazdirClick();

    // How the print is shown (the preview; tests export it instead).
    static RaporGoster raporGoster;

protected:
    // "Kayıt Bul" and Excel work on the shown tab.
    ui::DataGrid *bulunacakGrid() const override;
    void ilkGosterim() override;

private:
    void genelOku();
    void araligiOku();

    std::shared_ptr<ui::RowSetData> m_genel;
    std::shared_ptr<ui::RowSetData> m_ay;
    bool m_aralikListelendi = false;
};

extern TfrmStokKarZarar *frmStokKarZarar;

// The main menu's "Kar-Zarar Analiz": creates the window or brings it to the front.
TfrmStokKarZarar *stokKarZararAc();

} // namespace stock
