/*
 * Serves a query result to reports as column names and QVariant cells, when built with database
 * support.
 */
#include "platform/report/rowsetdataset.h"

#ifdef VELMORA_REPORT_HAS_DB
namespace report {

QStringList RowSetDataSet::fieldNames() const
{
    QStringList names;
    for (const db::Column &c : m_rows.columns())
        names << c.name;
    return names;
}

QVariant RowSetDataSet::value(int row, int field) const
{
    // Indexes out of range give an invalid QVariant, which numberOf reads as no number.
    if (row < 0 || row >= m_rows.rowCount() || field < 0 || field >= m_rows.columnCount())
        return {};
    return m_rows.value(row, field).toVariant();
}

} // namespace report
#endif
