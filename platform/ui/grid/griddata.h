#pragma once
// Row sources of the grid: the read-only result of a query and the editable in-memory line table of a
// document form. Plain classes, usable without any window.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace ui {

enum class FieldType { Text, Integer, Int64, Float, Decimal, Boolean, Date, Time, DateTime, Blob };

// A refused write (type, range, length); its text is the Turkish message shown to the user.
class GridError : public std::runtime_error
{
public:
    explicit GridError(const QString &message) : std::runtime_error(message.toStdString()), text_(message) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

// Told of every change of a source, so that views follow without re-reading everything.
class GridDataListener
{
public:
    virtual ~GridDataListener() = default;
    virtual void dataReset() = 0;
    virtual void rowsInserted(int first, int count) = 0;
    virtual void rowsRemoved(int first, int count) = 0;
    virtual void valueChanged(int row, int field) = 0;
    // The values of `fields` changed in rows [first, first + count) at once (a running balance carried on).
    virtual void rangeChanged(int first, int count, const std::vector<int> &fields)
    {
        for (int r = first; r < first + count; ++r)
            for (int f : fields)
                valueChanged(r, f);
    }
};

class GridData
{
public:
    virtual ~GridData();
    virtual int rowCount() const = 0;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    virtual FieldType fieldType(int field) const = 0;
    virtual QVariant value(int row, int field) const = 0;
    virtual bool isReadOnly() const { return true; }
    // A field computed from the other fields of its row: any change of the row may change it.
    virtual bool isCalculated(int) const { return false; }
    // Writes one cell and posts it at once; throws GridError when refused.
    virtual void setValue(int row, int field, const QVariant &v);

    // Field by name, case-insensitive; -1 when there is none.
    int fieldIndex(const QString &name) const;
    QVariant value(int row, const QString &field) const;

    void addListener(GridDataListener *l);
    void removeListener(GridDataListener *l);

    // A source whose rows are still arriving (a long result read in parts) names what reads the rest at once;
    // whatever needs every row (sorting, filter, find, sums, export, print, a refresh) calls tumunuOku() first.
    void setTumunuOku(std::function<void()> oku) { tumunuOku_ = std::move(oku); }
    bool eksik() const { return bool(tumunuOku_); }
    void tumunuOku();

protected:
    void notifyReset();
    void notifyInserted(int first, int count);
    void notifyRemoved(int first, int count);
    void notifyChanged(int row, int field);
    void notifyRangeChanged(int first, int count, const std::vector<int> &fields);

private:
    std::vector<GridDataListener *> listeners_;
    std::function<void()> tumunuOku_;
};

// A fixed table of values, filled once: what a query's fetch-all hands to a list grid.
class StaticTable : public GridData
{
public:
    struct Field { QString name; FieldType type = FieldType::Text; };
    explicit StaticTable(std::vector<Field> fields = {});
    void setFields(std::vector<Field> fields);
    void reserve(int rows) { rows_.reserve(rows); }
    void appendRow(std::vector<QVariant> row);
    void setRows(std::vector<std::vector<QVariant>> rows);
    void clear();

    int rowCount() const override { return int(rows_.size()); }
    int fieldCount() const override { return int(fields_.size()); }
    QString fieldName(int f) const override { return fields_.at(f).name; }
    FieldType fieldType(int f) const override { return fields_.at(f).type; }
    QVariant value(int row, int field) const override;

private:
    std::vector<Field> fields_;
    std::vector<std::vector<QVariant>> rows_;
};

// The in-memory line table of a document form: typed fields with their limits, calculated fields, appending,
// inserting and deleting rows; every write is checked and posted at once, and listeners are told.
class MemTable : public GridData
{
public:
    class Row;
    struct Field
    {
        QString name;
        FieldType type = FieldType::Text;
        int size = 0;                       // text length limit, 0 = none
        std::optional<double> minValue = std::nullopt;  // range of a number field
        std::optional<double> maxValue = std::nullopt;
        std::function<QVariant(const Row &)> calc = nullptr;  // set for a calculated field: read-only, computed on read
    };
    // Read access to one row for calculated fields.
    class Row
    {
    public:
        Row(const MemTable &t, int r) : t_(t), r_(r) {}
        QVariant value(const QString &field) const { return t_.value(r_, field); }
        double number(const QString &field) const;  // null and empty count as 0
        int index() const { return r_; }

    private:
        const MemTable &t_;
        int r_;
    };

    explicit MemTable(std::vector<Field> fields = {});
    void setFields(std::vector<Field> fields);

    int rowCount() const override { return int(rows_.size()); }
    int fieldCount() const override { return int(fields_.size()); }
    QString fieldName(int f) const override { return fields_.at(f).name; }
    FieldType fieldType(int f) const override { return fields_.at(f).type; }
    const Field &field(int f) const { return fields_.at(f); }
    bool isCalculated(int f) const override { return bool(fields_.at(f).calc); }
    QVariant value(int row, int field) const override;
    using GridData::value;
    bool isReadOnly() const override { return false; }
    void setValue(int row, int field, const QVariant &v) override;
    void setValue(int row, const QString &field, const QVariant &v);

    // New empty row at the end / before the given row; returns its index.
    int appendRow();
    int insertRow(int before);
    void removeRow(int row);
    void clear();

    // Converts a value to the field's type and checks its limits; throws GridError.
    QVariant checked(int field, const QVariant &v) const;

private:
    std::vector<Field> fields_;
    std::vector<std::vector<QVariant>> rows_;
};

} // namespace ui
