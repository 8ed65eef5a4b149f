#pragma once

// The monthly document totals: per kind of goods invoice and retail slip and per currency the total of each
// calendar month, of all months and the number of documents, with a bar chart of the month columns below.

#include "core/listeformu.h"

#include <memory>

class QAction;

class QChart;
class QChartView;
class QBarSeries;

namespace db {
class RowSet;
}

namespace ui {
class DataGrid;
class RowSetData;
} // namespace ui

namespace stock {

// Fills the chart with one bar series "AylikSatis": for every row, in order, twelve bars (the month columns),
// each labelled with its column name and showing its value. Replaces what the chart held.
void aylikGrafikDoldur(QChart &chart, const db::RowSet &rows);

class TfrmFaturaAyDrm : public core::ListeFormu
{
    Q_OBJECT
public:
    explicit TfrmFaturaAyDrm(QWidget *owner = nullptr);
    ~TfrmFaturaAyDrm() override;

    ui::DataGrid *cxGrid1DBTableView1 = nullptr;
    QChartView *DBChart1 = nullptr;
    QAction *barYenile, *barExcel, *barKapat;

    const std::shared_ptr<ui::RowSetData> &veri() const { return m_veri; }
    QBarSeries *seri() const;

    void barYenileClick() override;

protected:
    // Each showing reads the totals again.
    void showEvent(QShowEvent *e) override;

private:
    std::shared_ptr<ui::RowSetData> m_veri;
};

extern TfrmFaturaAyDrm *frmFaturaAyDrm;

// The main menu's "Fiş Aylık Toplamlar": creates the window or brings it to the front.
TfrmFaturaAyDrm *faturaAyDrmAc();

} // namespace stock
