#pragma once

// The price rows of one stock card: adds a row, changes the row chosen in the grid, deletes a row that is not
// in force, and shows the net prices while the user types.

#include <QDialog>

#include <memory>

class QAction;
class QLineEdit;

namespace core {
struct SaveRequest;
}

namespace ui {
class AmountEdit;
class ComboBox;
class DataGrid;
class DateEdit;
class RowSetData;
class TextEdit;
} // namespace ui

namespace stock {

class TfrmFiyatEkle : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFiyatEkle(QWidget *owner = nullptr);
    ~TfrmFiyatEkle() override;

    ui::TextEdit *txtStokCinsi, *txtBarKod1;
    QLineEdit *EditStokKayitID, *EditFiyatID;
    ui::ComboBox *txtParaAdi, *txtKayitDurum;
    ui::AmountEdit *txtAlisFiyat, *txtAlisIndirim, *txtNetAlisFiyat, *txtSatisFiyat, *txtSatisIndirim,
        *txtNetSatisFiyat, *txtKarOrani;
    ui::DateEdit *txtGecerlilikSuresi;
    ui::DataGrid *cxGrid1 = nullptr; // view cxGrid1DBTableView1 over DsStokFiyat
    QAction *barYeni, *barKaydet, *barSil, *barKapat;

    // Puts the card into the header and reads its price rows (QryStokFiyat).
    void kartiAc(qint64 stokId, const QString &stokCinsi, const QString &barkod);
    // Re-reads QryStokFiyat for the card on screen.
    void fiyatlariYenile();
    // Loads the grid's focused row into the editors.
    void satiriYukle();
    void barYeniClick();
    void barKaydetClick();
    void barSilClick();

private:
    void netHesapla();
    void dovizGoster();
    qint64 stokId() const;
    qint64 fiyatId() const;
    // The save protocol's request for the row on screen (its card locked and named).
    core::SaveRequest istek();
    std::shared_ptr<ui::RowSetData> m_rows;
};

extern TfrmFiyatEkle *frmFiyatEkle;

} // namespace stock
