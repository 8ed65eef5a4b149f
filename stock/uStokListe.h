#pragma once

// The stock list: every stock card with its price row and its stock position from all document lines;
// filters by active state, warehouse and price group; opens the card, its price rows, the warehouses and the
// stock statement; prints the list, the price list and three labels; exports the grid to Excel.

#include "core/listeformu.h"
#include "stock/stoksorgu.h"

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

class TfrmStokListe : public core::ListeFormu
{
    Q_OBJECT
public:
    explicit TfrmStokListe(QWidget *owner = nullptr);
    ~TfrmStokListe() override;

    ui::DataGrid *cxGrid1 = nullptr; // view cxGrid1DBTableView1 over DsStokList
    QCheckBox *barAktifPasif = nullptr;
    QRadioButton *rbToptanFiyat = nullptr, *rbPerakendeFiyat = nullptr; // barStokFiyatGrup
    ui::LookupCombo *barDepoAdi = nullptr;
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

    void barYenileClick() override;
    void barAktifPasifChange();
    void barDepoAdiChange();
    void barStokFiyatGrupPropertiesChange();
    void barYeniClick();
    // The focused card for editing, or for deleting through Sil.
    void barDuzenleClick() override;
    void barFiyatEkleClick();
    void barDepoTanimClick();
    void barStokEkstreClick();
    void barStokListeYazClick();
    void barStokFiyatListClick();
    void barRafEtiketYazClick();
    void barA4BarkodBasClick();
    void barEtiketeBarkodClick();
    void barEtiketeBarkodHizliClick();
    // Re-reads only these cards' rows; false when they cannot be put in place (the caller re-reads all).
    bool kartlariYenile(const QList<qint64> &kartlar);

    // The prints' preview; tests put a PDF export in its place.
    static RaporGoster raporGoster;

protected:
    // Every opening starts unfiltered, as its controls do.
    void ilkGosterim() override;

private:
    // Re-reads the warehouse box, keeping its choice while the warehouse is still there.
    void depolariOku();
    void listeyiAc(StokListeTuru tur);
    core::Params parametreler() const;
    void listeYazdir(const QString &bilesen, const QString &veri, const QString &sablon);
    void etiketYazdir(const QString &bilesen, const QString &veri, const QString &sablon);
    // Where each card's run of rows starts in the list and how many rows it has, made by one pass over the
    // list and dropped when rows come or go (KartYerleri); a save's cards are found through it.
    class KartYerleri;
    bool kartYerleriniKur();
    std::shared_ptr<ui::RowSetData> m_rows;
    std::unique_ptr<KartYerleri> m_kartYerleri;
    StokListeTuru m_tur = StokListeTuru::Tumu;
    QString m_depo;
};

extern TfrmStokListe *frmStokListe;

// The main menu's "Stok Listesi": creates the list or brings it to the front.
TfrmStokListe *stokListeAc();

} // namespace stock
