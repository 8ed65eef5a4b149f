/*
 * Stores a query result column by column and maps row numbers to storage slots. A written value
 * goes through setCell(), which picks or changes the column's storage kind before the store
 * encodes it; a read goes through slotOf() and Store::get(), which rebuilds a Value. While the
 * order index m_at is empty, row r sits at slot r; inserting or removing rows before the end
 * creates the index, and layOut() later puts the slots back in row order and drops it. The stores
 * in use have m_slots entries each, so insertions add slots to every store before any cell is set.
 */
#include "platform/db/rowset.h"

#include "platform/db/error.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

namespace db {

using decimal::Decimal;

namespace {

constexpr std::int64_t MsPerDay = 86400000;

// Tells whether a value survives the trip through encode() and decode() as one 64-bit integer,
// given the type and scale kept once for the column. NULL, text and the remaining types answer
// false.
bool fixedType(const Value &v)
{
    switch (v.type()) {
    case Value::Type::Int16:
    case Value::Type::Int32:
    case Value::Type::Int64:
    case Value::Type::Decimal:
    case Value::Type::Double:
    case Value::Type::Date:
    case Value::Type::Time:
        return true;
    case Value::Type::DateTime:
        // What the engine gives is local; another zone would not come back as it went in.
        return v.toDateTime().timeSpec() == Qt::LocalTime;
    default:
        return false;
    }
}

// The integer alone does not say what it means: decode() needs the same type, and for decimals the
// same scale, to restore it. A double is stored as its bit pattern, not rounded to a whole number.
// Types that fixedType() refuses would all become 0, so they must not get here.
std::int64_t encode(const Value &v)
{
    switch (v.type()) {
    case Value::Type::Int16:
    case Value::Type::Int32:
    case Value::Type::Int64: return v.toInt64();
    case Value::Type::Decimal: return v.toDecimal().value;
    case Value::Type::Double: return std::bit_cast<std::int64_t>(v.toDouble());
    case Value::Type::Date: return v.toDate().toJulianDay();
    case Value::Type::Time: return v.toTime().msecsSinceStartOfDay();
    case Value::Type::DateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.date().toJulianDay() * MsPerDay + dt.time().msecsSinceStartOfDay();
    }
    default: return 0;
    }
}

Value decode(Value::Type t, int scale, std::int64_t x)
{
    switch (t) {
    case Value::Type::Int16: return Value(qint16(x));
    case Value::Type::Int32: return Value(qint32(x));
    case Value::Type::Int64: return Value(static_cast<long long>(x));
    case Value::Type::Decimal: return Value(Decimal{x, scale});
    case Value::Type::Double: return Value(std::bit_cast<double>(x));
    case Value::Type::Date: return Value(QDate::fromJulianDay(x));
    case Value::Type::Time: return Value(QTime::fromMSecsSinceStartOfDay(int(x)));
    case Value::Type::DateTime: {
        // Division truncates toward zero, so a moment before Julian day 0 leaves a negative
        // remainder. One second into day -1 is stored as -86399000, which splits into day 0 and ms
        // -86399000; the correction below makes that day -1 and ms 1000.
        std::int64_t day = x / MsPerDay, ms = x % MsPerDay;
        if (ms < 0) {
            ms += MsPerDay;
            --day;
        }
        return Value(QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms))));
    }
    default: return Value();
    }
}

// Room beyond what is held, but a little: a row put in after the fetch (a refresh of one row) does not copy the
// whole column to grow it.
template <class V>
void fit(V &v)
{
    // A vector of 6400 elements may keep room for 116 more; anything with a larger capacity is
    // moved into a new buffer.
    const std::size_t room = v.size() / 64 + 16;
    if (v.capacity() <= v.size() + room)
        return;
    V out;
    out.reserve(v.size() + room);
    out.insert(out.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    v.swap(out);
}

// Element i of the result is the old v[order[i]], so {a, b, c} with order {2, 0} becomes {c, a}.
// Positions that order leaves out are dropped, which is how unused slots disappear. No position
// may occur twice, because its element has been moved from after the first use.
template <class V>
void permute(V &v, const std::vector<int> &order)
{
    V out;
    out.reserve(v.size());
    for (int i : order)
        out.push_back(std::move(v[std::size_t(i)]));
    v = std::move(out);
}

} // namespace

