#include "platform/db/rowset.h"

#include "platform/db/error.h"

namespace db {

int columnIndex(const QVector<Column> &columns, const QString &name, bool required)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    if (required)
        throw Error(ErrorKind::Other, QStringLiteral("The result has no column %1").arg(name));
    return -1;
}

int RowSet::indexOf(const QString &name) const
{
    return columnIndex(m_columns, name, false);
}

const Value &RowSet::value(int r, const QString &name) const
{
    return m_rows.at(r).at(columnIndex(m_columns, name, true));
}

} // namespace db
