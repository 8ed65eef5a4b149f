#pragma once

// The stock slip "STOK FİŞİ": opening (count), entry and exit slips of goods without an invoice. Lines come
// from the item picker, the item column, the barcode box and scale labels; "Kaydet" writes header and lines in
// one transaction through the save protocol, "Sil" removes both, "Yazdır" prints the stored slip.

#include "stock/uStokListeModal.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace db {
class RowSet;
}

namespace report {
class Report;
}

namespace ui {
class AmountEdit;
class ComboBox;
class DataGrid;
class DateEdit;
class MemoEdit;
class MemTable;
class TextEdit;
class TimeEdit;
} // namespace ui

namespace stock {

class TfrmStokFisi : public QWidget, public StokSatirHedefi
{
    Q_OBJECT
public:
    explicit TfrmStokFisi(QWidget *owner = nullptr);
    ~TfrmStokFisi() override;

    ui::TextEdit *txtFaturaKodu, *txtFirmaAdi, *txtFirmaAdresi, *txtFisNo, *txtBarkodOkut;
    ui::DateEdit *txtFisTarihi;
    ui::TimeEdit *txtFisSaati;
    ui::ComboBox *txtParaAdi; // "TL", "$", "€"
    ui::ComboBox *txtDepoAdi; // the warehouses
    ui::MemoEdit *txtIlgiliNot;
    ui::AmountEdit *txtBrutTutar, *txtIskontoTutar, *txtKdvTutar, *txtNetTutar;
    QLineEdit *EditStokFisID, *EditIslemTipi, *EditStokFisHarGC;
    QLabel *lblFirmaAdi, *lblFirmaAdres;
    QGroupBox *cxGroupBox5;
    ui::DataGrid *cxGrid1;
    QAction *barYeni, *barKaydet, *barSil, *barCariSec, *barStokSec, *barGrideEkle, *barArayaEkle, *barSatirSil,
        *barYazdir, *barKayitBul, *barKapat;

    ui::MemTable &stokSatirlari() override { return *m_satirlar; }
    const std::shared_ptr<ui::MemTable> &dxMemStokFisi() const { return m_satirlar; }

    // The kind ("SAF", "SGF", "SCF") with its line direction, caption and the opening slip's labels.
    void turAyarla(const QString &islemTipi);
    // A new slip of that kind as its openers set it: today, now, the default currency, no lines.
    void yeniFis(const QString &islemTipi);
    // A stored slip with its lines, for editing ("Kaydet") or deleting ("Sil"); false when it is gone.
    bool fisiYukle(qint64 fisId, bool silme);

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();
    void barCariSecClick();
    void barStokSecClick();
    void barGrideEkleClick();
    void barArayaEkleClick();
    void barSatirSilClick();
    void barYazdirClick();
    void barKayitBulClick();
    // Enter in the barcode box.
    void barkodOkut();
    // The item chosen in a line's "Stok Adı" cell: the line is filled from the card.
    void satiraStokYaz(int satir, qint64 stokId);

    static std::function<void(report::Report &, QWidget *)> raporGoster;

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    class SatirDinleyici;
    void toplamlariGoster();
    void stokListesiniDoldur();
    void satiraKartYaz(int satir, const db::RowSet &kart, const QString &depo);
    QString turMetni() const;
    std::shared_ptr<ui::MemTable> m_satirlar;
    std::unique_ptr<SatirDinleyici> m_dinleyici;
    bool m_dolduruyor = false;
    bool m_yerlesimKaydedildi = false;
};

// The window of the stored slip opened last for editing or deleting.
extern TfrmStokFisi *frmStokFisi;

// A new slip of the kind, owned by `sahip` (the main window when null), sized 1024 x 600 and shown.
TfrmStokFisi *yeniStokFisi(QWidget *sahip, const QString &islemTipi);
// A stored slip for editing or deleting, made the program-wide frmStokFisi; nullptr when it is gone.
TfrmStokFisi *stokFisiAc(QWidget *sahip, qint64 fisId, bool silme);

} // namespace stock
