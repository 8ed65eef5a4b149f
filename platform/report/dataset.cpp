/*
 * Finds a field's position by name and reads single cells from rows in memory; unknown names give
 * -1.
 */
#include "platform/report/dataset.h"

namespace report {

int DataSet::fieldIndex(const QString &name) const
{
    const QStringList names = fieldNames();
    // With duplicate names the first wins.
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant MemoryDataSet::value(int row, int field) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QVariantList &r = m_rows[row];
    // A row may be shorter than the field list.
    if (field < 0 || field >= r.size())
        return {};
    return r[field];
}

} // namespace report
