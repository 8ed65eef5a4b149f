/*
 * Exports a grid to an Excel sheet: a header row, one row per grid row with typed cells, and the
 * footer summaries below. The dialog variant only picks a path and hands it to exportToExcel(),
 * which calls tumunuIste() on the view before writeGrid() takes the row count. When
 * VELMORA_GRID_HAS_OFFICE is not defined, the export just reports an error and returns false.
 */
#include "platform/ui/grid/datagrid.h"

#include <QFileDialog>
#include <QFileInfo>

#ifdef VELMORA_GRID_HAS_OFFICE
#include "platform/office/xlsx.h"
#endif

namespace ui {

#ifdef VELMORA_GRID_HAS_OFFICE
namespace {

void writeGrid(const GridView &view, office::XlsxWriter &w)
{
    w.addSheet();
    std::vector<int> cols;
    // Only visible columns bound to a field are exported. The position in cols is the sheet column
    // for header, cells and footer alike: if view columns 0 and 2 qualify, column 2 lands in sheet
    // column 1.
    for (int c : view.columnOrder())
        if (view.column(c).visible && view.fieldOf(c) >= 0)
            cols.push_back(c);
    QStringList captions;
    for (int c : cols)
        captions << view.column(c).caption;
    w.writeHeaderRow(0, captions);
    // A width of 140 gives 20; one of 35 would give 5 and is raised to 6.
    for (size_t i = 0; i < cols.size(); ++i)
        w.setColumnWidth(int(i), std::max(6.0, view.column(cols[i]).width / 7.0));
    std::vector<QString> formats;
    // Built once per column and indexed like cols, so masks are not parsed again for every row.
    for (int c : cols)
        formats.push_back(excelNumberFormat(view.column(c).displayMask));
    const GridData *data = view.data();
    const int n = view.rowCount();
    for (int r = 0; r < n; ++r) {
        for (size_t i = 0; i < cols.size(); ++i) {
            const int c = cols[i];
            const GridColumn &col = view.column(c);
            const QVariant v = view.value(r, c);
            // Sheet row 0 holds the captions, so data moves down by one.
            const int row = r + 1, column = int(i);
            if (!v.isValid() || v.isNull()) {
                continue;
            }
            if (col.kind == ColumnKind::Check) {
                // Compared with the column's own checked value, because the stored value need not
                // be a Boolean.
                w.writeBool(row, column, v == col.checkedValue);
                continue;
            }
            // These cells carry what the user sees instead of the stored value, so the type switch
            // below must not get them.
            if (col.kind == ColumnKind::Lookup || !col.editMask.isEmpty()) {
                w.writeText(row, column, view.displayText(r, c));
                continue;
            }
            // Inside this switch, continue means the cell is finished or left empty, while break
            // falls through to the text fallback. A number or date that cannot be read is thus
            // still exported as text.
            switch (data->fieldType(view.fieldOf(c))) {
            case FieldType::Integer:
            case FieldType::Int64:
            case FieldType::Float:
            case FieldType::Decimal:
                if (const auto d = gridNumber(v)) {
                    w.writeNumber(row, column, d->toDouble(), formats[i]);
                    continue;
                }
                break;
            case FieldType::Date:
                if (v.toDate().isValid()) {
                    w.writeDate(row, column, v.toDate());
                    continue;
                }
                break;
            case FieldType::DateTime:
                if (v.toDateTime().isValid()) {
                    w.writeDateTime(row, column, v.toDateTime());
                    continue;
                }
                break;
            case FieldType::Boolean:
                w.writeBool(row, column, v.toBool());
                continue;
            case FieldType::Blob:
                continue;
            default:
                break;
            }
            w.writeText(row, column, view.displayText(r, c).isEmpty() ? v.toString() : view.displayText(r, c));
        }
    }
    // footer summaries under their columns, as typed numbers
    for (int s = 0; s < int(view.summaries().size()); ++s) {
        // A summary is skipped when its column is not exported or it has no value. With 10 data
        // rows in sheet rows 1 to 10, the footer goes to row 11. The summary's own mask takes
        // precedence over the column's.
        const int c = view.columnIndex(view.summaries()[s].column);
        const auto it = std::find(cols.begin(), cols.end(), c);
        const auto v = view.summaryValue(s);
        if (it == cols.end() || !v)
            continue;
        const QString mask = view.summaries()[s].mask.isEmpty() ? view.column(c).displayMask : view.summaries()[s].mask;
        w.writeNumber(n + 1, int(it - cols.begin()), v->toDouble(), excelNumberFormat(mask));
    }
}

} // namespace
#endif

bool DataGrid::exportToExcel(const QString &path, QString *error) const
{
#ifdef VELMORA_GRID_HAS_OFFICE
    try {
        view_->tumunuIste();
        office::XlsxWriter w(path);
        writeGrid(*view_, w);
        // Closing inside the try lets an exception thrown while finishing the workbook end as
        // false with a message too.
        w.close();
        return true;
    } catch (const office::Error &e) {
        if (error)
            *error = e.message();
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
    }
    return false;
#else
    if (error)
        *error = QStringLiteral("Excel desteği yok");
    (void)path;
    return false;
#endif
}

bool DataGrid::exportToExcelWithDialog(QString *error)
{
    QFileDialog dlg(window(), QStringLiteral("Excel Dosyası Kaydet"));
    dlg.setObjectName(QStringLiteral("gridExcelSaveDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("XLSX"));
    dlg.setNameFilters({QStringLiteral("Excel Dosyası (*.xlsx *.XLSX)")});
    // Cancelling returns false but leaves *error untouched, unlike a failed export.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    return exportToExcel(dlg.selectedFiles().constFirst(), error);
}

} // namespace ui
