#pragma once
// The view logic of a data grid: columns, the visible row order (column filters, find text, sorting), footer
// summaries, the focused row and the layout file. No window is needed: a test or a print routine can drive it
// alone; DataGrid shows it.

#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridformat.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

// Button: a column of no field with a push button in every row, its caption on it (DataGrid::buttonClicked).
enum class ColumnKind { Text, Check, Lookup, DropDown, Button };

struct LookupItem
{
    QVariant key;   // the value stored in the column's field
    QString text;   // what the cell and the drop-down list show
};

struct GridColumn
{
    QString name;           // identity in layout files; the field name when left empty
    QString caption;
    QString fieldName;      // empty for a spacer column
    int width = 100;
    int minWidth = 15;
    QString displayMask;    // number mask (",0.00 ;-,0.00 ") or Qt date format
    QString editMask;       // telephone-style edit mask ("!\(999\)000-0000;1;_")
    Qt::Alignment alignment = {};  // none given: numbers to the right, the rest to the left
    bool visible = true;
    bool fixed = false;     // not moved, sorted or resized
    bool sortable = true;
    bool filterable = true;
    bool movable = true;
    bool resizable = true;
    bool focusable = true;
    bool searchable = true; // takes part in the find panel's search
    bool readOnly = false;
    bool upperCase = false; // typed text turned to Turkish upper case
    bool freeText = false;  // a drop-down column that also takes a typed text (up to maxLength)
    int maxLength = 0;
    ColumnKind kind = ColumnKind::Text;
    std::vector<LookupItem> lookupItems;
    QStringList dropDownItems;
    QStringList blankTexts; // display texts shown as an empty cell ("0,00 ₺", "0", "0,00 %")
    QString hint;           // the cells' tool tip
    QVariant checkedValue = true;
    QVariant uncheckedValue = false;

    QString id() const { return name.isEmpty() ? fieldName : name; }
    bool canSort() const { return sortable && !fixed && !fieldName.isEmpty(); }
    bool canMove() const { return movable && !fixed; }
    bool canResize() const { return resizable && !fixed; }
};

enum class SummaryKind { Sum, Average, Count, Min, Max };

struct SummaryItem
{
    QString column;         // column id
    SummaryKind kind = SummaryKind::Sum;
    QString mask;           // empty: the column's display mask
    bool zeroAsBlank = false;
};

enum class FilterOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains, IsNull, NotNull };

struct FilterCondition
{
    QString column;         // column id
    FilterOp op = FilterOp::Equal;
    QVariant value;
    QString displayText;    // how the value reads in the filter line
};

enum class FilterJoin { And, Or };
enum class FindMode { Filter, Highlight };

struct SortKey
{
    QString column;
    Qt::SortOrder order = Qt::AscendingOrder;
};

// A sequence with a gap where it was last changed: rows put in or taken out one after another at one place
// (the top of a list) move only what lies between the two places, not every term after them.
template <class T>
class GapVector
{
public:
    std::size_t size() const { return buf_.size() - gap_; }
    void assign(std::size_t n, const T &v)
    {
        buf_.assign(n, v);
        at_ = n;
        gap_ = 0;
    }
    void clear() { assign(0, T()); }
    T &operator[](std::size_t i) { return buf_[i < at_ ? i : i + gap_]; }
    const T &operator[](std::size_t i) const { return buf_[i < at_ ? i : i + gap_]; }
    void insert(std::size_t pos, std::size_t n, const T &v)
    {
        if (gap_ < n) {
            const std::size_t more = std::max(n, size() / 8 + 16);
            buf_.insert(buf_.begin() + std::ptrdiff_t(at_ + gap_), more, T());
            gap_ += more;
        }
        moveGap(pos);
        std::fill_n(buf_.begin() + std::ptrdiff_t(at_), n, v);
        at_ += n;
        gap_ -= n;
    }
    void erase(std::size_t pos, std::size_t n)
    {
        moveGap(pos);
        gap_ += n;
    }

private:
    void moveGap(std::size_t pos)
    {
        const auto b = buf_.begin();
        if (pos < at_)
            std::move_backward(b + std::ptrdiff_t(pos), b + std::ptrdiff_t(at_), b + std::ptrdiff_t(at_ + gap_));
        else if (pos > at_)
            std::move(b + std::ptrdiff_t(at_ + gap_), b + std::ptrdiff_t(pos + gap_), b + std::ptrdiff_t(at_));
        at_ = pos;
    }
    std::vector<T> buf_;
    std::size_t at_ = 0;  // where the gap starts
    std::size_t gap_ = 0; // its length
};