// NULL fits every kind because it is a flag, or a NULL Value in a Mixed column. Otherwise the type
// must match exactly: an Int64 does not fit an Int32 column, nor a decimal of scale 3 one of scale
// 2, since type and scale are held once per column.
bool RowSet::Store::fits(const Value &v) const
{
    if (v.isNull())
        return true;
    switch (kind) {
    case Kind::Empty:
    case Kind::Mixed: return true;
    case Kind::Text: return v.type() == Value::Type::Text;
    case Kind::Fixed:
        return v.type() == type && (type != Value::Type::Decimal || v.toDecimal().scale == scale) &&
               (type != Value::Type::DateTime || fixedType(v));
    }
    return false;
}

// Gives an Empty column its kind from its first non-NULL value. All `rows` slots begin as NULL,
// which is what they read as while the column was Empty, and the caller then puts the value
// itself. `rows` is the slot count, which can exceed the row count when removed rows have left
// slots behind.
void RowSet::Store::start(const Value &v, int rows)
{
    type = v.type();
    if (v.type() == Value::Type::Text) {
        kind = Kind::Text;
        nulls.assign(std::size_t(rows), true);
        text.assign(std::size_t(rows), 0);
        // The single 0 is the start of the first text to come; keep() adds the end of each text,
        // which is also the start of the next.
        offsets.assign(1, 0);
    } else if (fixedType(v)) {
        kind = Kind::Fixed;
        scale = v.type() == Value::Type::Decimal ? v.toDecimal().scale : 0;
        nulls.assign(std::size_t(rows), true);
        slot.assign(std::size_t(rows), 0);
    } else {
        kind = Kind::Mixed;
        mixed.assign(std::size_t(rows), Value());
    }
}

// Reads every slot through the old encoding before the store is reset, so slot numbers, and with
// them the order index, remain valid. The fresh Store also releases the old buffers.
void RowSet::Store::toMixed(int rows)
{
    std::vector<Value> all;
    all.reserve(std::size_t(rows));
    for (int r = 0; r < rows; ++r)
        all.push_back(get(std::size_t(r)));
    *this = Store();
    kind = Kind::Mixed;
    mixed = std::move(all);
}

// Returns the index of a text equal to s, appending it when the lookup finds none. Storing "AB"
// and then "C" gives offsets {0, 2, 3}, indexes 0 and 1.
std::uint32_t RowSet::Store::keep(const QString &s)
{
    const std::size_t n = std::size_t(s.size());
    const char16_t *p = reinterpret_cast<const char16_t *>(s.utf16());
    std::size_t h = 0;
    if (sharing) {
        h = qHash(QStringView(s));
        const auto it = seen.find(h);
        if (it != seen.end()) {
            const std::uint32_t i = it->second;
            // An equal hash is not proof of equal text, so length and characters are compared too.
            // On a collision the new text is appended and takes over the hash entry; the earlier
            // one stays readable through its index.
            const std::size_t len = offsets[i + 1] - offsets[i];
            if (len == n && std::equal(p, p + n, chars.begin() + std::ptrdiff_t(offsets[i])))
                return i;
        }
    }
    chars.insert(chars.end(), p, p + n);
    offsets.push_back(std::uint32_t(chars.size()));
    const auto i = std::uint32_t(offsets.size() - 2);
    if (sharing) {
        seen[h] = i;
        // A column of texts that seldom repeat (codes, descriptions) stops looking them up.
        const std::size_t rows = text.size();
        // The test runs only when the slot count is a power of two from 4096 up, to keep it cheap.
        // At 4096 slots, more than 3072 remembered texts end the sharing; indexes already handed
        // out remain valid.
        if (rows >= 4096 && (rows & (rows - 1)) == 0 && seen.size() * 4 > rows * 3) {
            sharing = false;
            std::unordered_map<std::size_t, std::uint32_t>().swap(seen);
        }
    }
    return i;
}

