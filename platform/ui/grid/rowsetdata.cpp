#include "platform/ui/grid/rowsetdata.h"

#ifdef VELMORA_GRID_HAS_DB
namespace ui {

RowSetData::RowSetData(db::RowSet rows) : rows_(std::move(rows)) {}

void RowSetData::setRowSet(db::RowSet rows)
{
    rows_ = std::move(rows);
    notifyReset();
}

db::RowSet RowSetData::shownRows(const GridView &view) const
{
    db::RowSet out;
    out.m_columns = rows_.m_columns;
    if (view.data() != this)
        return out;
    const int n = view.rowCount();
    out.m_rows.reserve(n);
    for (int r = 0; r < n; ++r)
        out.m_rows.append(rows_.row(view.dataRow(r)));
    return out;
}

FieldType RowSetData::fieldType(int field) const
{
    switch (rows_.columns().at(field).valueType) {
    case db::Value::Type::Int16:
    case db::Value::Type::Int32: return FieldType::Integer;
    case db::Value::Type::Int64: return FieldType::Int64;
    case db::Value::Type::Decimal: return FieldType::Decimal;
    case db::Value::Type::Double: return FieldType::Float;
    case db::Value::Type::Date: return FieldType::Date;
    case db::Value::Type::Time: return FieldType::Time;
    case db::Value::Type::DateTime: return FieldType::DateTime;
    case db::Value::Type::Blob: return rows_.columns().at(field).subType == 1 ? FieldType::Text : FieldType::Blob;
    default: return FieldType::Text;
    }
}

QVariant RowSetData::value(int row, int field) const
{
    if (row < 0 || row >= rows_.rowCount() || field < 0 || field >= rows_.columnCount())
        return {};
    QVariant v = rows_.value(row, field).toVariant();
    if (v.typeId() == QMetaType::QByteArray && rows_.columns().at(field).subType == 1)
        return QString::fromUtf8(v.toByteArray());  // text blobs read as text
    return v;
}

} // namespace ui
#endif
