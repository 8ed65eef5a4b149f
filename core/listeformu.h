#pragma once

// What every list and statement window does the same way, once: its grids' layout files (restored at
// creation, saved once when it closes), Esc and "Kapat", the find panel, the Excel and print hooks, the
// refresh registration with the save protocol (whole or per card), the date-range filter, opening as a child
// of the main window, and the openers its own buttons run for the focused row. A list keeps its own layout,
// queries and actions.

#include "core/formutils.h"
#include "core/okumayetkisi.h"
#include "core/saveprotocol.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uTarihFilter.h"

#include "platform/db/value.h"
#include "platform/decimal/decimal.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <QKeySequence>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QToolBar;

namespace db {
class Error;
class Query;
class RowSet;
class Transaction;
class Value;
} // namespace db

namespace report {
class Report;
}

namespace ui {
class DataGrid;
class DateEdit;
class RowSetData;
} // namespace ui

namespace core {

// What a save took out of a running statement and put into it: the rows as they stood and as they stand now,
// each with its exact signed amount (what the row adds to the balance).
struct EkstreFarki
{
    QString doviz;
    std::vector<QVector<db::Value>> cikan, giren;
    std::vector<decimal::Decimal> cikanTutar, girenTutar;
};

// A running statement of one card and currency of a ledger, as it follows the rows a save wrote. Its rows are
// in (TARIH, ID) order and carry ID, TARIH and the exact running total TAM_BAKIYE.
struct EkstreSatirlari
{
    QString tablo; // the ledger: TBLCARIHAR, TBLKASAHAR, TBLBNKHESAPHAR
    std::function<qint64()> kartId;
    std::function<QString()> doviz;
    std::shared_ptr<ui::RowSetData> satirlar;
    // The rows after (tarih, id) in that order, their balances carried on from the exact total `devir`.
    std::function<db::RowSet(const QDate &tarih, qint64 id, const db::Value &devir)> sonrakiler;
    // One row by its ID as the statement reads it, its balances as for a statement of that row alone (its
    // exact total is its own amount); no row when it is not on this card and currency. With it and the two
    // balance columns (before and after the row, in cents), a change before the last row is made in place:
    // the row put, taken out or replaced and the later balances moved by the exact difference.
    std::function<db::RowSet(qint64 id)> satir;
    QString oncekiBakiye, sonrakiBakiye;
    // The columns the totals sum (BORC, ALACAK): a row changed in place with these, its date and its signed
    // amount as they were changes no total, and they are not read again.
    QStringList tutarKolonlari;
    // The totals per currency follow the rows that left and came; false (or none given): they are read again.
    std::function<bool(const EkstreFarki &)> toplamlar;
    // After the rows were applied (`satirlarDegisti`) or another currency of the card was written: the
    // statement's totals (read again when `toplamlariOku`), footer and focus, as after its full re-read.
    std::function<void(bool satirlarDegisti, bool toplamlariOku)> sonra;
};

enum class EkstreUygulamasi {
    Degismedi,     // the save wrote no row of this card and currency
    Eklendi,       // rows dated at or after the last one were appended
    Yerinde,       // the changed rows were put, taken out or replaced, the later balances moved
    YenidenOkundu, // the rows from the earliest changed date on were read again
    Olmadi,        // the statement cannot apply them (no rows kept, no exact total): read it whole
};

// Applies the save's rows to the statement: rows that come after its last row in (TARIH, ID) order are
// appended with the balance carried on; other changes (an edit, a delete, a row dated earlier, a row moved to
// or from this card or currency) are made in place when the statement can read single rows; else, and when a
// changed row is not where the statement holds it, it re-reads from the earliest date concerned, the rows
// before it kept and the balance carried on from the last of them.
EkstreUygulamasi ekstreyeUygula(const EkstreSatirlari &e, const RowsWritten &yazilan);

// The exact amounts of a statement row's two sides (`arti` adds to the balance, `eksi` takes from it) from its
// exact signed amount, when one side is empty (zero or NULL); false when both hold an amount.
bool ekstreTaraflari(const QVector<db::Value> &satir, int artiKolon, int eksiKolon, const decimal::Decimal &tutar,
                     decimal::Decimal *arti, decimal::Decimal *eksi);

// A statement's totals per currency (one row per currency with DOVIZ, the shown sums of the two sides truncated
// to three decimals, the balance truncated to cents and its state "Artı" / "Eksi", and beside them the exact
// sums TAM_GIRIS, TAM_CIKIS and the rows' count ADET) moved by the rows a save took out and put in. `arti` and
// `eksi` name the sides in the statement's rows (`ekstre`), `bos` the amount columns the totals sum too, which
// must then be empty in those rows. False, nothing changed, when it cannot: a currency without a row yet, or
// left without rows, a row with both sides or one of `bos` filled.
struct EkstreToplamKolonlari
{
    QString giris, cikis, kalan, durum;
};
bool ekstreToplaminaUygula(ui::RowSetData &toplamlar, const db::RowSet &ekstre, const EkstreFarki &f,
                           const EkstreToplamKolonlari &kolonlar, const QString &arti, const QString &eksi,
                           const QStringList &bos = {});

// The cards whose rows of `tablo` (a ledger) a save wrote, where they stood before and after.
QList<qint64> yazilanKartlar(const RowsWritten &yazilan, const QString &tablo);
// A list of rows per card in ascending `idKolon` order: puts what `oku` returns for each card in place of that
// card's run of rows (or where it belongs). False when the rows cannot be placed (not read yet, other columns).
bool kartSatirlariniYenile(ui::RowSetData &veri, const QString &idKolon, const QList<qint64> &kartlar,
                           const std::function<db::RowSet(qint64)> &oku);

// A long statement read in parts while its window stays in use. Its reads run in a read-only snapshot
// transaction of their own on the data module's connection, so that a save on the shared transaction neither
// waits for them nor ends them, and every part agrees with the first rows. The first rows are read at once;
// the rest a part at a time from the event loop, put in before the rows already shown at the end (the
// newest, read first) or after them, the focus and the rows on screen kept where they are. Whatever needs
// every row reads the rest at once through the rows' tumunuOku() (the grid does before sorting, filter, find,
// sums, export and print).
class ParcaliOkuma : public QObject
{
    Q_OBJECT
public:
    ParcaliOkuma(ui::DataGrid &grid, std::shared_ptr<ui::RowSetData> veri, QObject *parent);
    ~ParcaliOkuma() override;

