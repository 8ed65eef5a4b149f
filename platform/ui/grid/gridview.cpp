/*
 * Decides which data rows are shown and in what order, and keeps the footer sums, cell texts and
 * focus in step with them. rebuild() filters and sorts into rows_ (view row to data row) and its
 * inverse rowPos_ (-1 for a hidden row). Setters store a new setting, signal it and call
 * invalidate(), which lays the rows out again. Changes of the data arrive through the listener
 * methods, which first try to adjust rows and sums in place and otherwise rebuild. Sort keys,
 * filters and summaries name columns by id, and columnIndex() and fieldOf() lead from there to the
 * data.
 */
#include "platform/ui/grid/gridview.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSettings>
#include <QTime>
#include <algorithm>
#include <numeric>

namespace ui {

namespace {

// One shared Turkish collator for sorting and comparing. Sort keys can only be compared when they
// come from the same collator settings, so both sides take them from here. Numeric mode is off:
// the text "10" stands before "9".
const QCollator &collator()
{
    static const QCollator c = [] {
        QCollator x(QLocale(QLocale::Turkish, QLocale::Turkey));
        x.setCaseSensitivity(Qt::CaseInsensitive);
        x.setNumericMode(false);
        return x;
    }();
    return c;
}

bool isDateLike(const QVariant &v)
{
    const int t = v.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

// Tells by type, not by content: the text "12" is no number here, so a text column sorts and
// filters as text. Registered custom types, such as a decimal, count when gridNumber() can read
// them.
bool isNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return v.typeId() >= QMetaType::User && gridNumber(v).has_value();
    }
}

// Text is tried as "31.01.2026" first and as ISO "2026-01-31" next; a text that is neither gives
// an invalid date, which callers must test for.
QDate asDate(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        QDate d = QDate::fromString(s, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(s, Qt::ISODate);
        return d;
    }
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

// A filter value may be text as the user typed it, so text is read in the Turkish way: "1.234,5"
// is 1234.5.
std::optional<decimal::Decimal> asNumber(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return parseTurkishDecimal(v.toString());
    return gridNumber(v);
}

// Order of a cell against a filter value; nullopt when they cannot be compared.
std::optional<int> compareForFilter(const QVariant &cell, const QVariant &value)
{
    // The cell's type picks the way of comparing and the filter value is converted to it, so the
    // two arguments are not interchangeable.
    if (isDateLike(cell)) {
        // The time of day counts only when both sides carry one. A cell of 31.01.2026 14:30 equals
        // the filter value 31.01.2026, because then only the dates are compared.
        if (cell.typeId() == QMetaType::QDateTime && value.typeId() == QMetaType::QDateTime) {
            const auto a = cell.toDateTime(), b = value.toDateTime();
            return a < b ? -1 : (b < a ? 1 : 0);
        }
        const QDate a = asDate(cell), b = asDate(value);
        if (!a.isValid() || !b.isValid())
            return std::nullopt;
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    if (cell.typeId() == QMetaType::QTime) {
        const QTime a = cell.toTime();
        const QTime b = value.typeId() == QMetaType::QString ? QTime::fromString(value.toString(), QStringLiteral("hh:mm")) : value.toTime();
        if (!b.isValid())
            return std::nullopt;
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    if (cell.typeId() == QMetaType::Bool)
        return int(cell.toBool()) - int(value.toBool());
    // Numbers are compared as exact decimals, so a double 0.1 equals a decimal 0.1.
    if (isNumberType(cell)) {
        const auto a = asNumber(cell), b = asNumber(value);
        if (!a || !b)
            return std::nullopt;
        return *a < *b ? -1 : (*b < *a ? 1 : 0);
    }
    // Everything else is compared as text. Texts that are equal once folded are equal here
    // whatever the collator would say; it decides the order of the others.
    const QString a = foldTurkish(cell.toString()), b = foldTurkish(value.toString());
    if (a == b)
        return 0;
    const int c = collator().compare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The operator's name in the layout file. Changing a name makes stored layouts with that operator
// unreadable: opFromName() then finds nothing and restoreLayout() refuses the file.
const char *opName(FilterOp op)
{
    switch (op) {
    case FilterOp::Equal: return "=";
    case FilterOp::NotEqual: return "<>";
    case FilterOp::Less: return "<";
    case FilterOp::LessEqual: return "<=";
    case FilterOp::Greater: return ">";
    case FilterOp::GreaterEqual: return ">=";
    case FilterOp::Contains: return "like";
    case FilterOp::IsNull: return "null";
    case FilterOp::NotNull: return "notnull";
    }
    return "=";
}

// Runs opName() over the listed operators until one matches exactly, so a new operator has to be
// added both there and to this list.
std::optional<FilterOp> opFromName(const QString &n)
{
    for (FilterOp op : {FilterOp::Equal, FilterOp::NotEqual, FilterOp::Less, FilterOp::LessEqual, FilterOp::Greater,
                        FilterOp::GreaterEqual, FilterOp::Contains, FilterOp::IsNull, FilterOp::NotNull})
        if (n == QLatin1String(opName(op)))
            return op;
    return std::nullopt;
}

// The operator as filterText() shows it to the user. It is separate from opName(), so the shown
// words can change without touching stored layouts.
QString opText(FilterOp op)
{
    switch (op) {
    case FilterOp::Equal: return QStringLiteral("=");
    case FilterOp::NotEqual: return QStringLiteral("<>");
    case FilterOp::Less: return QStringLiteral("<");
    case FilterOp::LessEqual: return QStringLiteral("<=");
    case FilterOp::Greater: return QStringLiteral(">");
    case FilterOp::GreaterEqual: return QStringLiteral(">=");
    case FilterOp::Contains: return QStringLiteral("içerir");
    case FilterOp::IsNull: return QStringLiteral("boş");
    case FilterOp::NotNull: return QStringLiteral("boş değil");
    }
    return {};
}

// Typed text form of a value in the layout file: "d:2026-01-31", "n:12.5", "s:text", "b:1", "t:12:30", "x:" (null).
QString encodeValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("x:");
    // A date with time has its own prefix, "e:", and is kept to the whole second, as a time is.
    // The prefix carries the type, so that decodeValue() can give back a date rather than a text
    // that looks like one.
    switch (v.typeId()) {
    case QMetaType::QDate: return QStringLiteral("d:") + v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return QStringLiteral("e:") + v.toDateTime().toString(Qt::ISODate);
    case QMetaType::QTime: return QStringLiteral("t:") + v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool: return QStringLiteral("b:") + (v.toBool() ? u'1' : u'0');
    case QMetaType::QString: return QStringLiteral("s:") + v.toString();
    default:
        // Numbers of whatever type share the prefix "n:"; a value that is no number is stored as
        // its text.
        if (const auto d = gridNumber(v))
            return QStringLiteral("n:") + plainNumber(*d);
        return QStringLiteral("s:") + v.toString();
    }
}

// Reads what encodeValue() wrote. The two kinds of nothing differ: "x:" gives a present but null
// QVariant, while an unknown prefix or a body that does not parse gives nullopt, which
// restoreLayout() treats as a broken file.
std::optional<QVariant> decodeValue(const QString &s)
{
    if (s.size() < 2 || s.at(1) != u':')
        return std::nullopt;
    const QString body = s.mid(2);
    switch (s.at(0).unicode()) {
    case 'x': return QVariant();
    case 's': return QVariant(body);
    case 'b': return QVariant(body == u"1");
    case 'd': { const QDate d = QDate::fromString(body, Qt::ISODate); if (!d.isValid()) return std::nullopt; return QVariant(d); }
    case 'e': { const QDateTime d = QDateTime::fromString(body, Qt::ISODate); if (!d.isValid()) return std::nullopt; return QVariant(d); }
    case 't': { const QTime t = QTime::fromString(body, QStringLiteral("hh:mm:ss")); if (!t.isValid()) return std::nullopt; return QVariant(t); }
    case 'n': {
        const auto d = decimal::Decimal::parseExact(body, decimal::NumberStyle::C);
        if (!d)
            return std::nullopt;
        // The stored text does not tell the original number type: "n:12" comes back as a long
        // long, "n:12.5" as a double. The filter comparison goes through decimals, so this makes
        // no difference to it.
        if (d->normalized().scale <= 0)
            return QVariant((long long)d->rescaled(0).value);
        return QVariant(d->toDouble());
    }
    default: return std::nullopt;
    }
}

// The summary's name in the layout file, under the same rule as opName(): kindFromName() must find
// it again or the layout is refused.
const char *kindName(SummaryKind k)
{
    switch (k) {
    case SummaryKind::Sum: return "sum";
    case SummaryKind::Average: return "avg";
    case SummaryKind::Count: return "count";
    case SummaryKind::Min: return "min";
    case SummaryKind::Max: return "max";
    }
    return "sum";
}

std::optional<SummaryKind> kindFromName(const QString &n)
{
    for (SummaryKind k : {SummaryKind::Sum, SummaryKind::Average, SummaryKind::Count, SummaryKind::Min, SummaryKind::Max})
        if (n == QLatin1String(kindName(k)))
            return k;
    return std::nullopt;
}

// A comma list: QSettings hands an unquoted "A,B" back as a list, a quoted one as one text.
QStringList readList(const QSettings &ini, const QString &key)
{
    const QVariant v = ini.value(key);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    return v.toString().split(u',', Qt::SkipEmptyParts);
}

} // namespace

GridView::GridView(QObject *parent) : QObject(parent) {}

// The data is shared and may outlive the view, so the view has to leave its listener list, or a
// later change would call a destroyed object.
GridView::~GridView()
{
    if (data_)
        data_->removeListener(this);
}

// Moves the listener registration from the old data to the new. bindFields() has to come before
// invalidate(), because laying out the rows reads the cells through fields_.
void GridView::setData(std::shared_ptr<GridData> data)
{
    if (data_)
        data_->removeListener(this);
    data_ = std::move(data);
    if (data_)
        data_->addListener(this);
    bindFields();
    focused_ = -1;
    invalidate();
}

// Stores one field index per column, so that reading a cell needs no search by name. A column
// without a field name, or a view without data, has -1. It has to run again after each change of
// columns_ or of the data's fields, before a cell is read.
void GridView::bindFields()
{
    fields_.assign(columns_.size(), -1);
    for (size_t c = 0; c < columns_.size(); ++c)
        if (data_ && !columns_[c].fieldName.isEmpty())
            fields_[c] = data_->fieldIndex(columns_[c].fieldName);
}

// Puts the display order back to the design order and drops the lookup tables, which belong to the
// old columns by index.
void GridView::setColumns(std::vector<GridColumn> columns)
{
    columns_ = std::move(columns);
    lookupIndex_.clear();
    order_.resize(columns_.size());
    std::iota(order_.begin(), order_.end(), 0);
    bindFields();
    emit columnsChanged();
    invalidate();
}

// Compares ids without regard to case; the first match wins and -1 means no such column.
int GridView::columnIndex(const QString &id) const
{
    for (size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].id().compare(id, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

// Takes -1 and other indexes out of range and answers -1, so the result of columnIndex() can be
// passed in unchecked. A result of zero or more also means that data_ is set, as bindFields()
// assigns fields only then.
int GridView::fieldOf(int column) const
{
    return column >= 0 && column < int(fields_.size()) ? fields_[column] : -1;
}

// The column's own horizontal alignment wins. Without one, number fields of a text column go
// right, check columns to the centre and the rest left. An index out of range throws, through
// at().
Qt::Alignment GridView::alignmentOf(int column) const
{
    const GridColumn &col = columns_.at(column);
    if (col.alignment & Qt::AlignHorizontal_Mask)
        return (col.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    const int f = fieldOf(column);
    if (f >= 0 && col.kind == ColumnKind::Text) {
        switch (data_->fieldType(f)) {
        case FieldType::Integer: case FieldType::Int64: case FieldType::Float: case FieldType::Decimal:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            break;
        }
    }
    if (col.kind == ColumnKind::Check)
        return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Positions count all columns, the hidden ones too. The result is false when the column may not
// move or a fixed one lies on its way.
bool GridView::moveColumn(int column, int toPosition)
{
    if (column < 0 || column >= columnCount() || !columns_[column].canMove())
        return false;
    const int from = int(std::find(order_.begin(), order_.end(), column) - order_.begin());
    toPosition = std::clamp(toPosition, 0, columnCount() - 1);
    // a fixed column keeps its place: nothing may pass over it
    const int lo = std::min(from, toPosition), hi = std::max(from, toPosition);
    for (int p = lo; p <= hi; ++p)
        if (order_[p] != column && columns_[order_[p]].fixed)
            return false;
    // toPosition is the place the column has afterwards: with the order 0,1,2,3, moving column 0
    // to position 2 first leaves 1,2,3 and then gives 1,2,0,3.
    order_.erase(order_.begin() + from);
    order_.insert(order_.begin() + toPosition, column);
    emit columnsChanged();
    return true;
}

void GridView::setColumnVisible(int column, bool visible)
{
    if (column < 0 || column >= columnCount() || columns_[column].visible == visible)
        return;
    columns_[column].visible = visible;
    emit columnsChanged();
}

// A width below the column's minimum is raised to it, and that still counts as success.
bool GridView::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= columnCount() || !columns_[column].canResize())
        return false;
    columns_[column].width = std::max(width, columns_[column].minWidth);
    emit columnsChanged();
    return true;
}

void GridView::setColumnCaption(int column, const QString &caption)
{
    columns_.at(column).caption = caption;
    emit columnsChanged();
}

void GridView::setColumnReadOnly(int column, bool readOnly)
{
    columns_.at(column).readOnly = readOnly;
}

// The folded search texts are made from masked text, and a summary without a mask of its own
// borrows the column's, so a new mask reaches beyond the cells themselves.
void GridView::setColumnMask(int column, const QString &mask)
{
    columns_.at(column).displayMask = mask;
    folded_.clear();
    summariesDirty_ = true;
    emit rowsReset();
    emit summariesChanged();
}

// Cell texts of a lookup column come from these items, so the folded texts and the key tables made
// from the old ones are dropped; cellText() and foldedText() build them again on demand.
void GridView::setColumnLookup(int column, std::vector<LookupItem> items)
{
    columns_.at(column).lookupItems = std::move(items);
    folded_.clear();
    lookupIndex_.clear();
    emit rowsReset();
}

void GridView::setColumnDropDown(int column, QStringList items)
{
    columns_.at(column).dropDownItems = std::move(items);
}

// Listed in display order, not by index.
std::vector<int> GridView::hiddenColumns() const
{
    std::vector<int> out;
    for (int c : order_)
        if (!columns_[c].visible)
            out.push_back(c);
    return out;
}

// ---- rows

void GridView::invalidate()
{
    // The focused data row has to be read before rebuild(), while rows_ still holds the old order;
    // fixFocus() then looks up where that row stands now.
    const int prevData = focusedDataRow();
    const int prevView = focused_;
    rebuild();
    summariesDirty_ = true;
    fixFocus(prevData);
    emit rowsReset();
    emit summariesChanged();
    // Both are compared, because after sorting the same view position may hold another data row,
    // and the other way round.
    if (focused_ != prevView || prevData != focusedDataRow())
        emit focusedRowChanged(prevView, focused_);
}

// Lets const readers lay the rows out when they are first needed.
void GridView::ensure() const
{
    if (dirty_)
        rebuild();
}

// Fills rows_ and rowPos_ from nothing. With three data rows, newest first and row 1 filtered out,
// rows_ is {2, 0} and rowPos_ is {1, -1, 0}. It sends no signals and leaves the focus and the sums
// alone; callers see to those.
void GridView::rebuild() const
{
    dirty_ = false;
    rows_.clear();
    const int n = data_ ? data_->rowCount() : 0;
    rowPos_.assign(n, -1);
    const bool filtering = filterActive_ && !filter_.empty();
    const bool finding = !findFolded_.isEmpty() && findMode_ == FindMode::Filter;
    rows_.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Newest first only turns the starting order round. The sort below is stable, so rows with
        // equal keys keep this order.
        const int r = newestFirst_ ? n - 1 - i : i;
        if ((!filtering || passesFilter(r)) && (!finding || passesFind(r)))
            rows_.push_back(r);
    }

    std::vector<std::pair<int, Qt::SortOrder>> keys;
    for (const SortKey &k : sort_) {
        const int c = columnIndex(k.column);
        // A key whose column is gone or has no field is passed over, not removed, and works again
        // once the column is back.
        if (c >= 0 && fieldOf(c) >= 0)
            keys.emplace_back(c, k.order);
    }
    if (!keys.empty() && rows_.size() > 1) {
        // One key per row and sort column, taken once, so that sorting compares plain values.
        struct Key { int kind = 0; double num = 0; QString text; };
        // The tables are indexed by data row, so they span all n rows although only shown ones are
        // filled. Collator keys lie in a dense list of their own, with textIndex leading from a
        // row to its key.
        std::vector<std::vector<Key>> table(keys.size());
        std::vector<std::vector<QCollatorSortKey>> textKeys(keys.size());
        std::vector<std::vector<int>> textIndex(keys.size());
        for (size_t k = 0; k < keys.size(); ++k) {
            const int c = keys[k].first;
            auto &col = table[k];
            col.resize(n);
            textIndex[k].assign(n, -1);
            for (int r : rows_) {
                Key &key = col[r];
                QString text;
                key.kind = sortValue(r, c, &key.num, &text);
                if (key.kind == 3) {
                    textIndex[k][r] = int(textKeys[k].size());
                    textKeys[k].push_back(collator().sortKey(text));
                }
            }
        }
        // Kinds are compared before values: empty cells, then numbers, then text. Descending order
        // turns the whole comparison round, so empty cells then stand last. A tie goes on to the
        // next key.
        std::stable_sort(rows_.begin(), rows_.end(), [&](int a, int b) {
            for (size_t k = 0; k < keys.size(); ++k) {
                const Key &x = table[k][a], &y = table[k][b];
                int c = 0;
                if (x.kind != y.kind)
                    c = x.kind < y.kind ? -1 : 1;  // empty cells first
                else if (x.kind == 1)
                    c = x.num < y.num ? -1 : (y.num < x.num ? 1 : 0);
                else if (x.kind == 3)
                    c = textKeys[k][textIndex[k][a]].compare(textKeys[k][textIndex[k][b]]);
                if (c != 0)
                    return keys[k].second == Qt::AscendingOrder ? c < 0 : c > 0;
            }
            return false;
        });
    }
    for (size_t i = 0; i < rows_.size(); ++i)
        rowPos_[rows_[i]] = int(i);
}

// Reduces a cell to something quick to compare and returns its kind: 0 for empty, 1 when num is
// set, 3 when text is set. The caller must not read the other output. rebuild() and sortsBefore()
// both rely on these kinds and on their order.
int GridView::sortValue(int dataRow, int column, double *num, QString *text) const
{
    const QVariant v = data_->value(dataRow, fieldOf(column));
    if (!v.isValid() || v.isNull())
        return 0;
    // Lookup cells sort by the text the user sees, not by the key stored in the data.
    if (columns_[column].kind == ColumnKind::Lookup) {
        *text = foldTurkish(cellText(dataRow, column));
        return 3;
    }
    // Dates and date-times share one scale in days. 01.01.1970 as a date is Julian day 2440588; as
    // a date-time, noon UTC of that day gives 0.5 + 2440587.5, the same number, and midnight lies
    // half a day before it.
    if (isDateLike(v)) {
        *num = v.typeId() == QMetaType::QDate ? double(v.toDate().toJulianDay())
                                              : double(v.toDateTime().toMSecsSinceEpoch()) / 86400000.0 + 2440587.5;
        return 1;
    }
    if (v.typeId() == QMetaType::QTime) {
        *num = v.toTime().msecsSinceStartOfDay();
        return 1;
    }
    if (v.typeId() == QMetaType::Bool) {
        *num = v.toBool();
        return 1;
    }
    // For a custom type the optional can be read without a test, since isNumberType() has just
    // found a number in it.
    if (isNumberType(v)) {
        *num = v.typeId() >= QMetaType::User ? gridNumber(v)->toDouble() : v.toDouble();
        return 1;
    }
    *text = foldTurkish(v.toString());
    return 3;
}

// The comparison of rebuild() for a single pair of rows, without the prepared key tables. The two
// must agree in each detail: placeRow() searches by halves in rows that rebuild() sorted, and a
// difference would put the new row in the wrong place.
bool GridView::sortsBefore(int a, int b) const
{
    for (const SortKey &k : sort_) {
        const int c = columnIndex(k.column);
        if (c < 0 || fieldOf(c) < 0)
            continue;
        double na = 0, nb = 0;
        QString ta, tb;
        const int ka = sortValue(a, c, &na, &ta), kb = sortValue(b, c, &nb, &tb);
        int cmp = 0;
        if (ka != kb)
            cmp = ka < kb ? -1 : 1;
        else if (ka == 1)
            cmp = na < nb ? -1 : (nb < na ? 1 : 0);
        else if (ka == 3)
            cmp = collator().sortKey(ta).compare(collator().sortKey(tb));
        if (cmp != 0)
            return k.order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
    }
    // The sort is stable: rows of equal keys keep the data's order.
    return a < b;
}

// Puts one inserted row into a sorted or filtered view without sorting again. Returns false with
// nothing changed when the case does not fit; the caller then rebuilds. The data has already grown
// by the row, while rows_ and rowPos_ still hold the old numbering.
bool GridView::placeRow(int first, int count)
{
    const bool finding = !findFolded_.isEmpty() && findMode_ == FindMode::Filter;
    const int n = data_ ? data_->rowCount() : 0;
    if (!data_ || !data_->isReadOnly() || dirty_ || finding || newestFirst_ || count != 1 ||
        int(rowPos_.size()) + 1 != n)
        return false;
    // Later rows have already moved up by one in the data, so the numbers must follow before
    // sortsBefore() reads cells by them. With a row inserted at 2, {3, 1, 2} becomes {4, 1, 3}.
    for (int &r : rows_)
        if (r >= first)
            ++r;
    int pos = -1;
    // A row the filter hides is still handled: it gets -1 in rowPos_, and no insertion is
    // signalled.
    if (!(filterActive_ && !filter_.empty()) || passesFilter(first)) {
        pos = int(std::lower_bound(rows_.begin(), rows_.end(), first,
                                   [this](int a, int b) { return sortsBefore(a, b); }) -
                  rows_.begin());
        rows_.insert(rows_.begin() + pos, first);
    }
    // Has to be done before sumsFollowRows(), which asks rowPos_ whether the new row is shown.
    rowPos_.assign(size_t(n), -1);
    for (size_t i = 0; i < rows_.size(); ++i)
        rowPos_[size_t(rows_[i])] = int(i);
    if (!sumsFollowRows(first, count, true))
        summariesDirty_ = true;
    if (pos >= 0)
        emit rowsInsertedAt(pos, 1);
    return true;
}

// The counterpart of placeRow() for removed rows, of which at most one may be shown. The data has
// already shrunk, so rowPos_, still in the old numbering, is longer than it by count.
bool GridView::dropRows(int first, int count)
{
    const bool finding = !findFolded_.isEmpty() && findMode_ == FindMode::Filter;
    const int n = data_ ? data_->rowCount() : 0;
    if (!data_ || !data_->isReadOnly() || dirty_ || finding || newestFirst_ || count < 1 ||
        int(rowPos_.size()) - count != n)
        return false;
    // The search runs before anything is changed, so returning false here leaves the view whole
    // for the rebuild.
    int pos = -1;
    for (int r = first; r < first + count; ++r)
        if (rowPos_[size_t(r)] >= 0) {
            if (pos >= 0)
                return false; // more than one shown row: laid out again
            pos = rowPos_[size_t(r)];
        }
    if (!sumsFollowRows(first, count, false))
        summariesDirty_ = true;
    if (pos >= 0)
        rows_.erase(rows_.begin() + pos);
    // Rows behind the gap take their new numbers: with row 2 removed, {4, 0} becomes {3, 0}.
    for (int &r : rows_)
        if (r >= first + count)
            r -= count;
    rowPos_.assign(size_t(n), -1);
    for (size_t i = 0; i < rows_.size(); ++i)
        rowPos_[size_t(rows_[i])] = int(i);
    if (pos >= 0)
        emit rowsRemovedAt(pos, 1);
    return true;
}

// Tests the data row against the conditions and joins the results by join_. skipColumn leaves the
// conditions of one column out, which distinctTexts() needs to offer values the column's own
// filter hides. It does not look at filterActive_; callers do.
bool GridView::passesFilter(int dataRow, int skipColumn) const
{
    bool any = false, all = true, seen = false;
    for (const FilterCondition &fc : filter_) {
        const int c = columnIndex(fc.column);
        if (c < 0 || c == skipColumn)
            continue;
        const int f = fieldOf(c);
        if (f < 0)
            continue;
        seen = true;
        const QVariant v = data_->value(dataRow, f);
        // An empty text counts as an empty cell, the same as null.
        const bool null = !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
        bool ok = false;
        if (fc.op == FilterOp::IsNull) {
            ok = null;
        } else if (fc.op == FilterOp::NotNull) {
            ok = !null;
        } else if (fc.op == FilterOp::Contains) {
            // Searches the text as shown, with mask and lookup applied, not the raw value.
            ok = !null && foldTurkish(cellText(dataRow, c)).contains(foldTurkish(fc.value.toString()));
        } else if (null) {
            // An empty cell passes "=" only against a null value and fails the other comparisons,
            // so "<> 5" hides empty cells too. A filled cell that cannot be compared with the
            // value fails likewise, because ok stays false.
            ok = fc.op == FilterOp::Equal ? (!fc.value.isValid() || fc.value.isNull()) : false;
        } else if (const auto cmp = compareForFilter(v, fc.value)) {
            switch (fc.op) {
            case FilterOp::Equal: ok = *cmp == 0; break;
            case FilterOp::NotEqual: ok = *cmp != 0; break;
            case FilterOp::Less: ok = *cmp < 0; break;
            case FilterOp::LessEqual: ok = *cmp <= 0; break;
            case FilterOp::Greater: ok = *cmp > 0; break;
            case FilterOp::GreaterEqual: ok = *cmp >= 0; break;
            default: break;
            }
        }
        any = any || ok;
        all = all && ok;
    }
    // Conditions on missing or unbound columns do not count. When none is left the row is shown;
    // otherwise "or" over nothing would hide the whole list.
    if (!seen)
        return true;
    return join_ == FilterJoin::And ? all : any;
}

// Gives the folded text of a cell from a cache that is filled a whole column at a time, on the
// column's first use. The row must exist in the data. The reference holds only until the cache is
// cleared, which inserting, removing and resetting rows do.
const QString &GridView::foldedText(int dataRow, int column) const
{
    if (folded_.size() != columns_.size())
        folded_.assign(columns_.size(), {});
    auto &col = folded_[column];
    if (col.empty() && data_ && data_->rowCount() > 0) {
        const int n = data_->rowCount();
        col.resize(n);
        for (int r = 0; r < n; ++r)
            col[r] = foldTurkish(cellText(r, column));
    }
    return col[dataRow];
}

// Plain search wants the whole text inside one cell. In the extended syntax an excluded word in
// one searchable column rejects the row, and each wanted word must occur somewhere, though
// different words may be in different columns. A search of exclusions alone passes the remaining
// rows.
bool GridView::passesFind(int dataRow) const
{
    auto found = [&](const QString &word) {
        for (int c = 0; c < columnCount(); ++c)
            if (columns_[c].searchable && fieldOf(c) >= 0 && foldedText(dataRow, c).contains(word))
                return true;
        return false;
    };
    if (!findExtended_)
        return found(findFolded_);
    for (const QString &w : findExcluded_)
        if (found(w))
            return false;
    for (const QString &w : findWords_)
        if (!found(w))
            return false;
    return true;
}

// Looks at one cell: a single wanted word is enough here, whereas passesFind() needs all of them
// in the row. Excluded words play no part, and the find mode does not matter.
bool GridView::cellMatchesFind(int viewRow, int column) const
{
    if (findFolded_.isEmpty() || column < 0 || column >= columnCount() || !columns_[column].searchable || fieldOf(column) < 0)
        return false;
    const int r = dataRow(viewRow);
    if (r < 0)
        return false;
    if (!findExtended_)
        return foldedText(r, column).contains(findFolded_);
    for (const QString &w : findWords_)
        if (foldedText(r, column).contains(w))
            return true;
    return false;
}

// Keeps the focus on the same data row if it is still shown, otherwise on the same position as far
// as the rows reach. The row number must still mean the same row, so this is no help after the
// data was renumbered; the listener methods keep the position instead.
void GridView::fixFocus(int previousDataRow)
{
    ensure();
    const int n = int(rows_.size());
    if (n == 0) {
        focused_ = -1;
        return;
    }
    if (previousDataRow >= 0 && previousDataRow < int(rowPos_.size()) && rowPos_[previousDataRow] >= 0) {
        focused_ = rowPos_[previousDataRow];
        return;
    }
    focused_ = std::clamp(focused_, 0, n - 1);
}

int GridView::rowCount() const
{
    ensure();
    return int(rows_.size());
}

// The result is -1 for a position out of range. viewRow() is the way back and gives -1 for a
// hidden row as well.
int GridView::dataRow(int viewRow) const
{
    ensure();
    return viewRow >= 0 && viewRow < int(rows_.size()) ? rows_[viewRow] : -1;
}

int GridView::viewRow(int dataRow) const
{
    ensure();
    return dataRow >= 0 && dataRow < int(rowPos_.size()) ? rowPos_[dataRow] : -1;
}

QVariant GridView::value(int viewRow, int column) const
{
    const int r = dataRow(viewRow);
    const int f = fieldOf(column);
    return r < 0 || f < 0 ? QVariant() : data_->value(r, f);
}

// Makes the text for display, search and "contains" filters. It takes a data row, not a view row,
// because rebuild() needs it while rows_ is still being filled; calling dataRow() from here would
// read a half-built list.
QString GridView::cellText(int dataRow, int column) const
{
    const int f = fieldOf(column);
    if (f < 0 || !data_)
        return {};
    const GridColumn &col = columns_[column];
    const QVariant v = data_->value(dataRow, f);
    QString text;
    if (col.kind == ColumnKind::Lookup) {
        if (!v.isValid() || v.isNull())
            return {};
        // One key table per column, built on the first lookup cell read. Keys are compared as
        // text, so the number 5 in the data finds an item whose key is "5". A key without an item
        // is shown itself.
        if (lookupIndex_.size() != columns_.size())
            lookupIndex_.assign(columns_.size(), std::nullopt);
        auto &index = lookupIndex_[column];
        if (!index) {
            index.emplace();
            index->reserve(qsizetype(col.lookupItems.size()));
            for (const LookupItem &it : col.lookupItems)
                if (!index->contains(it.key.toString()))
                    index->insert(it.key.toString(), it.text);  // the first of equal keys, as a list shows it
        }
        const QString key = v.toString();
        const auto it = index->constFind(key);
        return it == index->constEnd() ? key : *it;
    }
    if (col.kind == ColumnKind::Check)
        return {};
    // The edit mask applies to text values only; a number or date in such a column still takes the
    // display mask.
    if (!col.editMask.isEmpty() && v.typeId() == QMetaType::QString)
        text = formatEditMask(v.toString(), col.editMask);
    else
        text = formatValue(v, col.displayMask);
    // Compared after formatting: 0 under the mask "0.00" is "0,00", and that is the text to list
    // for it to be shown blank.
    if (!col.blankTexts.isEmpty() && col.blankTexts.contains(text))
        return {};
    return text;
}

QString GridView::displayText(int viewRow, int column) const
{
    const int r = dataRow(viewRow);
    return r < 0 ? QString() : cellText(r, column);
}

// Throws GridError when there is no such row or field, or the column is read-only, and writes
// nothing then. The view's caches and sums are not renewed here; valueChanged() does that.
void GridView::setValue(int viewRow, int column, const QVariant &v)
{
    const int r = dataRow(viewRow);
    const int f = fieldOf(column);
    if (r < 0 || f < 0)
        throw GridError(QStringLiteral("Kayıt bulunamadı."));
    if (columns_[column].readOnly)
        throw GridError(QStringLiteral("'%1' değiştirilemez.").arg(columns_[column].caption));
    data_->setValue(r, f, v);
}

// ---- sorting

void GridView::setNewestFirst(bool on)
{
    if (newestFirst_ == on)
        return;
    newestFirst_ = on;
    invalidate();
}

// Replaces the whole sort by this one column; a column that may not be sorted is ignored without a
// signal.
void GridView::setSort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount() || !columns_[column].canSort())
        return;
    tumunuIste();
    sort_ = {SortKey{columns_[column].id(), order}};
    emit sortChanged();
    invalidate();
}

// Takes several keys in order of weight. Unlike setSort() it does not ask canSort(), so that is up
// to the caller.
void GridView::setSortKeys(std::vector<SortKey> keys)
{
    if (!keys.empty())
        tumunuIste();
    sort_ = std::move(keys);
    emit sortChanged();
    invalidate();
}

void GridView::clearSorting()
{
    if (sort_.empty())
        return;
    sort_.clear();
    emit sortChanged();
    invalidate();
}

std::optional<Qt::SortOrder> GridView::sortOrderOf(int column) const
{
    for (const SortKey &k : sort_)
        if (columnIndex(k.column) == column)
            return k.order;
    return std::nullopt;
}

// ---- filter

void GridView::setFilter(std::vector<FilterCondition> conditions, FilterJoin join)
{
    // The new conditions replace the old ones and are switched on at once; an empty list switches
    // the filter off.
    if (!conditions.empty())
        tumunuIste();
    filter_ = std::move(conditions);
    join_ = join;
    filterActive_ = !filter_.empty();
    emit filterChanged();
    invalidate();
}

// Adding a condition switches the filter on, so earlier conditions that were switched off work
// again along with it, under the join already set.
void GridView::addFilter(const FilterCondition &c)
{
    tumunuIste();
    filter_.push_back(c);
    filterActive_ = true;
    emit filterChanged();
    invalidate();
}

// Removes all conditions of the column. The others stay as they are, on or off; when none is left
// the filter is switched off.
void GridView::removeColumnFilter(int column)
{
    const QString id = column >= 0 && column < columnCount() ? columns_[column].id() : QString();
    filter_.erase(std::remove_if(filter_.begin(), filter_.end(),
                                 [&](const FilterCondition &c) { return c.column.compare(id, Qt::CaseInsensitive) == 0; }),
                  filter_.end());
    if (filter_.empty())
        filterActive_ = false;
    emit filterChanged();
    invalidate();
}

void GridView::clearFilter()
{
    if (filter_.empty() && !filterActive_)
        return;
    filter_.clear();
    filterActive_ = false;
    emit filterChanged();
    invalidate();
}

// Switches the conditions on or off without losing them, so the same filter can be brought back.
void GridView::setFilterActive(bool on)
{
    if (filterActive_ == on)
        return;
    if (on && !filter_.empty())
        tumunuIste();
    filterActive_ = on;
    emit filterChanged();
    invalidate();
}

bool GridView::columnFiltered(int column) const
{
    if (!filterActive_ || column < 0 || column >= columnCount())
        return false;
    for (const FilterCondition &c : filter_)
        if (columnIndex(c.column) == column)
            return true;
    return false;
}

// Describes the conditions whether they are switched on or not, for example "[Tutar] >= '1.500,00'
// VE [Ad] boş". The text kept with a condition is preferred; without one the value is formatted by
// the column's mask. A column that no longer exists is named by its id.
QString GridView::filterText() const
{
    QStringList parts;
    for (const FilterCondition &c : filter_) {
        const int col = columnIndex(c.column);
        const QString caption = col >= 0 ? columns_[col].caption : c.column;
        QString v = c.displayText;
        if (v.isEmpty() && c.op != FilterOp::IsNull && c.op != FilterOp::NotNull)
            v = formatValue(c.value, col >= 0 ? columns_[col].displayMask : QString());
        parts << (QStringLiteral("[%1] %2").arg(caption, opText(c.op)) + (v.isEmpty() ? QString() : QStringLiteral(" '") + v + u'\''));
    }
    return parts.join(join_ == FilterJoin::And ? QStringLiteral(" VE ") : QStringLiteral(" VEYA "));
}

// The texts to choose from in a column's filter. Conditions on other columns narrow them, while
// the column's own condition and the search do not. The limit stops the collecting, in data order,
// before the sort: a short limit gives the first texts met, not the first of the alphabet.
QStringList GridView::distinctTexts(int column, int limit) const
{
    QStringList out;
    const int f = fieldOf(column);
    if (!data_ || f < 0)
        return out;
    tumunuIste();
    // Keeps the raw value of the first row with each text, so the list can be sorted by value
    // afterwards.
    QHash<QString, QVariant> raw;
    const bool filtering = filterActive_ && !filter_.empty();
    const int n = data_->rowCount();
    for (int r = 0; r < n && int(out.size()) < limit; ++r) {
        if (filtering && !passesFilter(r, column))
            continue;
        const QString t = cellText(r, column);
        if (!t.isEmpty() && !raw.contains(t)) {
            raw.insert(t, data_->value(r, f));
            out << t;
        }
    }
    // in the column's own order: numbers and dates by value, text alphabetically
    const bool byValue = columns_[column].kind != ColumnKind::Lookup;
    // By value 9 stands before 10, where as text "10" would come first. Lookup columns go by their
    // shown text, as in rebuild(), and so do values that cannot be compared.
    std::sort(out.begin(), out.end(), [&](const QString &a, const QString &b) {
        const QVariant va = raw.value(a), vb = raw.value(b);
        if (byValue && va.typeId() != QMetaType::QString) {
            if (const auto c = compareForFilter(va, vb))
                return *c < 0;
        }
        return collator().compare(a, b) < 0;
    });
    return out;
}

// Turns a chosen text back into a condition on the raw value of the first data row that shows it:
// "1.234,50" becomes "= 1234.5", with the text kept for filterText(). nullopt means that no row
// shows the text.
std::optional<FilterCondition> GridView::conditionForText(int column, const QString &text) const
{
    const int f = fieldOf(column);
    if (!data_ || f < 0)
        return std::nullopt;
    tumunuIste();
    for (int r = 0; r < data_->rowCount(); ++r)
        if (cellText(r, column) == text)
            return FilterCondition{columns_[column].id(), FilterOp::Equal, data_->value(r, f), text};
    return std::nullopt;
}

// ---- find

void GridView::setFindText(const QString &text)
{
    // Both forms of the search are prepared here, the whole folded text and the word lists, so
    // setFindExtendedSyntax() can switch between them without parsing again.
    if (text == find_)
        return;
    if (!text.trimmed().isEmpty())
        tumunuIste();
    find_ = text;
    findFolded_ = foldTurkish(text.trimmed());
    findWords_.clear();
    findExcluded_.clear();
    // words and "quoted phrases"; a leading '-' excludes
    QString cur;
    bool quoted = false;
    // Ends a word: a sign in front picks the list and is cut off, then the quotes go. A lone '-'
    // or '+' is no word and is dropped.
    auto flush = [&] {
        QString w = cur.trimmed();
        cur.clear();
        const bool exclude = w.startsWith(u'-') && w.size() > 1;
        if (exclude || (w.startsWith(u'+') && w.size() > 1))
            w.remove(0, 1);
        w.remove(u'"');
        if (!w.isEmpty() && w != u"-" && w != u"+")
            (exclude ? findExcluded_ : findWords_) << w;
    };
    // A space inside quotes belongs to the phrase. Typing "a b" in quotes, then -c +d, gives the
    // wanted words "a b" and "d" and the excluded word "c"; a '-' before a quoted phrase excludes
    // the phrase.
    for (const QChar ch : findFolded_) {
        if (ch == u'"')
            quoted = !quoted;
        if (ch == u' ' && !quoted)
            flush();
        else
            cur += ch;
    }
    // The last word has no space behind it to end it.
    flush();
    invalidate();
}

// The list is complete: columns not named in it are no longer searched.
void GridView::setSearchColumns(const QStringList &ids)
{
    for (GridColumn &c : columns_)
        c.searchable = ids.contains(c.id(), Qt::CaseInsensitive);
    invalidate();
}

void GridView::setFindExtendedSyntax(bool on)
{
    if (on == findExtended_)
        return;
    findExtended_ = on;
    invalidate();
}

// Only FindMode::Filter hides rows. In another mode they all stay, and cellMatchesFind() still
// tells which cells match.
void GridView::setFindMode(FindMode m)
{
    if (m == findMode_)
        return;
    findMode_ = m;
    invalidate();
}

// ---- summaries

void GridView::setSummaries(std::vector<SummaryItem> items)
{
    // Values are not worked out here; summaryValue() does it when one is asked for.
    summaries_ = std::move(items);
    summariesDirty_ = true;
    emit summariesChanged();
}

// A mask changes only how the value is written, so the computed sums stay valid.
void GridView::setSummaryMask(int index, const QString &mask)
{
    if (index < 0 || index >= int(summaries_.size()))
        return;
    summaries_[index].mask = mask;
    emit summariesChanged();
}

void GridView::setSummaryMask(const QString &column, const QString &mask)
{
    for (SummaryItem &s : summaries_)
        if (s.column.compare(column, Qt::CaseInsensitive) == 0)
            s.mask = mask;
    emit summariesChanged();
}

int GridView::summaryIndex(const QString &column) const
{
    for (size_t i = 0; i < summaries_.size(); ++i)
        if (summaries_[i].column.compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Adds the summaries up over the shown rows. For a sum it also remembers in summaryTerms_ what
// each data row put in, so that a later change can take the old amount out again; hidden rows and
// cells that are no number hold nothing there.
void GridView::computeSummaries() const
{
    ensure();
    summariesDirty_ = false;
    summaryValues_.assign(summaries_.size(), std::nullopt);
    summaryTerms_.assign(summaries_.size(), {});
    for (size_t i = 0; i < summaries_.size(); ++i) {
        const SummaryItem &s = summaries_[i];
        const int c = columnIndex(s.column);
        const int f = fieldOf(c);
        SummaryTerms *terms = nullptr;
        if (s.kind == SummaryKind::Sum && f >= 0 && data_) {
            terms = &summaryTerms_[i];
            terms->assign(size_t(data_->rowCount()), std::nullopt);
        }
        // A count without a field counts the shown rows; one with a field counts the cells that
        // are not null.
        if (s.kind == SummaryKind::Count && f < 0) {
            summaryValues_[i] = decimal::Decimal{(long long)rows_.size(), 0};
            continue;
        }
        if (f < 0)
            continue;
        decimal::Decimal sum;
        bool beyondRange = false; // a sum past 64 bits shows an empty footer, never a wrong one
        long long count = 0;
        std::optional<decimal::Decimal> best;
        for (int r : rows_) {
            const QVariant v = data_->value(r, f);
            if (s.kind == SummaryKind::Count) {
                if (v.isValid() && !v.isNull())
                    ++count;
                continue;
            }
            // Cells that are no number are left out of the count as well: the average of 10, an
            // empty cell and 20 is 15, not 10.
            const auto d = gridNumber(v);
            if (!d)
                continue;
            if (terms)
                (*terms)[size_t(r)] = d;
            ++count;
            if (!beyondRange && (s.kind == SummaryKind::Sum || s.kind == SummaryKind::Average)) {
                try {
                    sum = decimal::Decimal::sumNearest(sum, *d);
                } catch (const decimal::Overflow &) {
                    beyondRange = true;
                }
            }
            if (!best || (s.kind == SummaryKind::Min ? *d < *best : *best < *d))
                best = *d;
        }
        // The value stays empty and the terms are dropped, so the methods that move sums by
        // differences turn this summary down and it is added up from the rows again.
        if (beyondRange) {
            summaryTerms_[i].clear();
            continue;
        }
        // Without a single number the average, minimum and maximum stay empty, while a sum keeps
        // its starting value.
        switch (s.kind) {
        case SummaryKind::Sum: summaryValues_[i] = sum; break;
        case SummaryKind::Count: summaryValues_[i] = decimal::Decimal{count, 0}; break;
        case SummaryKind::Average:
            // twelve decimals, ties away from zero as the masks round
            if (count)
                summaryValues_[i] = decimal::Decimal::quotient(sum, count, 12, decimal::Rounding::HalfAwayFromZero);
            break;
        case SummaryKind::Min: case SummaryKind::Max: summaryValues_[i] = best; break;
        }
    }
}

// Adds up only when something has marked the sums stale. The size test covers a list of summaries
// that has grown or shrunk since. An index out of range gives nothing.
std::optional<decimal::Decimal> GridView::summaryValue(int index) const
{
    tumunuIste();
    if (summariesDirty_ || summaryValues_.size() != summaries_.size())
        computeSummaries();
    return index >= 0 && index < int(summaryValues_.size()) ? summaryValues_[index] : std::nullopt;
}

QString GridView::summaryText(int index) const
{
    // The footer stays blank while rows are still arriving: a sum over some of them is no sum to show.
    if (data_ && data_->eksik())
        return {};
    const auto v = summaryValue(index);
    if (!v)
        return {};
    const SummaryItem &s = summaries_[index];
    if (s.zeroAsBlank && v->isZero())
        return {};
    const int c = columnIndex(s.column);
    // A summary without a mask takes its column's, except a count: three rows under "0.00" would
    // read "3,00".
    QString mask = s.mask;
    if (mask.isEmpty() && c >= 0 && s.kind != SummaryKind::Count)
        mask = columns_[c].displayMask;
    const QString text = formatNumber(*v, mask);
    if (c >= 0 && columns_[c].blankTexts.contains(text))
        return {};
    return text;
}

// ---- focus

int GridView::focusedRow() const
{
    // focused_ may lie outside the rows, for example as -1; it is brought into range on reading,
    // so -1 comes back only when no row is shown.
    ensure();
    if (rows_.empty())
        return -1;
    return std::clamp(focused_, 0, int(rows_.size()) - 1);
}

// The position is clamped to the shown rows, and the signal is sent only when it really changes.
void GridView::setFocusedRow(int viewRow)
{
    const int n = rowCount();
    const int now = n == 0 ? -1 : std::clamp(viewRow, 0, n - 1);
    const int prev = focusedRow();
    focused_ = now;
    if (now != prev)
        emit focusedRowChanged(prev, now);
}

int GridView::focusedDataRow() const
{
    return dataRow(focusedRow());
}

// ---- data listener

void GridView::dataReset()
{
    // a refresh keeps the focused position, as far as the new rows reach
    folded_.clear();
    // Read before the rows are laid out anew. The position is kept, not the data row, since after
    // a reset the same row number may stand for another record.
    const int prev = focusedRow();
    bindFields();  // a new result may bring other fields (a list that opened on an empty one)
    rebuild();
    summariesDirty_ = true;
    const int n = int(rows_.size());
    focused_ = n == 0 ? -1 : std::clamp(prev, 0, n - 1);
    emit rowsReset();
    emit summariesChanged();
    if (focused_ != prev)
        emit focusedRowChanged(prev, focused_);
}

// True when view row and data row are the same number throughout. The listener methods use this to
// extend or cut rows_ at its end and to pass data row numbers on as view rows.
bool GridView::inDataOrder() const
{
    // A line table's calculated fields change with the rows beside them: its rows are laid out again.
    return data_ && data_->isReadOnly() && !dirty_ && !newestFirst_ && sort_.empty() &&
           !(filterActive_ && !filter_.empty()) && !(!findFolded_.isEmpty() && findMode_ == FindMode::Filter);
}

// Moves the footer values by the rows that came or went, instead of adding up the whole table. The
// data has already changed; for inserted rows rowPos_ must already cover them. On false the values
// may be partly moved, so the caller has to set summariesDirty_.
bool GridView::sumsFollowRows(int first, int count, bool inserted)
{
    if (summariesDirty_ || summaryValues_.size() != summaries_.size() || summaryTerms_.size() != summaries_.size())
        return false;
    // First all summaries are checked and then they are changed. Average, minimum, maximum and the
    // count of a field cannot be moved this way and send the whole footer to computeSummaries().
    for (size_t i = 0; i < summaries_.size(); ++i) {
        const SummaryItem &s = summaries_[i];
        const int f = fieldOf(columnIndex(s.column));
        if (s.kind == SummaryKind::Count && f < 0)
            continue; // set from the rows' number below
        SummaryTerms &terms = summaryTerms_[i];
        if (s.kind != SummaryKind::Sum || f < 0 || !summaryValues_[i] ||
            int(terms.size()) != data_->rowCount() + (inserted ? -count : count))
            return false;
    }
    for (size_t i = 0; i < summaries_.size(); ++i) {
        const SummaryItem &s = summaries_[i];
        const int f = fieldOf(columnIndex(s.column));
        if (s.kind == SummaryKind::Count && f < 0) {
            summaryValues_[i] = decimal::Decimal{(long long)rows_.size(), 0};
            continue;
        }
        SummaryTerms &terms = summaryTerms_[i];
        decimal::Decimal sum = *summaryValues_[i];
        try {
            if (inserted) {
                // Empty places are opened first, so that the terms behind them keep matching their
                // rows' new numbers; shown rows with a number then fill theirs.
                terms.insert(size_t(first), size_t(count), std::nullopt);
                for (int r = first; r < first + count; ++r)
                    if (rowPos_[size_t(r)] >= 0 && (terms[size_t(r)] = gridNumber(data_->value(r, f))))
                        sum = decimal::Decimal::sumNearest(sum, *terms[size_t(r)]);
            } else {
                // The removed rows can no longer be read from the data, so their amounts come from
                // the remembered terms.
                for (int r = first; r < first + count; ++r)
                    if (terms[size_t(r)])
                        sum = decimal::Decimal::sumNearest(sum, -*terms[size_t(r)]);
                terms.erase(size_t(first), size_t(count));
            }
        } catch (const decimal::Overflow &) {
            return false;
        }
        summaryValues_[i] = sum;
    }
    return true;
}

// Takes in rows added at the very end while all rows are shown in data order or its reverse.
// Unlike the path through inDataOrder(), it also serves data that is not read-only. On success at
// holds the view row where the new rows begin.
bool GridView::appendRows(int first, int count, int *at)
{
    const bool reorders = !sort_.empty() || (filterActive_ && !filter_.empty()) ||
                          (!findFolded_.isEmpty() && findMode_ == FindMode::Filter);
    const int n = data_ ? data_->rowCount() : 0;
    // Both sizes must equal first: then no old row is hidden and the new ones really follow the
    // last.
    if (dirty_ || reorders || first != int(rowPos_.size()) || first != int(rows_.size()) || first + count != n)
        return false;
    if (newestFirst_) {
        // The new rows go on top, the last one first; the rows below move down by their number.
        std::vector<int> top;
        for (int r = n - 1; r >= first; --r)
            top.push_back(r);
        // With three rows and two more, {2, 1, 0} becomes {4, 3, 2, 1, 0}, and data row 0 now
        // stands at view row 4.
        rows_.insert(rows_.begin(), top.begin(), top.end());
        rowPos_.resize(size_t(n));
        for (int r = 0; r < n; ++r)
            rowPos_[size_t(r)] = n - 1 - r;
        *at = 0;
    } else {
        for (int r = first; r < n; ++r) {
            rowPos_.push_back(int(rows_.size()));
            rows_.push_back(r);
        }
        *at = first;
    }
    // The sums take the new rows' own values: a line appended to a long table does not add the table up again.
    if (!sumsFollowRows(first, count, true))
        summariesDirty_ = true;
    return true;
}

// Tries the cheap ways first and rebuilds only when none fits. Each way leaves rows_, rowPos_ and
// the sums in step before it signals; placeRow() sends its own signal.
void GridView::rowsInserted(int first, int count)
{
    folded_.clear();
    const int prevView = focusedRow();
    // Rows shown in the data's own order stay so: the new ones are shown where they are, the sums move by them.
    if (data_ && inDataOrder() && int(rows_.size()) + count == data_->rowCount()) {
        // Even for rows inserted in the middle it is enough to lengthen the list at its end,
        // because in data order it simply reads 0, 1, 2 and so on.
        const int n = data_->rowCount();
        for (int r = int(rows_.size()); r < n; ++r)
            rows_.push_back(r);
        rowPos_ = rows_;
        if (!sumsFollowRows(first, count, true))
            summariesDirty_ = true;
        emit rowsInsertedAt(first, count);
    } else if (int at = 0; appendRows(first, count, &at)) {
        // Lines appended to a line table: the rows above keep their values (a calculated field reads its own
        // row), so the widget takes the new rows in without laying out the whole table again.
        emit rowsInsertedAt(at, count);
    } else if (placeRow(first, count)) {
        // One row put in its place in a sorted or filtered view: the others keep their order.
    } else {
        rebuild();
        summariesDirty_ = true;
        emit rowsReset();
    }
    emit summariesChanged();
    // the new row takes the focus, as appending or inserting a line does
    const int v = viewRow(first);
    focused_ = v >= 0 ? v : std::clamp(prevView, -1, rowCount() - 1);
    // Sent even if the position is the same, since another row may now stand there. When the new
    // row is hidden by the filter, the focus stays at its old position.
    emit focusedRowChanged(prevView, focused_);
}

// Works like rowsInserted(), with dropRows() as the way for sorted and filtered views.
void GridView::rowsRemoved(int first, int count)
{
    folded_.clear();
    const int prevView = focusedRow();
    if (data_ && inDataOrder() && int(rows_.size()) - count == data_->rowCount()) {
        const int n = data_->rowCount();
        rows_.resize(size_t(n));
        rowPos_ = rows_;
        if (!sumsFollowRows(first, count, false))
            summariesDirty_ = true;
        emit rowsRemovedAt(first, count);
    } else if (!dropRows(first, count)) {
        rebuild();
        summariesDirty_ = true;
        emit rowsReset();
    }
    // The position stays, so the row that moved up takes the focus. With the last of five rows
    // focused and removed it goes from 4 to 3, and with no row left it becomes -1.
    focused_ = std::clamp(prevView, -1, rowCount() - 1);
    emit summariesChanged();
    emit focusedRowChanged(prevView, focused_);
}

// Moves each sum that depends on the cell by its difference: with a term of 10 changed to 12.5, a
// total of 100 becomes 102.5. The old amount comes from summaryTerms_, as the data already holds
// the new one. It may return false after moving some sums, so the caller must mark them stale
// then.
bool GridView::updateSumsForChange(int row, int field)
{
    if (summariesDirty_ || summaryValues_.size() != summaries_.size() || summaryTerms_.size() != summaries_.size())
        return false;
    for (size_t i = 0; i < summaries_.size(); ++i) {
        // A calculated column (a line's amount) follows every change of its row.
        const int summed = fieldOf(columnIndex(summaries_[i].column));
        if (summed != field && (summed < 0 || !data_->isCalculated(summed)))
            continue;
        SummaryTerms &terms = summaryTerms_[i];
        if (summaries_[i].kind != SummaryKind::Sum || row < 0 || row >= int(terms.size()) || !summaryValues_[i])
            return false;
        // A hidden row adds nothing, so its term is left empty.
        const bool shown = row < int(rowPos_.size()) && rowPos_[size_t(row)] >= 0;
        const std::optional<decimal::Decimal> now =
            shown ? gridNumber(data_->value(row, summed)) : std::nullopt;
        decimal::Decimal sum = *summaryValues_[i];
        try {
            if (terms[size_t(row)])
                sum = decimal::Decimal::sumNearest(sum, -*terms[size_t(row)]);
            if (now)
                sum = decimal::Decimal::sumNearest(sum, *now);
        } catch (const decimal::Overflow &) {
            return false; // added up again from the rows
        }
        terms[size_t(row)] = now;
        summaryValues_[i] = sum;
    }
    return true;
}

// The same as updateSumsForChange() for a range of rows and several fields. Sums of fields that
// neither changed nor are calculated are skipped, and so is the count of rows, which a changed
// value does not alter.
bool GridView::updateSumsForRows(int first, int count, const std::vector<int> &fields)
{
    if (summariesDirty_ || summaryValues_.size() != summaries_.size() || summaryTerms_.size() != summaries_.size())
        return false;
    for (size_t i = 0; i < summaries_.size(); ++i) {
        const int summed = fieldOf(columnIndex(summaries_[i].column));
        if (summed < 0 ||
            (!data_->isCalculated(summed) && std::find(fields.begin(), fields.end(), summed) == fields.end()))
            continue;
        SummaryTerms &terms = summaryTerms_[i];
        if (summaries_[i].kind != SummaryKind::Sum || first < 0 || first + count > int(terms.size()) ||
            !summaryValues_[i])
            return false;
        decimal::Decimal sum = *summaryValues_[i];
        for (int row = first; row < first + count; ++row) {
            const bool shown = row < int(rowPos_.size()) && rowPos_[size_t(row)] >= 0;
            const std::optional<decimal::Decimal> now =
                shown ? gridNumber(data_->value(row, summed)) : std::nullopt;
            try {
                // Out with the old term before in with the new, and the term is renewed at once,
                // so that the next change starts from what the sum really contains.
                if (terms[size_t(row)])
                    sum = decimal::Decimal::sumNearest(sum, -*terms[size_t(row)]);
                if (now)
                    sum = decimal::Decimal::sumNearest(sum, *now);
            } catch (const decimal::Overflow &) {
                return false; // added up again from the rows
            }
            terms[size_t(row)] = now;
        }
        summaryValues_[i] = sum;
    }
    return true;
}

// The folded texts are renewed first, because invalidate() may search them while it lays out the
// rows. All cached columns are renewed, as calculated ones may follow the changed field.
void GridView::valueChanged(int row, int field)
{
    for (size_t c = 0; c < folded_.size(); ++c)
        if (!folded_[c].empty() && row < int(folded_[c].size()))
            folded_[c][row] = foldTurkish(cellText(row, int(c)));
    const bool reorders = !sort_.empty() || (filterActive_ && !filter_.empty()) ||
                          (!findFolded_.isEmpty() && findMode_ == FindMode::Filter);
    // With sorting, filtering or searching on, a change of a cell lays everything out again,
    // whichever column it is in; rangeChanged() looks more closely.
    if (reorders) {
        invalidate();
        return;
    }
    // A changed cell moves the sums of its column by its own difference: a large list is not added up again.
    // A cell no summary reads (nor a calculated column that may follow it) leaves the footer as it is.
    bool summed = false;
    for (const SummaryItem &s : summaries_) {
        const int f = fieldOf(columnIndex(s.column));
        summed = summed || f == field || (f >= 0 && data_->isCalculated(f));
    }
    if (summed && !updateSumsForChange(row, field))
        summariesDirty_ = true;
    emit cellChanged(viewRow(row), -1);
    if (summed)
        emit summariesChanged();
}

void GridView::rangeChanged(int first, int count, const std::vector<int> &fields)
{
    if (!data_ || count <= 0)
        return;
    // Calculated fields count as changed whatever the list says, since they may read a field that
    // did.
    auto touched = [&](int field) {
        return field >= 0 && (data_->isCalculated(field) || std::find(fields.begin(), fields.end(), field) != fields.end());
    };
    // A few rows' search texts are made again in place; for many, the columns' texts are built when next needed.
    const bool few = count <= std::max(64, data_->rowCount() / 16);
    for (size_t c = 0; c < folded_.size(); ++c) {
        if (folded_[c].empty() || !touched(fieldOf(int(c))))
            continue;
        if (few && first + count <= int(folded_[c].size())) {
            for (int r = first; r < first + count; ++r)
                folded_[c][size_t(r)] = foldTurkish(cellText(r, int(c)));
        } else {
            folded_[c].clear();
        }
    }
    // The shown rows and their order stay as they are unless a value they are sorted, filtered or found by
    // changed.
    bool reorders = !findFolded_.isEmpty() && findMode_ == FindMode::Filter;
    for (const SortKey &k : sort_)
        reorders = reorders || touched(fieldOf(columnIndex(k.column)));
    if (filterActive_)
        for (const FilterCondition &fc : filter_)
            reorders = reorders || touched(fieldOf(columnIndex(fc.column)));
    if (reorders) {
        invalidate();
        return;
    }
    bool sums = false;
    for (const SummaryItem &s : summaries_)
        sums = sums || touched(fieldOf(columnIndex(s.column)));
    // The sums move by the changed rows' differences, as for one cell: a large list is not added up again.
    if (sums && !summariesDirty_ && (!few || !updateSumsForRows(first, count, fields)))
        summariesDirty_ = true;
    // Has to come before inDataOrder(), which answers false as long as the rows are not laid out.
    ensure();
    if (inDataOrder()) {
        emit rowsChanged(first, first + count - 1);
    } else {
        // Sorted, filtered or newest first: the changed rows stand where the order puts them; one repaint over
        // the span of view rows they take.
        int low = -1, high = -1;
        for (int r = first; r < first + count; ++r) {
            const int v = viewRow(r);
            if (v < 0)
                continue;
            low = low < 0 ? v : std::min(low, v);
            high = std::max(high, v);
        }
        // Changed rows at view rows 2 and 7 give one signal for 2 to 7, the unchanged rows between
        // them included. If none of them is shown, no signal is sent.
        if (low >= 0)
            emit rowsChanged(low, high);
    }
    if (sums)
        emit summariesChanged();
}

// ---- layout file

bool GridView::storeLayout(const QString &path) const
{
    // QSettings would merge into an existing file, so the old one goes first; otherwise entries of
    // columns and conditions that no longer exist would stay in it.
    QFile::remove(path);
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("GridView"));
    ini.setValue(QStringLiteral("Version"), 1);
    QStringList order;
    // Columns are written in display order, hidden ones too, and restoreLayout() takes the order
    // from this list.
    for (int c : order_)
        order << columns_[c].id();
    ini.setValue(QStringLiteral("Columns"), order.join(u','));
    for (int c : order_) {
        const GridColumn &col = columns_[c];
        const QString k = QStringLiteral("Column/") + col.id() + u'/';
        ini.setValue(k + QStringLiteral("Field"), col.fieldName);
        ini.setValue(k + QStringLiteral("Caption"), col.caption);
        ini.setValue(k + QStringLiteral("Width"), col.width);
        ini.setValue(k + QStringLiteral("Visible"), col.visible);
    }
    QStringList sort;
    // Each key is written as "id:asc" or "id:desc", with the weightiest first.
    for (const SortKey &s : sort_)
        sort << s.column + (s.order == Qt::AscendingOrder ? QStringLiteral(":asc") : QStringLiteral(":desc"));
    ini.setValue(QStringLiteral("Sort"), sort.join(u','));
    ini.setValue(QStringLiteral("FilterActive"), filterActive_);
    ini.setValue(QStringLiteral("FilterJoin"), join_ == FilterJoin::And ? QStringLiteral("and") : QStringLiteral("or"));
    ini.setValue(QStringLiteral("FilterCount"), int(filter_.size()));
    for (size_t i = 0; i < filter_.size(); ++i) {
        const QString k = QStringLiteral("Filter/%1/").arg(i);
        ini.setValue(k + QStringLiteral("Column"), filter_[i].column);
        ini.setValue(k + QStringLiteral("Op"), QString::fromLatin1(opName(filter_[i].op)));
        ini.setValue(k + QStringLiteral("Value"), encodeValue(filter_[i].value));
        ini.setValue(k + QStringLiteral("Text"), filter_[i].displayText);
    }
    ini.setValue(QStringLiteral("SummaryCount"), int(summaries_.size()));
    for (size_t i = 0; i < summaries_.size(); ++i) {
        const QString k = QStringLiteral("Summary/%1/").arg(i);
        ini.setValue(k + QStringLiteral("Column"), summaries_[i].column);
        ini.setValue(k + QStringLiteral("Kind"), QString::fromLatin1(kindName(summaries_[i].kind)));
        ini.setValue(k + QStringLiteral("Mask"), summaries_[i].mask);
        ini.setValue(k + QStringLiteral("ZeroBlank"), summaries_[i].zeroAsBlank);
    }
    ini.endGroup();
    // QSettings writes to disk only on sync(), so the status says something about the file only
    // after it.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

// Reads a layout that storeLayout() wrote. Malformed values refuse the whole file, while columns
// that do not exist here are merely left out, so a layout survives changes of the design. Nothing
// of the view is touched before the last check has passed.
bool GridView::restoreLayout(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return false;
    ini.beginGroup(QStringLiteral("GridView"));
    bool ok = false;
    if (ini.value(QStringLiteral("Version")).toInt(&ok) != 1 || !ok)
        return false;

    // Everything is read into copies first: a file that fails half-way changes nothing.
    std::vector<GridColumn> cols = columns_;
    std::vector<int> order;
    // Searches the copy, not columns_, so that columns created from the file are found by the
    // sort, filter and summary entries as well.
    auto indexIn = [&](const QString &id) {
        for (size_t c = 0; c < cols.size(); ++c)
            if (cols[c].id().compare(id, Qt::CaseInsensitive) == 0)
                return int(c);
        return -1;
    };
    const QStringList ids = readList(ini, QStringLiteral("Columns"));
    for (const QString &id : ids) {
        const QString k = QStringLiteral("Column/") + id + u'/';
        int c = indexIn(id);
        if (c < 0) {
            // a column the design lacks: created when the source has its field, otherwise ignored
            const QString field = ini.value(k + QStringLiteral("Field")).toString();
            if (field.isEmpty() || !data_ || data_->fieldIndex(field) < 0)
                continue;
            GridColumn nc;
            nc.name = id;
            nc.fieldName = field;
            nc.caption = ini.value(k + QStringLiteral("Caption"), field).toString();
            cols.push_back(nc);
            c = int(cols.size()) - 1;
        }
        // An id listed twice counts at its first place.
        if (std::find(order.begin(), order.end(), c) != order.end())
            continue;
        if (ini.contains(k + QStringLiteral("Width"))) {
            // A width outside 0 to 10000 refuses the file. One within it but below the column's
            // minimum is raised, and a column that may not be resized keeps its own.
            const int w = ini.value(k + QStringLiteral("Width")).toInt(&ok);
            if (!ok || w < 0 || w > 10000)
                return false;
            if (cols[c].canResize())
                cols[c].width = std::max(w, cols[c].minWidth);
        }
        if (ini.contains(k + QStringLiteral("Visible"))) {
            const QString v = ini.value(k + QStringLiteral("Visible")).toString();
            if (v != u"true" && v != u"false")
                return false;
            cols[c].visible = v == u"true";
        }
        order.push_back(c);
    }
    // design columns the file does not know keep their place after the column before them
    for (int c = 0; c < int(cols.size()); ++c) {
        if (std::find(order.begin(), order.end(), c) != order.end())
            continue;
        // With a file order of 2,0 and design columns 0 to 3, column 1 goes behind 0, giving
        // 2,0,1, and column 3 behind 2, giving 2,3,0,1. A column with none before it goes to the
        // front.
        auto at = order.begin();
        for (int p = c - 1; p >= 0; --p) {
            auto it = std::find(order.begin(), order.end(), p);
            if (it != order.end()) {
                at = it + 1;
                break;
            }
        }
        order.insert(at, c);
    }
    // fixed columns stay at their design places
    for (int c = 0; c < int(columns_.size()); ++c) {
        if (!cols[c].fixed)
            continue;
        // The place is taken from order_, which must therefore still be the old one here. Only the
        // design's columns are visited; those created from the file lie behind them in cols.
        const int designPos = int(std::find(order_.begin(), order_.end(), c) - order_.begin());
        order.erase(std::find(order.begin(), order.end(), c));
        order.insert(order.begin() + std::min(designPos, int(order.size())), c);
    }

    std::vector<SortKey> sort;
    for (const QString &s : readList(ini, QStringLiteral("Sort"))) {
        const QString id = s.section(u':', 0, 0), dir = s.section(u':', 1, 1);
        // An unknown direction refuses the file; a column that is gone or may not be sorted only
        // loses its key.
        if (dir != u"asc" && dir != u"desc")
            return false;
        const int c = indexIn(id);
        if (c >= 0 && cols[c].canSort())
            sort.push_back({cols[c].id(), dir == u"asc" ? Qt::AscendingOrder : Qt::DescendingOrder});
    }

    std::vector<FilterCondition> filter;
    const int fcount = ini.value(QStringLiteral("FilterCount"), 0).toInt(&ok);
    if (!ok || fcount < 0 || fcount > 1000)
        return false;
    for (int i = 0; i < fcount; ++i) {
        const QString k = QStringLiteral("Filter/%1/").arg(i);
        const auto op = opFromName(ini.value(k + QStringLiteral("Op")).toString());
        const auto v = decodeValue(ini.value(k + QStringLiteral("Value")).toString());
        // Operator and value are checked before the column is looked up, so a damaged condition
        // refuses the file even if its column no longer exists.
        if (!op || !v)
            return false;
        const QString col = ini.value(k + QStringLiteral("Column")).toString();
        if (indexIn(col) < 0)
            continue;
        filter.push_back({col, *op, *v, ini.value(k + QStringLiteral("Text")).toString()});
    }
    // Files without these entries are accepted and read as "and" and as switched off.
    const QString joinText = ini.value(QStringLiteral("FilterJoin"), QStringLiteral("and")).toString();
    if (joinText != u"and" && joinText != u"or")
        return false;
    const QString activeText = ini.value(QStringLiteral("FilterActive"), QStringLiteral("false")).toString();
    if (activeText != u"true" && activeText != u"false")
        return false;

    std::vector<SummaryItem> summaries = summaries_;
    // A file that says nothing about summaries keeps the current ones, while a count of 0 removes
    // them.
    if (ini.contains(QStringLiteral("SummaryCount"))) {
        const int scount = ini.value(QStringLiteral("SummaryCount")).toInt(&ok);
        if (!ok || scount < 0 || scount > 1000)
            return false;
        summaries.clear();
        for (int i = 0; i < scount; ++i) {
            const QString k = QStringLiteral("Summary/%1/").arg(i);
            const auto kind = kindFromName(ini.value(k + QStringLiteral("Kind")).toString());
            if (!kind)
                return false;
            const QString col = ini.value(k + QStringLiteral("Column")).toString();
            // A summary that names no column, such as a count of rows, is kept; one that names a
            // missing column is dropped.
            if (!col.isEmpty() && indexIn(col) < 0)
                continue;
            summaries.push_back({col, *kind, ini.value(k + QStringLiteral("Mask")).toString(),
                                 ini.value(k + QStringLiteral("ZeroBlank")).toString() == u"true"});
        }
    }
    ini.endGroup();

    // From here on nothing can refuse the file. Lookup tables, fields and folded texts go by
    // column index, so they are renewed before the first signal lets a receiver read cells;
    // invalidate() then lays out the rows by the new sort and filter.
    columns_ = std::move(cols);
    lookupIndex_.clear();
    order_ = std::move(order);
    sort_ = std::move(sort);
    filter_ = std::move(filter);
    join_ = joinText == u"and" ? FilterJoin::And : FilterJoin::Or;
    filterActive_ = activeText == u"true" && !filter_.empty();
    summaries_ = std::move(summaries);
    bindFields();
    folded_.clear();
    emit columnsChanged();
    emit sortChanged();
    emit filterChanged();
    invalidate();
    return true;
}

} // namespace ui
