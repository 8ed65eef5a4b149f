#pragma once
// A query result as a grid source: the rows a db::Query fetched, read-only.

#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"

#ifdef VELMORA_GRID_HAS_DB
#include "platform/db/rowset.h"

namespace ui {

class RowSetData : public GridData
{
public:
    RowSetData() = default;
    explicit RowSetData(db::RowSet rows);
    // A big result's memory goes back to the system when the list lets go of it (a closed window).
    ~RowSetData() override;
    // Takes a new result (a refresh); listeners see one reset.
    void setRowSet(db::RowSet rows);
    const db::RowSet &rowSet() const { return rows_; }
    // Puts `rows` (of the same columns) in place of the `count` rows from `first`: a refresh of some rows.
    // Listeners see one range change over the rows and fields that changed (none when nothing did), or the
    // old rows removed and the new ones inserted when their number differs.
    void replaceRows(int first, int count, QVector<QVector<db::Value>> rows);
    // Changes the rows in place through `edit` (which may change only the values of `fields` in rows
    // [first, first + count)); listeners see that range change once.
    template <class F>
    void editRange(int first, int count, const std::vector<int> &fields, F &&edit)
    {
        edit(rows_);
        notifyRangeChanged(first, count, fields);
    }
    // The rows a view over this result shows, in its order (filter, find and sorting applied): what the
    // print of a filtered list binds as its dataset.
    db::RowSet shownRows(const GridView &view) const;

    int rowCount() const override { return rows_.rowCount(); }
    int fieldCount() const override { return rows_.columnCount(); }
    QString fieldName(int field) const override { return rows_.columns().at(field).name; }
    FieldType fieldType(int field) const override;
    QVariant value(int row, int field) const override;
    using GridData::value;

private:
    db::RowSet rows_;
};

} // namespace ui
#endif
