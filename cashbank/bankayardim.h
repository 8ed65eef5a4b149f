#pragma once

// What the bank screens share: reading a named query, running a print (the find panel and closing a list
// are core's, core/formyardim.h).

#include "core/uDmDac.h"
#include "platform/ui/grid/gridview.h"

#include <functional>

class QWidget;

namespace ui {
class DataGrid;
}

namespace report {
class Report;
}

namespace cashbank {

// The rows of a named data-module query with these parameters (closed again afterwards).
db::RowSet sorguOku(const QString &ad, const core::Params &p = {});

// Prepares a print with `hazirla` (nullptr: nothing to print) and shows it with `goster`; a failure says so.
void raporYazdir(QWidget *form, const std::function<report::Report *()> &hazirla,
                 const std::function<void(report::Report &, QWidget *)> &goster);

// A grid column of a bank screen.
ui::GridColumn kolon(const char *alan, const char *baslik, bool gorunur = true, const QString &maske = {},
                     int genislik = 100);

// Before a list's or statement's re-read: reconnects when the connection is closed; false without one.
bool baglantiHazir();

} // namespace cashbank
