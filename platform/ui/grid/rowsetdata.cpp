#include "platform/ui/grid/rowsetdata.h"

#include <algorithm>

#include <malloc.h>

#ifdef VELMORA_GRID_HAS_DB
namespace ui {

namespace {

// Below this many rows what is freed is not worth a walk over the heap.
constexpr int TrimRows = 10000;

// Frees `rows` and hands the allocator's free pages back to the system: glibc keeps freed memory in its
// arenas, so without it the process stays as big as its biggest list ever was.
void freeRows(db::RowSet &rows)
{
    const bool big = rows.rowCount() >= TrimRows;
    rows = db::RowSet();
    if (big)
        malloc_trim(0);
}

} // namespace

RowSetData::RowSetData(db::RowSet rows) : rows_(std::move(rows)) {}

RowSetData::~RowSetData()
{
    freeRows(rows_);
}

void RowSetData::setRowSet(db::RowSet rows)
{
    freeRows(rows_);
    rows_ = std::move(rows);
    notifyReset();
}

void RowSetData::replaceRows(int first, int count, QVector<QVector<db::Value>> rows)
{
    first = std::clamp(first, 0, rows_.rowCount());
    count = std::clamp(count, 0, rows_.rowCount() - first);
    if (count == rows.size()) {
        // Listeners hear once of the rows and fields that changed: a view then moves its sums and repaints that
        // range instead of doing so for every cell.
        std::vector<char> changed(size_t(rows_.columnCount()), 0);
        int low = -1, high = -1;
        for (int r = 0; r < count; ++r) {
            const QVector<db::Value> &now = rows.at(r);
            for (int f = 0; f < rows_.columnCount() && f < now.size(); ++f)
                if (!(rows_.value(first + r, f) == now.at(f))) {
                    rows_.setValue(first + r, f, now.at(f));
                    changed[size_t(f)] = 1;
                    if (low < 0)
                        low = first + r;
                    high = first + r;
                }
        }
        if (low < 0)
            return;
        std::vector<int> fields;
        for (size_t f = 0; f < changed.size(); ++f)
            if (changed[f])
                fields.push_back(int(f));
        notifyRangeChanged(low, high - low + 1, fields);
        return;
    }
    if (count > 0) {
        rows_.removeRows(first, count);
        notifyRemoved(first, count);
    }
    if (!rows.isEmpty()) {
        rows_.insertRows(first, rows);
        notifyInserted(first, int(rows.size()));
    }
}

db::RowSet RowSetData::shownRows(const GridView &view) const
{
    db::RowSet out;
    out.m_columns = rows_.m_columns;
    if (view.data() != this)
        return out;
    const int n = view.rowCount();
    out.reserve(n);
    for (int r = 0; r < n; ++r)
        out.appendRow(rows_.row(view.dataRow(r)));
    out.squeeze();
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
