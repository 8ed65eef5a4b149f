#pragma once
// A ledger's statement with its running balance, read in one pass: the rows walked in the order of an index
// (card, currency, date, id), the balance carried from row to row. Neither a window sum (the engine sorts the
// wide rows for it, then again for the order) nor a self-join (narrow rows sorted, joined back by key and
// sorted again) is needed; no row is sorted at all.

#include <QList>
#include <QMap>
#include <QString>

namespace database {

struct StatementColumn {
    QString name;       // the column's name in the rows
    QString type;       // its type: "TYPE OF COLUMN TBLCARIHAR.ID", "VARCHAR(30)" ...
    QString expression; // what the row gives for it (empty for the two balances and for an input)
};

struct RunningStatement {
    QList<StatementColumn> inputs;  // the parameters (:NAME in `where`)
    QList<StatementColumn> columns; // the rows' columns in order, the two balances among them
    QString from;                   // tables and joins, the ledger's columns qualified by its alias
    QString where;
    QString orderBy;                // the index's columns
    QString amount;                 // the row's signed amount as NUMERIC(18,4)
    QString before, after;          // the balance columns: before the row and after it, truncated to cents
    // Optional: a NUMERIC(18,4) column (among `columns`) with the exact running total after the row, from which
    // a later read carries the balance on without summing the rows before.
    QString exact;
};

// An EXECUTE BLOCK that takes the inputs as its parameters.
QString runningStatementSql(const RunningStatement &s);
// The same block with the inputs' values written into it (no parameters), for a tool that has none (isql-fb).
QString runningStatementSql(const RunningStatement &s, const QMap<QString, QString> &values);
// The rows after the position (:SONTARIH, :SONID) in the index's order (`dateColumn`, `idColumn` qualified as in
// `where`), their balances carried on from the exact total :DEVIR of the row at that position.
QString runningStatementAfterSql(const RunningStatement &s, const QString &dateColumn, const QString &idColumn);
// The one row whose `idColumn` (qualified as in `where`) is :SATIRID, if it meets `where`; its balances as for a
// statement of that row alone: the exact total is the row's own amount.
QString runningStatementRowSql(const RunningStatement &s, const QString &idColumn);

} // namespace database

namespace database {

// A column read as it stands from `table` under `alias`, typed as the table has it.
inline StatementColumn tableColumn(const QString &alias, const QString &table, const QString &name)
{
    return {name, QStringLiteral("TYPE OF COLUMN %1.%2").arg(table, name), alias + QLatin1Char('.') + name};
}

} // namespace database
