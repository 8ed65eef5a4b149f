#pragma once

// "Hareket Listesi": every movement of the four ledgers, one ledger per page (accounts, cash boxes, bank
// accounts, document lines), read-only, with a date filter per page and the Excel export of the page shown.

#include "core/listeformu.h"
#include "platform/db/rowset.h"

#include <QSet>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QAction;
class QTabWidget;

namespace ui {
class DataGrid;
class DateEdit;
class RowSetData;
} // namespace ui

namespace accounts {

class TfrmHareketListesi : public core::TarihliListeFormu
{
    Q_OBJECT
public:
    enum Sayfa { SayfaCari = 0, SayfaKasa = 1, SayfaHesap = 2, SayfaStok = 3 };

    explicit TfrmHareketListesi(QWidget *owner = nullptr);
    ~TfrmHareketListesi() override;

    QTabWidget *cxPageControl1;
    ui::DataGrid *grCariDBTableView1, *grKasaDBTableView1, *grHesapDBTableView1, *grStokDBTableView1;
    QAction *barYenile, *barKayitBul, *barFiltrele, *barExcel, *barKapat;

    ui::DataGrid *grid(int sayfa) const;
    ui::DataGrid *aktifGrid() const;

    // Re-reads the page shown only; the others are read when they are shown.
    Q_INVOKABLE void barYenileClick() override;
    // A page not read yet, or written by a save since it was read: read again when it is shown.
    bool sayfaEski(int sayfa) const { return sayfa >= 0 && sayfa < 4 && m_eski[std::size_t(sayfa)]; }
    // The page shown's find panel; the other pages' are hidden.
    void barKayitBulClick() override;
    void barExcelClick() override;
    // The date filter from txtBasTarih..txtBitTarih on the page shown.
    void tarihFiltresiUygula() override;

protected:
    void ilkGosterim() override;

private:
    void cxPageControl1Change();
    void sayfaOku(int sayfa);
    // A save wrote a table page `sayfa` shows: the page shown is read again, a hidden one when it is shown.
    void sayfaYazildi(int sayfa);
    // The account page's rows of the accounts a save named, read again and put in place; false when it cannot
    // (no account named, the page not read or not shown, too many rows to move): the page is then read whole.
    bool cariKartlariniOku(const QList<core::CardRef> &kartlar);
    // The ledger rows a save wrote, on a ledger page: the page shown reads those rows again by their id and puts
    // them in place, a hidden one goes stale; false when it cannot (too many rows, rows not named, the page not
    // read): the page is then refreshed by card or read whole.
    bool satirlariUygula(int sayfa, const core::RowsWritten &yazilan);
    // Puts `yeni` (rows of page `sayfa`'s query read again) in place of the page's rows at `eskiler`: a row
    // keeping its place changes in place, the others leave and come in at their place in the page's order.
    // The focused row stays focused.
    void yerineKoy(int sayfa, std::vector<int> eskiler, QVector<QVector<db::Value>> yeni);
    std::array<std::shared_ptr<ui::RowSetData>, 4> m_veri;
    std::array<bool, 4> m_eski{true, true, true, true};
    // The columns each ledger page reads (its grid's and its keys); empty for the document lines' page.
    std::array<QSet<QString>, 4> m_kolonlar;
};

extern TfrmHareketListesi *frmHareketListesi;

// A ledger page's rows, read in no order, in the page's order: date (no date first), then ID. The same rows as
// its query with that ORDER BY, without the engine sorting whole rows (it writes wide rows out to its temporary
// files to sort them; sorting their keys here costs a small part of that).
db::RowSet tarihSirasiyla(db::RowSet rows);

// The stock page's columns and footer; `cariStok` gives the account stock totals' upper grid (no title first,
// its own hidden columns and footer masks).
void stokHareketKolonlari(ui::DataGrid &g, bool cariStok);

// The menu's "Cari Hareketler", "Kasa Hareketleri", "Hesap Hareketleri", "Stok Hareket": creates the list or
// brings it to the front, on that page.
TfrmHareketListesi *hareketListesiAc(int sayfa);

} // namespace accounts
