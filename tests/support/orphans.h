#pragma once
// The rows a database must never hold, whatever stations, kills or imports did to it: a ledger posting whose
// source row (MODULID under its MODULADI) is gone, one half of a transfer without the other, a posting with a
// module name no writer uses, and a document line whose header is gone.

#include "platform/db/db.h"

#include <QString>
#include <QStringList>

namespace test {

class TempDatabase;

// One line per such row ("TBLCARIHAR 12: Kasa 7 yok"), read in `tr`; empty when there is none.
QStringList orphanRows(db::Transaction &tr);
// The same in a connection of its own.
QStringList orphanRows(const db::ConnectionParams &params);
// On the test database, through the test server when it was moved there.
QStringList orphanRows(const TempDatabase &database);

} // namespace test
