#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QVector>

namespace db {

// A result column as the engine describes it.
struct Column {
    QString name;      // the alias ("KAYKONT" in "count(*) as KAYKONT"), else the field name
    QString field;     // the underlying field, empty for expressions
    QString relation;  // the table, empty for expressions
    int sqlType = 0;   // SQL_TEXT, SQL_VARYING, SQL_INT64 ... without the null bit
    int subType = 0;   // blob sub type (1 = text)
    int scale = 0;     // digits after the point (2 for NUMERIC(18,2)); 0 for non-decimals
    int length = 0;    // bytes in the message (characters * 4 for text, UTF8 connection)
    int charSet = 0;
    bool nullable = true;
    Value::Type valueType = Value::Type::Null; // the Value type its non-NULL values have
};

// Every row of a result, fetched at once.
class RowSet {
public:
    const QVector<Column> &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Column index by name, case-insensitive; -1 when absent.
    int indexOf(const QString &name) const;
    const QVector<Value> &row(int r) const { return m_rows.at(r); }
    const Value &value(int r, int c) const { return m_rows.at(r).at(c); }
    // Throws db::Error for a column the result does not have.
    const Value &value(int r, const QString &name) const;

    // Filled by Query.
    QVector<Column> m_columns;
    QVector<QVector<Value>> m_rows;
};

// Column index lookup shared by RowSet and Query; throws for an unknown name when `required`.
int columnIndex(const QVector<Column> &columns, const QString &name, bool required);

} // namespace db