// The value must already fit the column, as setCell() ensures. Overwriting a text changes only
// this slot's index: the old characters stay in the buffer, since other rows may share them.
void RowSet::Store::put(std::size_t at, const Value &v)
{
    switch (kind) {
    case Kind::Empty: break;
    case Kind::Mixed: mixed[at] = v; break;
    case Kind::Fixed:
        nulls[at] = v.isNull();
        slot[at] = v.isNull() ? 0 : encode(v);
        break;
    case Kind::Text:
        nulls[at] = v.isNull();
        text[at] = v.isNull() ? 0 : keep(v.toString());
        break;
    }
}

void RowSet::Store::insert(std::size_t at, std::size_t n)
{
    // The append path of appendRow(). The length is taken from `mixed` for a Mixed column because
    // its `nulls` is unused and empty.
    if (n == 1 && at == (kind == Kind::Mixed ? mixed.size() : nulls.size())) {
        switch (kind) {
        case Kind::Empty: return;
        case Kind::Mixed: mixed.emplace_back(); return;
        case Kind::Fixed:
            nulls.push_back(true);
            slot.push_back(0);
            return;
        case Kind::Text:
            nulls.push_back(true);
            text.push_back(0);
            return;
        }
    }
    switch (kind) {
    case Kind::Empty: break;
    case Kind::Mixed: mixed.insert(mixed.begin() + std::ptrdiff_t(at), n, Value()); break;
    case Kind::Fixed:
        nulls.insert(nulls.begin() + std::ptrdiff_t(at), n, true);
        slot.insert(slot.begin() + std::ptrdiff_t(at), n, 0);
        break;
    case Kind::Text:
        nulls.insert(nulls.begin() + std::ptrdiff_t(at), n, true);
        text.insert(text.begin() + std::ptrdiff_t(at), n, 0);
        break;
    }
}

// For texts only the per-slot indexes go; `offsets` and `chars` are untouched, so the indexes of
// the remaining slots still hold.
void RowSet::Store::erase(std::size_t at, std::size_t n)
{
    const auto a = std::ptrdiff_t(at), b = std::ptrdiff_t(at + n);
    switch (kind) {
    case Kind::Empty: break;
    case Kind::Mixed: mixed.erase(mixed.begin() + a, mixed.begin() + b); break;
    case Kind::Fixed:
        nulls.erase(nulls.begin() + a, nulls.begin() + b);
        slot.erase(slot.begin() + a, slot.begin() + b);
        break;
    case Kind::Text:
        nulls.erase(nulls.begin() + a, nulls.begin() + b);
        text.erase(text.begin() + a, text.begin() + b);
        break;
    }
}

// Takes a slot, not a row: callers translate with slotOf() first. The null flag is tested before
// the data, since a NULL slot holds a placeholder 0, which in a text column may not refer to any
// kept text.
Value RowSet::Store::get(std::size_t r) const
{
    switch (kind) {
    case Kind::Empty: return Value();
    case Kind::Mixed: return mixed[r];
    case Kind::Fixed: return nulls[r] ? Value() : decode(type, scale, slot[r]);
    case Kind::Text: {
        if (nulls[r])
            return Value();
        const std::uint32_t i = text[r];
        const std::uint32_t from = offsets[i], len = offsets[i + 1] - from;
        if (len == 0)
            return Value(QStringLiteral(""));
        return Value(QString(reinterpret_cast<const QChar *>(chars.data() + from), qsizetype(len)));
    }
    }
    return Value();
}