    // Ends any read under way and starts a fresh snapshot for the reads that follow.
    void hazirla();
    // A whole read of the named query in the snapshot (hazirla first).
    db::RowSet oku(const QString &sorgu, const Params &p);
    // Reads the named query into the rows: its first `ilk` rows now (they take the place of the rows when
    // `kuyruk` is 0), the rest in parts. With `kuyruk` the rows already hold the last `kuyruk` rows of the same
    // result: the rows arriving go in before them, and those the query gives again replace them.
    void baslat(const QString &sorgu, const Params &p, int ilk, int kuyruk = 0);
    // Reads what is left now.
    void tumunuOku();
    // Ends the read (what was read stays) and its transaction.
    void durdur();
    bool suruyor() const;

    // Keeps the focused row (after the statement placed its focus on the first rows); odakYerinde(): the
    // focus is still on it, the user has not moved it while the rows arrived.
    void odagiAnimsa();
    bool odakYerinde() const;

    // What the first part of a statement read oldest first takes: enough rows to fill the window.
    int ilkSatir = 200;
    // Rows a part takes at most, and the time a part may take before it hands the event loop back.
    int parcaSatiri = 16384;
    int parcaSuresiMs = 50;
    // After the last row arrived (not after durdur).
    std::function<void()> bitti;

private:
    bool parcaOku(int enCok, bool sureyle);
    void koy(QVector<QVector<db::Value>> satirlar);
    void bitir();
    void hata(const std::exception &e);

    QPointer<ui::DataGrid> m_grid;
    std::shared_ptr<ui::RowSetData> m_veri;
    std::unique_ptr<db::Transaction> m_tr;
    std::unique_ptr<db::Query> m_q;
    QTimer m_zaman;
    int m_yer = 0;          // where the next row goes
    int m_kuyruk = 0;       // rows at the end the query will give again
    db::Value m_kuyrukId;   // the ID of the first of them
    bool m_kuyrukta = false;
    QVector<QVector<db::Value>> m_yeniKuyruk;
    int m_odak = -1;
};

class ListeFormu : public QWidget
{
    Q_OBJECT
public:
    ~ListeFormu() override;

    // The list's grid: the one the find panel, Excel and the focused row's id work on.
    ui::DataGrid *anaGrid() const { return m_anaGrid; }