class GridView : public QObject, private GridDataListener
{
    Q_OBJECT
public:
    explicit GridView(QObject *parent = nullptr);
    ~GridView() override;

    void setData(std::shared_ptr<GridData> data);
    GridData *data() const { return data_.get(); }
    std::shared_ptr<GridData> sharedData() const { return data_; }

    // Columns in design order; their visual order is columnOrder().
    void setColumns(std::vector<GridColumn> columns);
    int columnCount() const { return int(columns_.size()); }
    const GridColumn &column(int c) const { return columns_.at(c); }
    int columnIndex(const QString &id) const;
    int fieldOf(int column) const;  // data field bound to the column, -1 for none
    Qt::Alignment alignmentOf(int column) const;  // the column's own, or by the type of its field
    const std::vector<int> &columnOrder() const { return order_; }
    // Moves a column to a visual position; refused (false) for fixed columns and across a fixed one.
    bool moveColumn(int column, int toPosition);
    void setColumnVisible(int column, bool visible);
    bool setColumnWidth(int column, int width);
    void setColumnCaption(int column, const QString &caption);
    // A line table's column made read-only or editable again (the cell of the focused line follows its row).
    void setColumnReadOnly(int column, bool readOnly);
    void setColumnMask(int column, const QString &mask);
    void setColumnLookup(int column, std::vector<LookupItem> items);
    void setColumnDropDown(int column, QStringList items);
    std::vector<int> hiddenColumns() const;

    // Visible rows after filter, find and sorting.
    int rowCount() const;
    int dataRow(int viewRow) const;
    int viewRow(int dataRow) const;  // -1 when filtered out
    QVariant value(int viewRow, int column) const;
    QString displayText(int viewRow, int column) const;
    QString cellText(int dataRow, int column) const;  // the display text of a data row, visible or not
    // Writes a cell of an editable source, posted at once; throws GridError when refused.
    void setValue(int viewRow, int column, const QVariant &v);

    // Rows shown newest first: the reverse of the data's order (a line table whose last line is on top). A sort
    // still orders the rows; rows of equal keys then come newest first. Not part of the layout file.
    void setNewestFirst(bool on);
    bool newestFirst() const { return newestFirst_; }

    // Sorting (one column at a time from the header, several from code).
    void setSort(int column, Qt::SortOrder order);
    void setSortKeys(std::vector<SortKey> keys);
    const std::vector<SortKey> &sortKeys() const { return sort_; }
    void clearSorting();
    std::optional<Qt::SortOrder> sortOrderOf(int column) const;

    // Filter: conditions joined by AND or OR, switched on and off without losing them.
    void setFilter(std::vector<FilterCondition> conditions, FilterJoin join = FilterJoin::And);
    void addFilter(const FilterCondition &c);
    void removeColumnFilter(int column);
    void clearFilter();  // drops the conditions and switches the filter off
    void setFilterActive(bool on);
    bool filterActive() const { return filterActive_; }
    const std::vector<FilterCondition> &filterConditions() const { return filter_; }
    FilterJoin filterJoin() const { return join_; }
    bool columnFiltered(int column) const;
    QString filterText() const;
    // Distinct display texts of a column over the rows the other conditions let through, sorted.
    QStringList distinctTexts(int column, int limit = 5000) const;
    // A condition "column = the value behind this display text".
    std::optional<FilterCondition> conditionForText(int column, const QString &text) const;

    // Find panel text: rows whose searchable columns contain it (Turkish case rule); filters or only marks.
    void setFindText(const QString &text);
    QString findText() const { return find_; }
    void setFindMode(FindMode m);
    FindMode findMode() const { return findMode_; }
    // Extended syntax: the text splits at blanks into words that must all be found (each in any searched
    // column), "quoted words" stay one phrase, a word with a leading '-' must not be found.
    void setFindExtendedSyntax(bool on);
    // The columns the find panel searches, by id; every other column is left out of the search.
    void setSearchColumns(const QStringList &ids);
    bool cellMatchesFind(int viewRow, int column) const;

    // Footer summaries, computed exactly over the visible rows.
    void setSummaries(std::vector<SummaryItem> items);
    const std::vector<SummaryItem> &summaries() const { return summaries_; }
    void setSummaryMask(int index, const QString &mask);
    void setSummaryMask(const QString &column, const QString &mask);
    std::optional<decimal::Decimal> summaryValue(int index) const;
    QString summaryText(int index) const;
    int summaryIndex(const QString &column) const;

