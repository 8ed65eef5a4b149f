#pragma once

#include "platform/db/rowset.h"
#include "platform/db/sqlparams.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QHash>
#include <memory>
#include <vector>

namespace db {

// One SQL statement with named parameters (:KID, :param0), run in a transaction (which must outlive
// the query) that is started when it is not active. Values always travel as parameters, never
// inside the SQL text.
// A parameter keeps its value across runs until setSql() or clearParams(); an unset one is NULL.
class Query : public detail::Dependent {
public:
    explicit Query(Transaction &transaction, const QString &sql = {});
    ~Query() override;
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    void setSql(const QString &sql); // closes, forgets the prepared statement and the parameters
    const QString &sql() const { return m_sql; }
    void setTransaction(Transaction &transaction);
    Transaction &transaction() const { return *m_tr; }

    const QStringList &paramNames() const { return m_parsed.names; }
    bool hasParam(const QString &name) const { return slotOf(name) >= 0; }
    // Throws Error(UnknownParameter) for a name the SQL text does not have (case-insensitive).
    void setParam(const QString &name, const Value &value);
    Value param(const QString &name) const;
    void clearParams();

    void prepare();

    // Forward cursor. For a statement that returns one row without a cursor (INSERT ... RETURNING,
    // EXECUTE PROCEDURE) open() executes it and next() gives that row once.
    void open();
    bool next();
    bool isOpen() const { return m_cursor != nullptr || m_singletonPending; }
    void close() noexcept;

    // After open() + next(), or after execute() of a statement with RETURNING.
    const QVector<Column> &columns();
    const QVector<Value> &row() const { return m_row; }
    const Value &value(int column) const { return m_row.at(column); }
    const Value &value(const QString &column) const;

    // Runs the statement and fetches every row.
    RowSet openAll();
    // Runs a statement; returns the rows inserted, updated or deleted. A RETURNING row is then
    // available through value().
    qint64 execute();
    qint64 rowsAffected() const { return m_rowsAffected; }

    void releaseHandles() noexcept override;

private:
    struct Impl;
    void ensureReady();
    void bindInput();
    void decodeRow();
    void runStatement();
    bool isCursorStatement() const;
    int slotOf(const QString &name) const; // the name's index in paramNames(), -1 when the text lacks it

    Transaction *m_tr;
    QString m_sql;
    ParsedSql m_parsed;
    QVector<Value> m_values;    // one per name of paramNames()
    std::vector<int> m_slotOf;  // the name of each '?' in order, as an index into m_values
    QHash<QString, int> m_slots; // each name as written and upper-cased -> its index
    QVector<Column> m_columns;
    QVector<Value> m_row;
    qint64 m_rowsAffected = 0;
    bool m_singletonPending = false;
    struct Handles;
    std::unique_ptr<Handles> m_h;
    void *m_cursor = nullptr; // Firebird::IResultSet*, non-null while a cursor is open
};

} // namespace db