    // The one re-read of the list's rows; what the save protocol's refresh runs.
    virtual void barYenileClick() = 0;
    // Opens the record behind the focused row for editing, or for deleting while EditSil holds "1".
    virtual void barDuzenleClick() {}
    // "Sil": barDuzenleClick with EditSil set to "1" (the list must have made EditSil).
    void barSilClick();
    // "Kayıt Bul": hides the find panel of the searched grid when shown, else shows and focuses it.
    virtual void barKayitBulClick();
    // "Excel": the searched grid to the desktop under the list's Excel name, or through the save dialog when
    // the list gave none.
    virtual void barExcelClick();
    // Closes the list: its tab when it is a child of the main window, else its window.
    void kapat();
    // Brings the list to the front: its tab, or its own window.
    void oneGetir();

    // The ID of the focused row of the main grid (or of `kolon`); 0 without one.
    qint64 odakliId(const QString &kolon = QStringLiteral("ID")) const;
    // Focuses the row whose `kolon` holds `id`; false when no row does.
    bool idyeOdaklan(qint64 id, const QString &kolon = QStringLiteral("ID"));

    // An item of a bar button's drop-down ("Yeni İşlem"): its action's name, caption and key; "-" a separator.
    struct MenuOgesi
    {
        const char *ad;
        const char *baslik;
        QKeySequence kisayol = {};
    };

    // The print hook every list keeps: shows the report (a preview; tests write it to a file).
    using RaporGoster = std::function<void(report::Report &, QWidget *)>;
    static void onizle(report::Report &r, QWidget *parent);

    // The openers of the lists' buttons, registered per list by its form name (frmKasaListe): each runs with
    // the list and the focused row's id, behind the read right unless registered as showing no records.
    using Acici = std::function<void(ListeFormu &liste, qint64 id)>;
    static void aciciKaydet(const QString &liste, const QString &ad, Acici acici, bool kayitGosterir = true);
    static bool aciciVar(const QString &liste, const QString &ad);
    // A list's own opener type (taking `L &`) as the base keeps it; an empty one stays empty.
    template <class L>
    static Acici aciciOlarak(std::function<void(L &, qint64)> acici)
    {
        if (!acici)
            return {};
        return [acici = std::move(acici)](ListeFormu &l, qint64 id) { acici(static_cast<L &>(l), id); };
    }
    // Runs this list's opener `ad` for the focused row; false when there is none or the right refuses it.
    bool aciciCalistir(const QString &ad);
    bool aciciCalistir(const QString &ad, qint64 id);

    // A single-instance list: brought to the front when open, else created as a child of the main window
    // (or as a window of its own without the shell).
    template <class T>
    static T *ac(T *acik)
    {
        if (acik) {
            acik->oneGetir();
            return acik;
        }
        return CocukYaDaPencere<T>();
    }

protected:
    // `ad` is the form name (frmKasaListe), `baslik` the window title. The list frees itself on close.
    ListeFormu(QWidget *owner, const QString &ad, const QString &baslik);

    // A read-only list grid as the lists show them: 28-pixel rows, navigator "[RecordIndex] / [RecordCount]",
    // footer, find panel "BUL..." filtering after 500 ms. The first grid made is the main grid.
    ui::DataGrid *listeGridi(const QString &ad);
    // Makes `grid` the main grid.
    void anaGridSec(ui::DataGrid *grid) { m_anaGrid = grid; }
    // The grid "Kayıt Bul" and Excel work on; the main grid unless the list shows several (pages).
    virtual ui::DataGrid *bulunacakGrid() const { return m_anaGrid; }

    // Restores the grid's layout from its file (in the grid-layout folder) now, after its columns are set, and
    // saves it there once when the list closes. `filtreVeSiralamaTemizle` as GridAyarYukle takes it.
    void yerlesimBagla(ui::DataGrid &grid, const QString &dosya, bool filtreVeSiralamaTemizle = true);
    // Saves every bound layout, once; closing and destroying the list call it.
    void yerlesimKaydet();

    // The desktop file name Excel writes ("Kasa Liste"); empty: the save dialog.
    void excelAdiVer(const QString &ad) { m_excelAdi = ad; }

