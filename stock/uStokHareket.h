#pragma once

// "Stok Ekstre": every document line of one item in one currency, oldest first, with the counterparty and
// the cash box or bank account of its document, footer totals and a date filter.

#include "core/listeformu.h"

#include <QDate>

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

class TfrmStokHareket : public core::TarihliListeFormu
{
    Q_OBJECT
public:
    explicit TfrmStokHareket(QWidget *owner = nullptr);
    ~TfrmStokHareket() override;

    ui::LookupCombo *barStokSec; // the card's ID, or empty
    ui::ComboBox *barParaAdi;    // "TL", "$", "€"
    QAction *barStokListe, *barYenile, *barKayitBul, *barFiltrele, *barExcel, *barKapat;
    ui::DataGrid *grStok;

    qint64 seciliStokId() const;
    QString seciliDoviz() const; // "TL", "DOLAR", "EURO"
    const std::shared_ptr<ui::RowSetData> &satirlar() const { return m_rows; }

    // The one re-read: drops the date filter and reads the chosen item in the chosen currency.
    Q_INVOKABLE void barYenileClick() override;
    void barStokListeClick();
    // Re-reads the item list of "Stok Seç" (cards added or renamed meanwhile).
    void stokListesiniYenile();

    // "Listele" or "Filtre İptal" of the date dialog: the refresh empties the boxes, and the dates the dialog
    // wrote are taken back once it has closed.
    void tarihFiltreYenile() override;
    // After the dialog: closed without "Listele" or "Filtre İptal", the statement stays as it was.
    void tarihFiltresiUygula() override;

protected:
    // F12: the item chooser.
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::shared_ptr<ui::RowSetData> m_rows;
    QString m_dv = QStringLiteral("TL");
    bool m_diyalogYazdi = false;
    QDate m_diyalogBas, m_diyalogBit;
};

extern TfrmStokHareket *frmStokHareket;

// Creates the statement or brings it to the front; with an item, shows that item (currency by its symbol,
// "TL", "$" or "€"; empty keeps the box as it is).
TfrmStokHareket *stokHareketAc(qint64 stokId = 0, const QString &paraSimgesi = {});

} // namespace stock
