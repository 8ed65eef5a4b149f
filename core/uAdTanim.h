#pragma once
// The definition lists: a small editor over the rows of one table of names (account types, units, warehouses,
// note types, VAT rates ...). A row picked in the grid is loaded into the boxes; Yeni, Kaydet and Sil go through
// the save protocol; after each save and delete the boxes empty and the list is read again; the read right is
// asked before the editor shows, and Esc closes it. A list gives its table, texts, columns and checks; what it
// writes beyond its name, it writes in its own yaz().

#include "core/saveprotocol.h"

#include <QDialog>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLayout;
class QLineEdit;

namespace ui {
class DataGrid;
struct GridColumn;
class GridView;
class RowSetData;
class TDosMove;
class TextEdit;
} // namespace ui

namespace core {

// The read-only grid of a small list editor (named cxGrid1): 25-pixel rows, no filter box, footer or
// navigator, the wheel moving the focus.
ui::DataGrid *adListesiIzgarasi(QWidget *form);

// A list's table and statements. The insert takes :param0 the name, :param1 the user, :param2 the time; the
// update the same and the ID under updateIdParam; the delete the ID under deleteIdParam.
struct AdTanimSql
{
    QString tablo{};               // TBLSTOKBIRIM
    QString kolon{};               // its name column: BIRIMADI
    QString sorgu{};               // the data module's named query that lists the rows
    void (*sorgulariKaydet)() = nullptr; // registers `sorgu` with the data module
    QString bosAdMesaji{};         // Kaydet with an empty name box
    QString insertSql{};
    QString updateSql{};
    QString updateIdParam{};
    QString deleteSql{};
    QString deleteIdParam{};
    // The rows of other tables that carry a name as text, counted as KAYSAY with the name in kullanimParam: a
    // name in use is not deleted. Empty: names are deleted freely (the rows keep their copy).
    QString kullanimSql{};
    QString kullanimParam{};
};

// Rows of other tables that carry a list's names as text (a card's unit, a document line's warehouse).
struct AdKullanimi
{
    QString tablo;    // the list: TBLSTOKBIRIM
    QString kolon;    // its name column: BIRIMADI
    QString sayimSql; // the rows carrying a name, counted as KAYSAY
    QString param;    // the name's parameter in sayimSql
};

// The in-use check of the delete of list row `id`: the rows carrying the row's stored name (read by its ID,
// never from a box that may hold another text) are counted in the shared transaction; when there are any,
// "!!! DİKKAT !!! İşlem Gören Kayıt Silinemez..." is shown and false comes back. A row already gone passes:
// the delete itself reports it. Throws db::Error.
bool adSilinebilir(TfrmDmDac &dm, const AdKullanimi &kullanim, qint64 id);

// How an editor looks: its caption and size, its bar's name, and whether rows are added and deleted in it
// (without, the bar holds Kaydet and Kapat only and stored rows are edited).
struct AdTanimGorunum
{
    QString baslik;
    QSize boyut{457, 500};
    QString cubukAdi = QStringLiteral("dxBarManager1Bar1");
    bool yeniVeSil = true;
    bool kapanincaSil = true; // WA_DeleteOnClose
};

class TfrmAdTanim : public QDialog
{
    Q_OBJECT
public:
    ~TfrmAdTanim() override;

    QLabel *lblAd = nullptr;
    ui::TextEdit *txtAd = nullptr; // the name box; none in a list that only edits other columns
    QLineEdit *Edit1 = nullptr;    // the ID of the row loaded, empty for a new one
    QLineEdit *EditSelection = nullptr;
    ui::DataGrid *cxGrid1 = nullptr;
    QAction *barYeni = nullptr; // null without yeniVeSil
    QAction *barKaydet = nullptr;
    QAction *barSil = nullptr; // null without yeniVeSil
    QAction *barKapat = nullptr;
    ui::TDosMove *DosMove1 = nullptr;

    const AdTanimSql &sql() const { return m_sql; }

    // The list shows stored names: opened in any way, it first passes the read right.
    int exec() override;
    void setVisible(bool visible) override;

    void barYeniClick();
    void barKaydetClick();
    // The delete right, the list's own refusal (silinebilir), then the name in use (before the question and
    // again under the row's lock: a card saved meanwhile with the name keeps the row).
    void barSilClick();
    // Re-reads the list into the grid. A row the focus lands on meanwhile is not loaded: a refresh is no pick.
    void gridYenile();

protected:
    TfrmAdTanim(AdTanimSql sql, QWidget *owner);

    // The standard editor: the label and the upper-case name box (named `kutuAdi`) side by side over the grid
    // of ID and the name column.
    void kontrolleriKur(const AdTanimGorunum &g, const QString &etiket, const QString &kutuAdi,
                        const QString &izgaraBasligi);
    // Any other: the list's boxes in `panel` (the name box from adKutusuKur), the grid's columns.
    void kontrolleriKur(const AdTanimGorunum &g, QLayout *panel, std::vector<ui::GridColumn> kolonlar);
    // lblAd and txtAd: the label and the upper-case name box of 20 letters named `kutuAdi`.
    void adKutusuKur(const QString &etiket, const QString &kutuAdi);

    // Before the save request: false when the save stops here (having said why). The empty name by default.
    virtual bool kayitOncesi();
    // The list's own checks on the request (fieldChecks, lockedChecks).
    virtual void kayitIstegi(SaveRequest &r) { (void)r; }
    // The writes of the save: the name inserted or updated by default. A new row's ID goes into Edit1.
    virtual void yaz(SaveWriter &w);
    // After the save: when it was done or failed, the boxes empty and the list read again.
    virtual void kayitSonrasi(SaveOutcome o);
    // The list's refusal of a delete, shown by itself (the last warehouse); after the delete right.
    virtual bool silinebilir() { return true; }
    virtual void silmeSonrasi(SaveOutcome o) { (void)o; }
    // A picked row into the boxes: the name by default.
    virtual void satirDoldur(const ui::GridView &v, int row);
    // The boxes emptied: by Yeni (`yeni`) or after a save or delete.
    virtual void kutulariTemizle(bool yeni);
    // The box that takes the focus on the first showing and after Yeni (none: the focus stays).
    virtual QWidget *ilkKutu() const;

    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void satirAl(int viewRow);
    // After a save or a delete: the boxes empty, Sil off, the list read again.
    void sonrakiHazirlik();

    std::shared_ptr<ui::RowSetData> m_rows;

private:
    void kur(const AdTanimGorunum &g, QLayout *panel, std::vector<ui::GridColumn> kolonlar);
    SaveOutcome kaydiSil();

    const AdTanimSql m_sql;
    bool m_gosterildi = false;
};

} // namespace core