    // Reads the rest of a source whose rows are still arriving (GridData::tumunuOku); what needs every row
    // calls it first.
    void tumunuIste() const
    {
        if (data_ && data_->eksik())
            data_->tumunuOku();
    }

    int focusedRow() const;  // view row, -1 when the grid is empty
    void setFocusedRow(int viewRow);
    int focusedDataRow() const;

    // One INI file per grid, section "GridView". Restore returns false and changes nothing for an unreadable file.
    bool storeLayout(const QString &path) const;
    bool restoreLayout(const QString &path);

signals:
    void rowsReset();
    void cellChanged(int viewRow, int column);
    // The values of the view rows from `first` to `last` changed (their number and order did not).
    void rowsChanged(int first, int last);
    // Rows shown in the data's order: `count` rows came in at view row `first`, or the `count` from it left.
    void rowsInsertedAt(int first, int count);
    void rowsRemovedAt(int first, int count);
    void columnsChanged();
    void summariesChanged();
    void filterChanged();
    void sortChanged();
    void focusedRowChanged(int previous, int current);

private:
    void dataReset() override;
    void rowsInserted(int first, int count) override;
    void rowsRemoved(int first, int count) override;
    void valueChanged(int row, int field) override;
    void rangeChanged(int first, int count, const std::vector<int> &fields) override;

    void invalidate();
    // Shown in the data's order: no sorting, filter or find filter, nothing to rebuild.
    bool inDataOrder() const;
    // Moves the sums by the rows that came in or left; false when they are added up again.
    bool sumsFollowRows(int first, int count, bool inserted);
    void ensure() const;
    void rebuild() const;
    void computeSummaries() const;
    bool passesFilter(int dataRow, int skipColumn = -1) const;
    bool passesFind(int dataRow) const;
    const QString &foldedText(int dataRow, int column) const;
    void bindFields();
    void fixFocus(int previousDataRow);

    std::shared_ptr<GridData> data_;
    std::vector<GridColumn> columns_;
    std::vector<int> fields_;
    std::vector<int> order_;
    std::vector<SortKey> sort_;
    std::vector<FilterCondition> filter_;
    FilterJoin join_ = FilterJoin::And;
    bool filterActive_ = false;
    QString find_;
    QString findFolded_;
    bool findExtended_ = false;
    QStringList findWords_;     // extended syntax: words that must be found
    QStringList findExcluded_;  // and words that must not
    FindMode findMode_ = FindMode::Filter;
    std::vector<SummaryItem> summaries_;
    int focused_ = -1;
    bool newestFirst_ = false;

    mutable bool dirty_ = true;
    mutable std::vector<int> rows_;
    mutable std::vector<int> rowPos_;  // data row -> view row
    mutable bool summariesDirty_ = true;
    mutable std::vector<std::optional<decimal::Decimal>> summaryValues_;
    using SummaryTerms = GapVector<std::optional<decimal::Decimal>>;
    // Each sum's terms by data row, so that a changed cell moves its sum without adding every row again.
    mutable std::vector<SummaryTerms> summaryTerms_;
    bool updateSumsForChange(int row, int field);
    // The sums reading `fields` (or a calculated column) moved by the rows [first, first + count); false when
    // they must be added up again.
    bool updateSumsForRows(int first, int count, const std::vector<int> &fields);
    // Rows appended at the end of a view that neither sorts nor filters: placed (at the end, or on top of a
    // newest-first view: *at), and the sums moved by their values; false when the view must be built again.
    bool appendRows(int first, int count, int *at);
    // One row put in or taken out of a sorted or filtered view at its place, the rest kept; false when the view
    // must be built again (a find filter, a line table, more rows).
    bool placeRow(int first, int count);
    bool dropRows(int first, int count);
    // A cell's sort key: 0 empty, 1 a number in *num, 3 a folded text in *text.
    int sortValue(int dataRow, int column, double *num, QString *text) const;
    // Whether data row a comes before data row b in the view's sort (their data order when equal).
    bool sortsBefore(int a, int b) const;
    mutable std::vector<std::vector<QString>> folded_;  // per column, per data row; built on first search
    mutable std::vector<std::optional<QHash<QString, QString>>> lookupIndex_;  // key text -> shown text
};

} // namespace ui