// Rows before `first` may be NULL; `first` equal to the row count is accepted and checks no row.
// `*scale` is written only on success. The pointer is good until the rows are next inserted,
// removed or laid out, or the column changes kind.
std::int64_t *RowSet::decimalSlots(int c, int first, int *scale)
{
    if (c < 0 || c >= int(m_stores.size()) || first < 0 || first > m_count)
        return nullptr;
    Store &s = m_stores[std::size_t(c)];
    if (s.kind != Store::Kind::Fixed || s.type != Value::Type::Decimal)
        return nullptr;
    // Slot r must be row r.
    compact();
    for (int r = first; r < m_count; ++r)
        if (s.nulls[std::size_t(r)])
            return nullptr;
    *scale = s.scale;
    return s.slot.data();
}

// Leaves the slots where they are and so works through slotOf() for the NULL check. The result
// points into both the column and the order index, so a change to the rows can invalidate either
// pointer.
RowSet::DecimalCells RowSet::decimalCells(int c, int first)
{
    if (c < 0 || c >= int(m_stores.size()) || first < 0 || first > m_count)
        return {};
    Store &s = m_stores[std::size_t(c)];
    if (s.kind != Store::Kind::Fixed || s.type != Value::Type::Decimal)
        return {};
    for (int r = first; r < m_count; ++r)
        if (s.nulls[slotOf(r)])
            return {};
    return {s.slot.data(), m_at.empty() ? nullptr : m_at.data(), s.scale};
}

namespace {

bool integerType(Value::Type t)
{
    return t == Value::Type::Int16 || t == Value::Type::Int32 || t == Value::Type::Int64;
}

} // namespace

int RowSet::find(int c, const Value &v, int from) const
{
    if (c < 0 || std::size_t(c) >= m_stores.size())
        return -1;
    from = std::max(from, 0);
    const Store &s = m_stores[std::size_t(c)];
    // Integer widths may differ here, so an Int64 key finds its equal in an Int16 column. Other
    // combinations rely on the equality of Value below.
    if (s.kind == Store::Kind::Fixed && integerType(s.type) && integerType(v.type())) {
        const std::int64_t x = v.toInt64();
        // The null flag matters because NULL is stored as 0: without it, a search for 0 would stop
        // at the first NULL.
        for (int r = from; r < m_count; ++r) {
            const std::size_t i = slotOf(r);
            if (s.slot[i] == x && !s.nulls[i])
                return r;
        }
        return -1;
    }
    for (int r = from; r < m_count; ++r)
        if (value(r, c) == v)
            return r;
    return -1;
}

// When several columns share a name, the first one wins.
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

Value RowSet::value(int r, int c) const
{
    if (r < 0 || r >= m_count || c < 0 || std::size_t(c) >= m_stores.size())
        return Value();
    return m_stores[std::size_t(c)].get(slotOf(r));
}

// The name is resolved first, so an unknown column throws even for a row that is out of range,
// while a known column then gives NULL.
Value RowSet::value(int r, const QString &name) const
{
    return value(r, columnIndex(m_columns, name, true));
}

QVector<Value> RowSet::row(int r) const
{
    // Stores can outnumber the described columns after a wider row was added, and can be fewer
    // before any row is; taking the larger count covers both, the gaps reading as NULL.
    const int n = std::max(int(m_stores.size()), columnCount());
    QVector<Value> out;
    out.reserve(n);
    for (int c = 0; c < n; ++c)
        out.append(value(r, c));
    return out;
}

QVector<QVector<Value>> RowSet::rows() const
{
    QVector<QVector<Value>> out;
    out.reserve(m_count);
    for (int r = 0; r < m_count; ++r)
        out.append(row(r));
    return out;
}

// Only ever widens. A new store is Empty and holds no per-slot data, so it needs no filling for
// rows that already exist; start() sizes it when a value arrives.
void RowSet::ensureStores(int n)
{
    if (std::size_t(n) <= m_stores.size())
        return;
    m_stores.resize(std::size_t(n));
}

