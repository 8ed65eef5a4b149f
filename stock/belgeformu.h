#pragma once

// What the document forms (stock slip, goods and service invoice, the slips) build alike: the line grid and its
// columns, the line buttons, the footer's total boxes, the body's layout, the note box's placeholder, the Escape
// key, the grid's layout kept on close and the opening of a stored document; for the forms over stock lines also
// the currency masks of the line grid, the cards a scan names, reading a text of their own and rounding a card's
// figures.

#include "core/uDmDac.h"
#include "platform/db/rowset.h"

#include <QEvent>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLayout;
class QObject;
class QWidget;

namespace ui {
class AmountEdit;
class DataGrid;
class MemTable;
struct GridColumn;
enum class FindMode;
} // namespace ui

namespace stock {

// Four decimal places, half to even: the quantities and rates a card gives a line.
double dort(double v);

// A text of the form's own, run once on the query transaction: the data module's named queries keep their own texts.
db::RowSet sqlOku(const QString &sql, const core::Params &p);

// The cards a scanned code names (a card's barcode, or the item code of a scale label), each with its valid price
// row; nothing when the read fails, its reason shown.
std::optional<db::RowSet> barkodKartlari(const QString &aranan);

// The sign of currency `index` of the currency box; the first currency's when that one has none.
QString simge(int index);

// The line grid of a document form, named cxGrid1: editable, Enter to the next cell, a footer, the navigator's
// append/insert/delete buttons and a find panel searching in `mod`.
ui::DataGrid *satirGridi(QWidget *form, ui::FindMode mod);

// What a calculated column of the goods and the service invoice shows as empty.
inline const QStringList SifirMetinleri = {QStringLiteral("0,00 ₺"), QStringLiteral("0"), QStringLiteral("0 ₺"),
                                           QStringLiteral("0,00 %")};

// The columns of a line grid, added in order: none sorts or filters, and a calculated one is read-only and
// skipped by the cursor, showing the form's blank texts and mask.
class SatirKolonlari
{
public:
    // `tasinir` false: the user may not move the columns; `bosMetinler`: the texts a calculated column shows as
    // empty; `saltMaske`: a calculated column's mask (empty keeps the column's own).
    explicit SatirKolonlari(bool tasinir, QStringList bosMetinler = {}, QString saltMaske = {});
    ~SatirKolonlari();
    // The column added; the reference holds until the next column is added.
    ui::GridColumn &operator()(const char *alan, const char *baslik, bool gorunur, int genislik);
    // A column made by the form itself, added as it is.
    void ekle(const ui::GridColumn &c);
    void salt(ui::GridColumn &c) const;
    // The columns added, handed over.
    std::vector<ui::GridColumn> al();

private:
    bool m_tasinir;
    QStringList m_bosMetinler;
    QString m_saltMaske;
    std::vector<ui::GridColumn> m_kolonlar;
};

// The "Grid'e Ekle" and "Araya Ekle" of the line buttons: the grid focused, a line appended (or inserted at the
// focused one) with the cursor on `alan`.
void satirEkle(ui::DataGrid &grid, const QString &alan);
void arayaEkle(ui::DataGrid &grid, const QString &alan);

// A box of the footer's totals: its bold label at (satir, sutun), the box right of it.
struct ToplamYeri
{
    QString etiket;
    QWidget *kutu = nullptr;
    int satir = 0;
    int sutun = 0;
};
QGridLayout *toplamIzgarasi(QWidget *form, std::initializer_list<ToplamYeri> yerler);

// Widgets side by side without margins.
QHBoxLayout *yanyana(std::initializer_list<QWidget *> ws);

// A field of a form's header: its label at (satir, sutun), its box (a widget or a layout) right of it.
struct AlanYeri
{
    QString etiket;
    QObject *kutu = nullptr;
    int satir = 0;
    int sutun = 0;
};
void alanlariYerlestir(QGridLayout *ust, QWidget *form, std::initializer_list<AlanYeri> yerler);

// The withholding group of an invoice, hidden: its check box, the ratio 9 / 10 beside it.
struct TevkifatKutulari
{
    QGroupBox *grup = nullptr;
    QCheckBox *secim = nullptr;
    ui::AmountEdit *pay = nullptr;
    QLabel *bolu = nullptr;
    ui::AmountEdit *payda = nullptr;
};
TevkifatKutulari tevkifatGrubu(QWidget *form);

// The body of a document form: the command bar on top, then inside the margins the parts of `ust` (each a layout
// or a widget), the line grid taking the height, and the footer.
void belgeGovdesi(QWidget *form, QWidget *bar, std::initializer_list<QObject *> ust, QWidget *grid, QLayout *alt);

// The footer of an invoice: its two note boxes one over the other, the totals beside them.
QLayout *notluAlt(QWidget *not1, QWidget *not2, QLayout *toplamlar);

// The note box's placeholder: it empties on entering the box and comes back when the box is left empty.
template <class Kutu>
void notYeriOlayi(Kutu *kutu, const QEvent *e, const QString &yer)
{
    if (e->type() == QEvent::FocusIn && kutu->text() == yer)
        kutu->setText(QString());
    else if (e->type() == QEvent::FocusOut && kutu->text().isEmpty())
        kutu->setText(yer);
}

// Escape closes the form; true when the key was that.
bool escKapatir(QWidget *form, QKeyEvent *e);
// On closing, the line grid's layout is written once.
void yerlesimiBirKezKaydet(bool &kaydedildi, ui::DataGrid &grid, const QString &dosya);

// A new document window sized and centred on the main window.
void belgeFormunuYerlestir(QWidget *form, int genislik, int yukseklik);
// Reads a stored document into `form` by `yukle`: a failed read (nothing found, or a database error, which is
// shown) deletes the form and gives false.
bool belgeYuklendi(QWidget *form, const std::function<bool()> &yukle);

// A bold label of the footer's totals.
QLabel *kalinEtiket(QWidget *form, const QString &metin);

// A bold total box of the footer. A read-only one takes no focus; `punto` 0 keeps the form's font size.
ui::AmountEdit *toplamKutusu(QWidget *form, const char *ad, bool salt = true, int punto = 0);

// Puts the sign of currency `index` into the line grid's price and amount columns and sums the amounts in
// its footer; the amount mask, for the form's own total boxes.
QString satirParaMaskeleri(ui::DataGrid &grid, int index);

// What line `satir` takes from the card in row 0 of `kart` (a card with its price row): the period, the item's
// id, codes, name, group and unit, its VAT group and rate. Quantity, price, direction and store are the form's.
void satiraKartAlanlariniYaz(ui::MemTable &satirlar, int satir, const db::RowSet &kart);

} // namespace stock
