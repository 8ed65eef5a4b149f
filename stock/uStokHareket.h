#pragma once

// "Stok Ekstre": every document line of one item in one currency, oldest first, with the counterparty and
// the cash box or bank account of its document, footer totals and a date filter.

#include "core/uTarihFilter.h"

#include <QDate>
#include <QWidget>

#include <memory>

class QAction;

namespace ui {
class ComboBox;
class DataGrid;
class DateEdit;
class LookupCombo;
class RowSetData;
} // namespace ui

namespace stock {

class TfrmStokHareket : public QWidget, public core::TarihFiltreHedefi
{
    Q_OBJECT
public:
    explicit TfrmStokHareket(QWidget *owner = nullptr);
    ~TfrmStokHareket() override;

    ui::LookupCombo *barStokSec; // the card's ID, or empty
    ui::ComboBox *barParaAdi;    // "TL", "$", "€"
    QAction *barStokListe, *barYenile, *barKayitBul, *barFiltrele, *barExcel, *barKapat;
    ui::DataGrid *grStok;
    ui::DateEdit *txtBasTarih, *txtBitTarih;

    qint64 seciliStokId() const;
    QString seciliDoviz() const; // "TL", "DOLAR", "EURO"
    const std::shared_ptr<ui::RowSetData> &satirlar() const { return m_rows; }

    // The one re-read: drops the date filter and reads the chosen item in the chosen currency.
    Q_INVOKABLE void barYenileClick();
    void barStokListeClick();
    void barFiltreleClick();
    void barKayitBulClick();
    void barExcelClick();
    // Re-reads the item list of "Stok Seç" (cards added or renamed meanwhile).
    void stokListesiniYenile();

    ui::DateEdit *basTarihKutusu() const override { return txtBasTarih; }
    ui::DateEdit *bitTarihKutusu() const override { return txtBitTarih; }
    // "Listele" or "Filtre İptal" of the date dialog: the refresh empties the boxes, and the dates the dialog
    // wrote are taken back once it has closed.
    void tarihFiltreYenile() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::shared_ptr<ui::RowSetData> m_rows;
    QString m_dv = QStringLiteral("TL");
    bool m_diyalogYazdi = false;
    QDate m_diyalogBas, m_diyalogBit;
    bool m_yerlesimKaydedildi = false;
};

extern TfrmStokHareket *frmStokHareket;

// Creates the statement or brings it to the front; with an item, shows that item (currency by its symbol,
// "TL", "$" or "€"; empty keeps the box as it is).
TfrmStokHareket *stokHareketAc(qint64 stokId = 0, const QString &paraSimgesi = {});

} // namespace stock
