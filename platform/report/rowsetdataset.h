#pragma once
// A query result of the database layer as a report dataset.
#ifdef VELMORA_REPORT_HAS_DB
#include "platform/db/rowset.h"
#include "platform/report/dataset.h"

namespace report {

class RowSetDataSet : public DataSet
{
public:
    explicit RowSetDataSet(db::RowSet rows) : m_rows(std::move(rows)) {}
    QStringList fieldNames() const override;
    int rowCount() const override { return m_rows.rowCount(); }
    // Decimals stay exact (decimal::Decimal), which the report sums exactly.
    QVariant value(int row, int field) const override;
    const db::RowSet &rows() const { return m_rows; }

private:
    db::RowSet m_rows;
};

} // namespace report
#endif
