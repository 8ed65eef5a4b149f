#pragma once

// What the document forms over stock lines (stock slip, goods invoice) build alike: the footer's total boxes,
// the currency masks of the line grid, the cards a scan names, reading a text of their own and rounding a card's
// figures.

#include "core/uDmDac.h"
#include "platform/db/rowset.h"

#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace ui {
class AmountEdit;
class DataGrid;
class MemTable;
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
