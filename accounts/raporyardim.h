#pragma once

// What the movement list, the account stock totals and the balance totals share: their read-only grids, the
// columns with a display mask, the narrow closing column and the footer items, and reading a named query.

#include "core/uDmDac.h"
#include "platform/ui/grid/gridview.h"

#include <vector>

class QWidget;

namespace ui {
class DataGrid;
} // namespace ui

namespace accounts {

// A read-only list grid: rows 28 high, headers 23, indicator, navigator "[RecordIndex] / [RecordCount]",
// filter buttons, footer, and the filtering find panel "BUL..." (500 ms, Turkish upper case).
ui::DataGrid *listeIzgarasi(QWidget *parent, const char *ad);
// A column with its display mask, aligned to the right.
ui::GridColumn maskeliKolon(const char *alan, const char *baslik, const char *maske, bool gorunur = true,
                            int genislik = 100);
// The narrow empty column every list grid ends with.
ui::GridColumn bosKolon();
ui::SummaryItem toplamOgesi(const char *kolon, const char *maske, ui::SummaryKind tur = ui::SummaryKind::Sum);

// Every row of the named query (registered by hareketRaporSorgulariniKaydet), reconnecting first when the
// connection is closed; empty rows when there is no connection. Throws db::Error.
db::RowSet raporSorgusuOku(const QString &ad, const core::Params &p = {});

inline const char *const ParaMaskesi = ",0.00 ;-,0.00 ";
inline const char *const MiktarMaskesi = "#,##0.###";

} // namespace accounts
