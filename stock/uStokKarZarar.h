#pragma once

// Profit and loss per item and currency: the "Genel" tab over all document lines, the "Aylık" tab comparing a
// date range with the all-time averages. Reads only; the figures come from stock/analizsorgu.h.

#include <QWidget>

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

class TfrmStokKarZarar : public QWidget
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
    void barYenileClick();
    void barKayitBulClick();
    void barExcelClick();
    void barYazdirClick();
    void kapat();

    // How the print is shown (the preview; tests export it instead).
    static std::function<void(report::Report &, QWidget *)> raporGoster;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    ui::DataGrid *gosterilenGrid() const;
    void genelOku();
    void araligiOku();
    void yerlesimKaydet();

    std::shared_ptr<ui::RowSetData> m_genel;
    std::shared_ptr<ui::RowSetData> m_ay;
    bool m_aralikListelendi = false;
    bool m_gosterildi = false;
    bool m_yerlesimKaydedildi = false;
};

extern TfrmStokKarZarar *frmStokKarZarar;

// The main menu's "Kar-Zarar Analiz": creates the window or brings it to the front.
TfrmStokKarZarar *stokKarZararAc();

} // namespace stock