void RowSet::reserve(int rows)
{
    ensureStores(columnCount());
    for (Store &s : m_stores) {
        switch (s.kind) {
        case Store::Kind::Empty: break;
        case Store::Kind::Mixed: s.mixed.reserve(std::size_t(rows)); break;
        case Store::Kind::Fixed:
            s.nulls.reserve(std::size_t(rows));
            s.slot.reserve(std::size_t(rows));
            break;
        case Store::Kind::Text:
            s.nulls.reserve(std::size_t(rows));
            s.text.reserve(std::size_t(rows));
            break;
        }
    }
    if (!m_at.empty())
        m_at.reserve(std::size_t(rows));
}

void RowSet::squeeze()
{
    // Comes first so that the sizes measured below no longer include the slots of removed rows.
    compact();
    for (Store &s : m_stores) {
        fit(s.nulls);
        fit(s.slot);
        fit(s.text);
        fit(s.offsets);
        fit(s.chars);
        fit(s.mixed);
        // Done appending: the lookup of repeated texts is no longer needed.
        std::unordered_map<std::size_t, std::uint32_t>().swap(s.seen);
        s.sharing = false;
    }
}

// The row and the store must exist. A value that does not fit turns the whole column Mixed, such
// as a text set in an integer column; the first non-NULL value in an Empty column fixes its kind.
// Both work on m_slots, not m_count, because unused slots must stay addressable.
void RowSet::setCell(int r, int c, const Value &v)
{
    Store &s = m_stores[std::size_t(c)];
    if (!s.fits(v))
        s.toMixed(m_slots);
    else if (s.kind == Store::Kind::Empty && !v.isNull())
        s.start(v, m_slots);
    s.put(slotOf(r), v);
}

// With no rows there is nothing to index, and an empty m_at keeps its meaning of row r at slot r.
void RowSet::indexRows()
{
    if (!m_at.empty() || m_count == 0)
        return;
    m_at.resize(std::size_t(m_count));
    std::iota(m_at.begin(), m_at.end(), 0u);
}

void RowSet::appendRow(const QVector<Value> &row)
{
    ensureStores(std::max(columnCount(), int(row.size())));
    // Every store gains a NULL slot, including those beyond the end of a short row, so all of them
    // keep the same length and the cells not set below read as NULL.
    for (Store &s : m_stores)
        s.insert(std::size_t(m_slots), 1);
    if (!m_at.empty())
        m_at.push_back(std::uint32_t(m_slots));
    ++m_slots;
    ++m_count;
    for (int c = 0; c < row.size(); ++c)
        if (!row.at(c).isNull())
            setCell(m_count - 1, c, row.at(c));
}

void RowSet::setRow(int r, const QVector<Value> &row)
{
    if (r < 0 || r >= m_count)
        return;
    ensureStores(int(row.size()));
    // Replaces the whole row: columns that the given row does not reach become NULL.
    for (int c = 0; c < int(m_stores.size()); ++c)
        setCell(r, c, c < row.size() ? row.at(c) : Value());
}

void RowSet::setValue(int r, int c, const Value &v)
{
    if (r < 0 || r >= m_count || c < 0)
        return;
    // A column without a store already reads as NULL, so writing NULL there needs no storage.
    if (std::size_t(c) >= m_stores.size()) {
        if (v.isNull())
            return;
        ensureStores(c + 1);
    }
    setCell(r, c, v);
}

void RowSet::insertRows(int first, const QVector<QVector<Value>> &rows)
{
    first = std::clamp(first, 0, m_count);
    int width = columnCount();
    for (const auto &row : rows)
        width = std::max(width, int(row.size()));
    ensureStores(width);
    const auto n = std::size_t(rows.size());
    if (n == 0)
        return;
    // An existing index must be extended even when the rows go at the end. Inserting one row at 1
    // among three rows turns {0, 1, 2} into {0, 3, 1, 2}: the new row is stored at slot 3 and
    // nothing stored moves.
    if (first < m_count || !m_at.empty()) {
        // New slots at the stores' end, the rows put in place in the index.
        indexRows();
        std::vector<std::uint32_t> fresh(n);
        std::iota(fresh.begin(), fresh.end(), std::uint32_t(m_slots));
        m_at.insert(m_at.begin() + first, fresh.begin(), fresh.end());
    }
    for (Store &s : m_stores)
        s.insert(std::size_t(m_slots), n);
    m_slots += int(n);
    m_count += int(n);
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < rows[i].size(); ++c)
            if (!rows[i].at(c).isNull())
                setCell(first + i, c, rows[i].at(c));
}

