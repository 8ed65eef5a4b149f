#pragma once

// What every document's engine (goods invoice, retail slip, service invoice, slips, stock slip) reads from its
// line table and writes alike: the cell readers of a line, the money value of a column, the header row of a
// save, and the line table filled from stored lines.

#include "core/saveprotocol.h"
#include "platform/decimal/decimal.h"
#include "platform/ui/grid/griddata.h"

#include <QHash>
#include <QList>
#include <QString>

namespace stock {

// An amount column: the value at the money scale.
db::Value para(decimal::Decimal c);
// An amount worked out as a double, to four decimals.
db::Value paraDegeri(double d);

// A cell holding nothing: null, invalid, or only blanks.
bool bosHucre(const QVariant &v);
// A number cell at four decimals; an empty one counts as 0.
decimal::Decimal dortHaneOku(const QVariant &v);

// The text of a line's cell, trimmed.
QString hucreMetni(const ui::MemTable &t, int satir, const char *alan);
// A number of a line as typed; NULL when empty.
db::Value hucreSayisi(const ui::MemTable &t, int satir, const char *alan);
// A number of a line at four decimals; NULL when empty, or 0 when `bosNull` is false.
db::Value hucreDortHane(const ui::MemTable &t, int satir, const char *alan, bool bosNull = true);

// A document's header row of `tablo`: the columns `kolonlar` (comma separated) set from `p`, inserted with the
// user and the time of the save when `id` is 0, else updated by ID with those of the edit. Returns the row's id.
qint64 baslikYaz(core::SaveWriter &w, const QString &tablo, qint64 id, const QString &kolonlar, core::Params p);

// What adds a card to the cards a save names (`k`), each once; an id of 0 adds none.
inline auto kartEkleyici(QList<core::CardRef> &k)
{
    return [&k](const QString &tablo, qint64 id) {
        const core::CardRef c{tablo, id};
        if (id != 0 && !k.contains(c))
            k.push_back(c);
    };
}

// The line table anew from stored lines: every stored field by its name (or by the column `kolonAdlari` gives
// for it), the calculated ones and the NULLs left alone.
void satirlariDoldur(ui::MemTable &satirlar, const db::RowSet &har, const QHash<QString, QString> &kolonAdlari = {});

} // namespace stock