    // Registers the list with the save protocol: a save writing one of `tablolar` re-reads it through
    // barYenileClick, when `hazir` (empty: always) says it has something to show; `kartYenile` re-reads only
    // the cards written when it can.
    void yenilemeyeKaydol(const QStringList &tablolar, std::function<bool()> hazir = {},
                          ListRefresh::CardRefresh kartYenile = {});
    // The same with `yenile` as the save protocol's re-read, for a list whose refresh after a save reads more
    // than its "Yenile" does.
    void yenilemeyeKaydol(std::function<void()> yenile, const QStringList &tablolar, std::function<bool()> hazir = {},
                          ListRefresh::CardRefresh kartYenile = {});
    // A statement of one card of `kartTablosu` (an account, a box ...): ready while a card is chosen,
    // re-read when a save writes one of `tablolar` or that card, skipped for other cards of its table.
    void karttaYenilemeyeKaydol(const QStringList &tablolar, const QString &kartTablosu,
                                std::function<qint64()> kartId);
    // A list of rows per card of `kartTablosu` (a box, an account ...) summing the ledger `defter`: re-read by card
    // through `kartlariYenile` (false: it could not), for the cards a save named or, when it names the ledger's
    // rows, the cards those rows stood on before and after (a row moved between cards changes both).
    void kartlarlaYenilemeyeKaydol(const QStringList &tablolar, const QString &kartTablosu, const QString &defter,
                                   std::function<bool(const QList<qint64> &)> kartlariYenile);
    // The same for a running statement that applies a save's rows (ekstreyeUygula) when the save names them,
    // and is re-read by card or whole otherwise.
    void ekstreYenilemeyeKaydol(const QString &kartTablosu, EkstreSatirlari ekstre);

    // The drop-down of the bar button `dugme` on `bar`, opening on a click, named `ad`: an action per item named
    // as the item, running `calistir` with that name; an item's key works from every box of the list.
    QMenu *acilirMenu(QToolBar *bar, QAction *dugme, const QString &ad, std::span<const MenuOgesi> ogeler,
                      std::function<void(const QString &)> calistir);

    // The hidden "EditSil" box of a list that deletes through its edit form.
    void silmeKutusuYap();
    bool silmeIcin() const;

    // The list's print: the read right, the report component `bilesen` with the template `sablon`
    // (`bilesen` + ".fr3" when empty) loaded and nothing else bound, `bagla` binding its data sets, then
    // `goster`. A database error is shown as a warning. False when nothing was shown.
    bool raporYazdir(const QString &bilesen, const std::function<void(report::Report &)> &bagla,
                     const RaporGoster &goster, const QString &sablon = {});

    // Connects the list's bar buttons that are named as the base's commands (barYenile, barDuzenle, barSil,
    // barKayitBul, barExcel, barKapat; a statement's barFiltrele) to them; call it once the bar is made.
    virtual void komutlariBagla();
    // The form's own action of that name (a bar button), else nullptr.
    QAction *eylem(const QString &ad) const;

    // Runs once, the first time the list is shown (its first read, the find panel ...).
    virtual void ilkGosterim() {}
    // Whether the list has been shown (its first read done).
    bool gosterildi() const { return m_gosterildi; }

    // A database error as the lists show it ("Hata", a warning).
    static void hataGoster(const db::Error &e);

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // Esc closes the list.
    void keyPressEvent(QKeyEvent *e) override;

public:
    QLineEdit *EditSil = nullptr;

private:
    GridYerlesimleri m_yerlesimler;
    ui::DataGrid *m_anaGrid = nullptr;
    QString m_excelAdi;
    bool m_gosterildi = false;
};

// A statement with a date range: the hidden boxes txtBasTarih and txtBitTarih that the date dialog
// ("Tarih Aralığı Belirle") fills, found by the form name. After the dialog the statement applies the range.
class TarihliListeFormu : public ListeFormu, public TarihFiltreHedefi
{
    Q_OBJECT
public:
    ~TarihliListeFormu() override;

    ui::DateEdit *txtBasTarih = nullptr;
    ui::DateEdit *txtBitTarih = nullptr;

    ui::DateEdit *basTarihKutusu() const override { return txtBasTarih; }
    ui::DateEdit *bitTarihKutusu() const override { return txtBitTarih; }
    // For the statements whose refresh the dialog runs: their re-read.
    void tarihFiltreYenile() override { barYenileClick(); }

    // "Filtrele": the date dialog, then the range applied.
    void barFiltreleClick();
    // Applies the two boxes to the statement's grid (and what the statement shows beside it).
    virtual void tarihFiltresiUygula() = 0;

protected:
    TarihliListeFormu(QWidget *owner, const QString &ad, const QString &baslik);

    // The range of the boxes on `grid`'s rows through tarihAraligiFiltrele: both boxes empty switch the filter
    // off (Yok), one empty leaves it as it is (Eksik), both filled keep the rows from the first day to the last
    // (Var), replacing any other filter.
    enum class Aralik { Yok, Eksik, Var };
    Aralik tarihAraligiUygula(ui::DataGrid &grid);
    void komutlariBagla() override;
};

} // namespace core
