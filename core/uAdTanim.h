#pragma once
// The work shared by the small modal editors of one name list (a table of ID and one name column): pick a row
// into the box, new, save through the save protocol, delete. Each editor builds its own controls and then calls
// baglantilariKur(); what it reads and any check before a delete stay its own.

#include "core/saveprotocol.h"

#include <QDialog>
#include <QString>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;

namespace ui {
class DataGrid;
class RowSetData;
class TDosMove;
class TextEdit;
} // namespace ui

namespace core {

// The read-only grid of a small list editor (named cxGrid1): 25-pixel rows, no filter box, footer or
// navigator, the wheel moving the focus.
ui::DataGrid *adListesiIzgarasi(QWidget *form);

// The list's table and name column, the message for an empty name and its statements (:param0 the name,
// :param1 the user, :param2 the time; the update and the delete take the ID under their own parameter names).
struct AdTanimSql
{
    QString tablo;
    QString kolon;
    QString bosAdMesaji;
    QString insertSql;
    QString updateSql;
    QString updateIdParam;
    QString deleteSql;
    QString deleteIdParam;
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

class TfrmAdTanim : public QDialog
{
    Q_OBJECT
public:
    ~TfrmAdTanim() override;

    QLabel *lblAd = nullptr;
    ui::TextEdit *txtAd = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *EditSelection = nullptr;
    ui::DataGrid *cxGrid1 = nullptr;
    QAction *barYeni = nullptr;
    QAction *barKaydet = nullptr;
    QAction *barSil = nullptr;
    QAction *barKapat = nullptr;
    ui::TDosMove *DosMove1 = nullptr;

    // The list shows stored names: opened in any way, it first passes the read right.
    int exec() override;
    void setVisible(bool visible) override;

    void barYeniClick();
    void barKaydetClick();
    virtual void barSilClick();
    // Re-reads the list into the grid.
    virtual void gridYenile() = 0;

protected:
    TfrmAdTanim(AdTanimSql sql, QWidget *owner);

    // The standard editor: the four commands, the label and the upper-case name box (20, named `kutuAdi`) over
    // the read-only grid of ID and the name column; then baglantilariKur(), the key mover and the scaling.
    void kontrolleriKur(const QString &baslik, const QString &etiket, const QString &kutuAdi,
                        const QString &izgaraBasligi);
    // The commands, the grid's row picking and the wheel watch, once the controls exist.
    void baglantilariKur();
    bool eventFilter(QObject *o, QEvent *e) override;
    void satirAl(int viewRow);
    // After a save or a delete: the box empty, the list read again.
    void sonrakiHazirlik();
    // The delete of the row in Edit1 through the save protocol; clears up unless it was refused or cancelled.
    // With `kullanim` the row's name must be carried by no other row, checked before the question and again
    // under the row's lock (a card saved meanwhile with that name keeps the row).
    SaveOutcome kaydiSil(const AdKullanimi *kullanim = nullptr);

    std::shared_ptr<ui::RowSetData> m_rows;

private:
    const AdTanimSql m_sql;
};

} // namespace core
