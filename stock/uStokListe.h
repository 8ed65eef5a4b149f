#pragma once

// The stock list: every stock card with its price row and its stock position from all document lines;
// filters by active state, warehouse and price group; opens the card, its price rows, the warehouses and the
// stock statement; prints the list, the price list and three labels; exports the grid to Excel.

#include "stock/stoksorgu.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace report {
class Report;
}

namespace ui {
class DataGrid;
class LookupCombo;
class RowSetData;
} // namespace ui

namespace stock {

class TfrmStokListe : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmStokListe(QWidget *owner = nullptr);
    ~TfrmStokListe() override;

    ui::DataGrid *cxGrid1 = nullptr; // view cxGrid1DBTableView1 over DsStokList
    QCheckBox *barAktifPasif = nullptr;
    QRadioButton *rbToptanFiyat = nullptr, *rbPerakendeFiyat = nullptr; // barStokFiyatGrup
    ui::LookupCombo *barDepoAdi = nullptr;
    QLineEdit *EditSil = nullptr;
    QAction *barYeni, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barFiyatEkle, *barStokEkstre, *barDepoTanim,
        *barYazdir, *barKapat;
    QAction *barStokListeYaz, *barStokFiyatList, *barRafEtiketYaz, *barA4BarkodBas, *barEtiketeBarkod,
        *barEtiketeBarkodHizli, *barExcel;
    QMenu *menuRaporlar = nullptr;

    // The caption of the price group chosen last; empty until the choice first changes.
    QString RadioAdi;

    // The list query as the last filter built it, with its parameters.
    StokListeTuru listeTuru() const { return m_tur; }
    // ID of the focused row; 0 on an empty list.
    qint64 odakliStokId() const;
    void stokaOdaklan(qint64 stokId);

    void barYenileClick();
    void barAktifPasifChange();
    void barDepoAdiChange();
    void barStokFiyatGrupPropertiesChange();
    void barYeniClick();
    void barDuzenleClick();
    void barSilClick();
    void barKayitBulClick();
    void barFiyatEkleClick();
    void barDepoTanimClick();
    void barStokEkstreClick();
    void barStokListeYazClick();
    void barStokFiyatListClick();
    void barRafEtiketYazClick();
    void barA4BarkodBasClick();
    void barEtiketeBarkodClick();
    void barEtiketeBarkodHizliClick();
    void barExcelClick();
    // Re-reads only these cards' rows; false when they cannot be put in place (the caller re-reads all).
    bool kartlariYenile(const QList<qint64> &kartlar);

    // The prints' preview; tests put a PDF export in its place.
    static std::function<void(report::Report &, QWidget *)> raporGoster;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Re-reads the warehouse box, keeping its choice while the warehouse is still there.
    void depolariOku();
    void listeyiAc(StokListeTuru tur);
    core::Params parametreler() const;
    void listeYazdir(const QString &bilesen, const QString &veri, const QString &sablon);
    void etiketYazdir(const QString &bilesen, const QString &veri, const QString &sablon);
    void yerlesimKaydet();
    std::shared_ptr<ui::RowSetData> m_rows;
    StokListeTuru m_tur = StokListeTuru::Tumu;
    QString m_depo;
    bool m_gosterildi = false;
    bool m_yerlesimKaydedildi = false;
};

extern TfrmStokListe *frmStokListe;

// The main menu's "Stok Listesi": creates the list or brings it to the front.
TfrmStokListe *stokListeAc();

} // namespace stock
