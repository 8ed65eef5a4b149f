#pragma once
// Making and dropping the secondary indexes of indexStatements() on a company database. A database made by
// Velmora already has them, so making them skips the ones present rather than failing half-way.

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>

namespace database {

struct IndexRun {
    bool ok = true;
    QStringList done;        // the names made (or dropped) now
    QStringList skipped;     // names already present (making only)
    QString failedStatement; // the statement that failed, when !ok
    QString error;           // the engine's text of that failure
};

// Runs the statements of indexStatements() in order, each committed on its own; an index whose name the
// database already has is skipped. Stops at the first failure: the indexes made before it stay.
IndexRun createIndexes(db::Connection &connection);

// Drops the list's indexes in order, each committed on its own. Stops at the first failure (an index that is
// not there): the ones dropped before it stay dropped.
IndexRun dropIndexes(db::Connection &connection);

// The names of the list's indexes the database has now, in list order.
QStringList presentIndexes(db::Connection &connection);

} // namespace database

namespace database {

// The posting-link indexes a database made before them lacks, created when this computer opens its own
// database. One that cannot be made now (the file busy with another computer's work) is tried again at the
// next opening; nothing is reported. Returns how many it created.
int createMissingLinkIndexes(db::Connection &connection);

} // namespace database

namespace database {

// What a database made from an older template lacks and this version relies on: the transfer-number table
// (made with its generator and trigger as the template has them), the account totals (table, procedure and the
// ledger's trigger, then counted from the ledger) and the indexes after the twelve. Run when this computer opens
// its own database; a terminal leaves it to the server computer. Returns the objects created.
int bringUpToDate(db::Connection &connection);

// Counts the account totals (TBLCARIBAKIYE) again from the ledger, one row per account and currency, in one
// snapshot transaction. Throws db::Error when it cannot (another computer changed a totals row meanwhile):
// nothing is changed then.
void recountAccountTotals(db::Connection &connection);

} // namespace database
