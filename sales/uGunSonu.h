#pragma once

// "GÜN SONU": the retail slips of a date range summed per day, warehouse, item and price (sales, returns, cost
// and profit), with the net sales amount, the total slip discount and the net amount left on its bar; the
// day-end print of the range's first day and the grid to Excel. Reads only; the figures come from
// sales/gunsonu.h.

#include "core/listeformu.h"
#include "platform/decimal/decimal.h"

#include <memory>

class QAction;
class QMenu;

namespace ui {
class AmountEdit;
class DataGrid;
class RowSetData;
} // namespace ui

namespace sales {

class TfrmGunSonu : public core::TarihliListeFormu
{
    Q_OBJECT
public:
    explicit TfrmGunSonu(QWidget *owner = nullptr);
    ~TfrmGunSonu() override;

    ui::DataGrid *cxGrid1DBTableView1 = nullptr;
    ui::AmountEdit *barNetSatisTutari = nullptr; // "Satış Tutarı"
    ui::AmountEdit *barIndirim = nullptr;        // "Toplam İndirim"
    ui::AmountEdit *barNetKalan = nullptr;       // "Net Kalan"
    ui::AmountEdit *txtNetKalan = nullptr;       // hidden: what the print's "NetKalan" shows
    QAction *barYenile, *barKayitBul, *barFiltrele, *barExcel, *barGunSonuYazdir, *barKapat;
    QMenu *popupMenu = nullptr;

    const std::shared_ptr<ui::RowSetData> &satirlar() const { return m_satirlar; }
    // "Satış Tutarı", "Toplam İndirim" and "Net Kalan" as exact values.
    decimal::Decimal satisTutari() const { return m_satisTutari; }
    decimal::Decimal toplamIndirim() const { return m_indirim; }
    decimal::Decimal netKalan() const { return m_satisTutari - m_indirim; }

    // Reads the rows and the discount of the range again (reconnecting first when the connection is closed).
    void barYenileClick() override;
    // The range of the date boxes: both dates read the rows of those days, both empty every date, one alone
    // changes nothing.
    void tarihFiltresiUygula() override;
    // The day-end print of the range's first day, "NetKalan" the whole range's figure from the bar.
    void barGunSonuYazdirClick();

    // How the print is shown (the preview; tests export it instead).
    static RaporGoster raporGoster;

protected:
    void ilkGosterim() override;

private:
    void oku();
    // "Satış Tutarı" from the footer's sums, then "Net Kalan".
    void rakamlariGoster();

    std::shared_ptr<ui::RowSetData> m_satirlar;
    decimal::Decimal m_satisTutari, m_indirim;
    // The print's rows as last read: a range without both dates prints them again.
    struct Rapor;
    std::unique_ptr<Rapor> m_rapor;
};

extern TfrmGunSonu *frmGunSonu;

// The menu's "Gün Sonu": creates the window or brings it to the front.
TfrmGunSonu *gunSonuAc();

} // namespace sales
