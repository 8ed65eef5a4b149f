#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QVector>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace db {

// A result column as the engine describes it.
struct Column {
    QString name;      // the alias ("KAYKONT" in "count(*) as KAYKONT"), else the field name
    QString field;     // the underlying field, empty for expressions
    QString relation;  // the table, empty for expressions
    int sqlType = 0;   // SQL_TEXT, SQL_VARYING, SQL_INT64 ... without the null bit
    int subType = 0;   // blob sub type (1 = text)
    int scale = 0;     // digits after the point (2 for NUMERIC(18,2)); 0 for non-decimals
    int length = 0;    // bytes in the message (characters * 4 for text, UTF8 connection)
    int charSet = 0;
    bool nullable = true;
    Value::Type valueType = Value::Type::Null; // the Value type its non-NULL values have
};

// Every row of a result, fetched at once. The values are held column by column: numbers, dates and times as
// one 8-byte slot each, texts as UTF-16 in one buffer per column (a text repeated down a column kept once),
// so a row costs bytes, not heap objects. A column whose values are of mixed types, or blobs and timestamps
// other than local ones, keeps db::Values. Reading gives values equal to those appended.
// Rows put in or taken out anywhere but at the end move in an order index (row -> stored slot) only: a row put at
// the top of a large result costs what one at its end costs. A removed row's slot stays unused until the rows are
// laid out in order again (reorder, squeeze, decimalSlots).
class RowSet {
public:
    const QVector<Column> &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // Column index by name, case-insensitive; -1 when absent.
    int indexOf(const QString &name) const;
    QVector<Value> row(int r) const;
    // NULL for a column the row does not have.
    Value value(int r, int c) const;
    // Throws db::Error for a column the result does not have.
    Value value(int r, const QString &name) const;
    // Every row, as values (a copy).
    QVector<QVector<Value>> rows() const;

    // Room for `rows` rows before the storage grows again.
    void reserve(int rows);
    // Gives back the room reserved beyond the rows held but a little (1/64), so that a row put in afterwards
    // does not copy every column to grow it.
    void squeeze();
    void appendRow(const QVector<Value> &row);
    void setRow(int r, const QVector<Value> &row);
    void setValue(int r, int c, const Value &v);
    void insertRows(int first, const QVector<QVector<Value>> &rows);
    void removeRows(int first, int count);
    void clearRows();
    // Row i becomes the row that was at order[i]; `order` is a permutation of 0..rowCount()-1.
    void reorder(const std::vector<int> &order);
    // The first row from `from` on whose column `c` equals `v`; -1 when none. Integer columns are compared in
    // place, without building a value per row.
    int find(int c, const Value &v, int from = 0) const;
    // The values of column `c` as scaled integers (value / 10^*scale), for arithmetic over many rows in place:
    // writing slot r sets row r. Null when the column is not held as decimals of one scale or a row from
    // `first` on is NULL.
    std::int64_t *decimalSlots(int c, int first, int *scale);
    // The same cells reached through the rows' order index, without laying every column out again: a statement
    // that put one row in the middle of 100,000 moves its balances without copying the other columns.
    struct DecimalCells
    {
        std::int64_t *cells = nullptr;
        const std::uint32_t *at = nullptr; // row -> slot; null: row r is at slot r
        int scale = 0;
        explicit operator bool() const { return cells != nullptr; }
        std::int64_t &operator[](int r) const { return cells[at ? std::size_t(at[r]) : std::size_t(r)]; }
    };
    DecimalCells decimalCells(int c, int first);

    // Same columns' names and the same values row by row.
    friend bool operator==(const RowSet &a, const RowSet &b);

    QVector<Column> m_columns;

private:
    struct Store {
        enum class Kind : std::uint8_t { Empty, Fixed, Text, Mixed };
        Kind kind = Kind::Empty; // Empty: every value so far NULL
        Value::Type type = Value::Type::Null;
        int scale = 0;                  // decimals' scale in a Fixed decimal column
        std::vector<std::uint8_t> nulls; // Fixed and Text; bytes, not bits, so that rows put in or taken out
                                         // in the middle of a large result move in one copy
        std::vector<std::int64_t> slot; // Fixed
        std::vector<std::uint32_t> text;  // Text: the index of each row's text among `offsets`
        std::vector<std::uint32_t> offsets; // Text: where each kept text starts in `chars` (one more at the end)
        std::vector<char16_t> chars;
        std::unordered_map<std::size_t, std::uint32_t> seen; // Text: a hash to the text kept last with it
        bool sharing = true;
        std::vector<Value> mixed;       // Mixed

        bool fits(const Value &v) const;
        void start(const Value &v, int rows);
        void toMixed(int rows);
        void put(std::size_t at, const Value &v); // at < size(): overwrite
        void insert(std::size_t at, std::size_t n);  // n NULLs at `at`
        void erase(std::size_t at, std::size_t n);
        std::uint32_t keep(const QString &s);
        Value get(std::size_t r) const;
    };
    void setCell(int r, int c, const Value &v);
    void ensureStores(int n);
    std::size_t slotOf(int r) const { return m_at.empty() ? std::size_t(r) : std::size_t(m_at[std::size_t(r)]); }
    // Gives the rows an order index (every row at its own slot) before a row moves.
    void indexRows();
    // Lays the rows out in their order again, dropping unused slots; the index goes.
    void compact();
    // Slot i becomes places[i], for every store; the index goes.
    void layOut(const std::vector<int> &places);

    std::vector<Store> m_stores;
    std::vector<std::uint32_t> m_at; // row -> slot; empty: row r is at slot r
    int m_count = 0;                 // rows
    int m_slots = 0;                 // slots in every store (m_count without an index)
};

// Column index lookup shared by RowSet and Query; throws for an unknown name when `required`.
int columnIndex(const QVector<Column> &columns, const QString &name, bool required);

} // namespace db
