#pragma once

// The bulk price form: loads the rows in force of one currency, narrowed by name and group, into a memory
// table; raises prices, sets discounts, moves validity dates or takes cell edits; writes the rows and columns
// changed since the load in one transaction, or none when one of them was changed or deleted meanwhile.

#include <QWidget>

#include <memory>

class QAction;
class QPushButton;

namespace ui {
class AmountEdit;
class ComboBox;
class DataGrid;
class LookupCombo;
class MemTable;
class TextEdit;
} // namespace ui

namespace stock {

class TfrmStokTopluFiyat : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmStokTopluFiyat(QWidget *owner = nullptr);
    ~TfrmStokTopluFiyat() override;

    ui::ComboBox *txtParaAdi;
    ui::TextEdit *txtStokCinsi;
    ui::LookupCombo *txtStokGrup;
    QPushButton *btnKayitBul;
    ui::AmountEdit *txtAlisFiyatZamOrani, *txtAlisIndirim, *txtSatisFiyatZamOrani, *txtSatisIndirim, *txtGunSayisi;
    QPushButton *btnAlisFiyatZamOrani, *btnAlisIndirim, *btnSatisFiyatZammi, *btnSatisIndirim, *btnGecerlilikSuresi,
        *btnTumuKaydet;
    ui::DataGrid *cxGrid1 = nullptr; // view cxGrid1DBTableView1 over DsMemFiyatGuncelle
    ui::MemTable &IBDSMemData() { return *m_tablo; }

    void btnKayitBulClick();
    void btnAlisFiyatZamOraniClick();
    void btnAlisIndirimClick();
    void btnSatisFiyatZammiClick();
    void btnSatisIndirimClick();
    void btnGecerlilikSuresiClick();
    void btnTumuKaydetClick();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    void islem(int hangi, double deger);
    std::shared_ptr<ui::MemTable> m_tablo;
    bool m_yerlesimKaydedildi = false;
};

extern TfrmStokTopluFiyat *frmStokTopluFiyat;

// The main menu's "Fiyat Güncelleme": creates the form or brings it to the front; the focus goes to the name.
TfrmStokTopluFiyat *stokTopluFiyatAc();

} // namespace stock