// Out-of-range arguments are clamped, not rejected. Rows at the end are really erased if there is
// no index; otherwise only index entries go. Removing row 1 from {0, 3, 1, 2} leaves {0, 1, 2}
// with four slots still held.
void RowSet::removeRows(int first, int count)
{
    first = std::clamp(first, 0, m_count);
    count = std::clamp(count, 0, m_count - first);
    if (count == 0)
        return;
    if (m_at.empty() && first + count == m_count) {
        for (Store &s : m_stores)
            s.erase(std::size_t(first), std::size_t(count));
        m_slots -= count;
    } else {
        // The slots stay, unused.
        indexRows();
        m_at.erase(m_at.begin() + first, m_at.begin() + first + count);
    }
    m_count -= count;
    // An empty index means row r is at slot r. If old slots remained here, the next appended row
    // would be written behind them but read from slot 0.
    if (m_count == 0 && m_slots > 0) {
        // No index without rows: the slots go with the last one.
        for (Store &s : m_stores)
            s.erase(0, std::size_t(m_slots));
        m_at.clear();
        m_slots = 0;
    }
}

// Unlike removing every row with removeRows(), this also forgets each column's kind, so the next
// values choose it anew. The column descriptions stay.
void RowSet::clearRows()
{
    m_stores.clear();
    m_at.clear();
    m_count = 0;
    m_slots = 0;
}

void RowSet::compact()
{
    if (m_at.empty())
        return;
    std::vector<int> places(m_at.begin(), m_at.end());
    layOut(places);
}

void RowSet::reorder(const std::vector<int> &order)
{
    // Only the length is checked; that each row occurs exactly once is up to the caller.
    if (int(order.size()) != m_count)
        throw Error(ErrorKind::Other, QStringLiteral("RowSet::reorder: the order does not name every row"));
    if (m_at.empty()) {
        layOut(order);
        return;
    }
    // The order names rows, but layOut() wants slots. With the index {0, 3, 1, 2}, order {1, 0, 2,
    // 3} becomes the places {3, 0, 1, 2}.
    std::vector<int> places;
    places.reserve(order.size());
    for (int r : order)
        places.push_back(int(slotOf(r)));
    layOut(places);
}

// Expects one place per row, since m_slots is set to m_count at the end. Text columns move only
// flags and indexes, while the characters stay put; Empty columns have nothing to move.
void RowSet::layOut(const std::vector<int> &places)
{
    for (Store &s : m_stores) {
        switch (s.kind) {
        case Store::Kind::Empty: break;
        case Store::Kind::Mixed: permute(s.mixed, places); break;
        case Store::Kind::Fixed:
            permute(s.nulls, places);
            permute(s.slot, places);
            break;
        case Store::Kind::Text:
            permute(s.nulls, places);
            permute(s.text, places);
            break;
        }
    }
    m_at.clear();
    m_slots = m_count;
}

// Compares through value(), so neither the order index nor the way a column is stored affects the
// outcome. A column that one side lacks counts as NULL on that side.
bool operator==(const RowSet &a, const RowSet &b)
{
    if (a.m_count != b.m_count)
        return false;
    const std::size_t n = std::max(a.m_stores.size(), b.m_stores.size());
    for (int r = 0; r < a.m_count; ++r)
        for (std::size_t c = 0; c < n; ++c)
            if (!(a.value(r, int(c)) == b.value(r, int(c))))
                return false;
    return true;
}

} // namespace db
