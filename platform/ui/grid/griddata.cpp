/*
 * Keeps grid rows in memory and tells registered listeners about every change. Both tables store a
 * row as a vector of QVariant matched to the fields by position, and both change their data first
 * and notify afterwards, so a listener that reads back sees the new state. A write to the editable
 * table goes through setValue(), then checked(), then the store, then the notification; a refused
 * value throws before the cell is touched. Calculated fields are worked out at each read through
 * Row, which calls back into value().
 */
#include "platform/ui/grid/griddata.h"

#include "platform/ui/grid/gridformat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace ui {

GridData::~GridData() = default;

// Sources that do not override this refuse every write by throwing, whatever the row or field.
void GridData::setValue(int, int, const QVariant &)
{
    throw GridError(QStringLiteral("Bu liste değiştirilemez."));
}

int GridData::fieldIndex(const QString &name) const
{
    // A linear scan: with duplicate names, ignoring case, the first field wins.
    for (int f = 0; f < fieldCount(); ++f)
        if (fieldName(f).compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return -1;
}

QVariant GridData::value(int row, const QString &field) const
{
    const int f = fieldIndex(field);
    return f < 0 ? QVariant() : value(row, f);
}

void GridData::addListener(GridDataListener *l)
{
    // A second registration is ignored, since it would deliver each change twice. The pointer is
    // not owned, so a listener must be removed before it is destroyed.
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void GridData::removeListener(GridDataListener *l)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void GridData::tumunuOku()
{
    // Taken out before it runs: the rows it puts in reach views that may ask again.
    if (auto oku = std::move(tumunuOku_)) {
        // A moved-from std::function has an unspecified state. Clearing it makes eksik() false
        // while oku() runs, so a nested call does nothing.
        tumunuOku_ = nullptr;
        oku();
    }
}

void GridData::notifyReset()
{
    // The loop walks a copy, so a listener may add or remove listeners from inside its callback
    // without breaking the iteration. One removed during the round is still called in it and must
    // stay alive until the round ends. The other notify methods work the same way.
    for (auto *l : std::vector(listeners_))
        l->dataReset();
}

void GridData::notifyInserted(int first, int count)
{
    for (auto *l : std::vector(listeners_))
        l->rowsInserted(first, count);
}

void GridData::notifyRemoved(int first, int count)
{
    for (auto *l : std::vector(listeners_))
        l->rowsRemoved(first, count);
}

void GridData::notifyChanged(int row, int field)
{
    for (auto *l : std::vector(listeners_))
        l->valueChanged(row, field);
}

void GridData::notifyRangeChanged(int first, int count, const std::vector<int> &fields)
{
    if (count <= 0 || fields.empty())
        return;
    for (auto *l : std::vector(listeners_))
        l->rangeChanged(first, count, fields);
}

// ---- StaticTable

StaticTable::StaticTable(std::vector<Field> fields) : fields_(std::move(fields)) {}

void StaticTable::setFields(std::vector<Field> fields)
{
    // Cells belong to fields by position only, so the old rows mean nothing under new fields and
    // are dropped.
    fields_ = std::move(fields);
    rows_.clear();
    notifyReset();
}

void StaticTable::appendRow(std::vector<QVariant> row)
{
    // Short rows are padded with invalid values and long ones cut. value() relies on this width
    // when it checks the field against fields_ alone.
    row.resize(fields_.size());
    rows_.push_back(std::move(row));
    notifyInserted(int(rows_.size()) - 1, 1);
}

void StaticTable::setRows(std::vector<std::vector<QVariant>> rows)
{
    rows_ = std::move(rows);
    for (auto &r : rows_)
        r.resize(fields_.size());
    notifyReset();
}

void StaticTable::clear()
{
    rows_.clear();
    notifyReset();
}

QVariant StaticTable::value(int row, int field) const
{
    // An index out of range, such as the -1 of an unknown field, reads as an invalid value instead
    // of throwing.
    if (row < 0 || row >= int(rows_.size()) || field < 0 || field >= int(fields_.size()))
        return {};
    return rows_[row][field];
}

// ---- MemTable

double MemTable::Row::number(const QString &field) const
{
    // Besides null and empty, whatever gridNumber() cannot read, such as a date or a Boolean, also
    // counts as 0.
    const auto d = gridNumber(value(field));
    return d ? d->toDouble() : 0.0;
}

MemTable::MemTable(std::vector<Field> fields) : fields_(std::move(fields)) {}

void MemTable::setFields(std::vector<Field> fields)
{
    fields_ = std::move(fields);
    rows_.clear();
    notifyReset();
}

QVariant MemTable::value(int row, int field) const
{
    if (row < 0 || row >= int(rows_.size()) || field < 0 || field >= int(fields_.size()))
        return {};
    // The function reads its row through value(), so it may use other calculated fields. Fields
    // that depend on each other in a circle would recurse without end. The slot stored in rows_
    // for a calculated field is not read.
    if (fields_[field].calc)
        return fields_[field].calc(Row(*this, row));
    return rows_[row][field];
}

QVariant MemTable::checked(int field, const QVariant &v) const
{
    const Field &f = fields_.at(field);
    // These inputs clear the cell, and no limit is applied to them. In a Text field an empty
    // string is kept as a string.
    if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty() && f.type != FieldType::Text))
        return {};
    auto bad = [&] {
        return GridError(QStringLiteral("'%1' geçerli bir değer değil: %2").arg(f.name, v.toString()));
    };
    auto number = [&]() -> double {
        if (v.typeId() == QMetaType::QString) {
            const auto n = parseTurkishNumber(v.toString());
            if (!n)
                throw bad();
            return *n;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        // NaN must be stopped here: it compares false with both limits and would pass the range
        // check.
        if (!ok || !std::isfinite(d))
            throw bad();
        return d;
    };
    // Both limits are inclusive, and an absent one is not checked.
    auto range = [&](double d) {
        if ((f.minValue && d < *f.minValue) || (f.maxValue && d > *f.maxValue))
            throw GridError(QStringLiteral("'%1' değeri %2 ile %3 arasında olmalıdır.")
                                .arg(f.name, QLocale().toString(f.minValue.value_or(0), 'f', 0),
                                     QLocale().toString(f.maxValue.value_or(0), 'f', 0)));
    };
    switch (f.type) {
    case FieldType::Text: {
        const QString s = v.toString();
        if (f.size > 0 && s.size() > f.size)
            throw GridError(QStringLiteral("'%1' en fazla %2 karakter olabilir.").arg(f.name).arg(f.size));
        return s;
    }
    case FieldType::Integer:
    case FieldType::Int64: {
        // ids beyond 2^53 must not pass through a double
        bool exact = false;
        // Floating values skip this path because toLongLong() rounds: 2.5 would be stored as 3
        // without a word. They go to number() instead, where the floor test refuses 2.5. Text that
        // is not a plain whole number also falls through to there.
        const long long whole = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ? 0 : v.toLongLong(&exact);
        if (exact) {
            range(double(whole));
            if (f.type == FieldType::Integer && (whole > 2147483647LL || whole < -2147483648LL))
                throw bad();
            return f.type == FieldType::Integer ? QVariant(int(whole)) : QVariant(whole);
        }
        const double d = number();
        // 9.2e18 lies just below 2^63, so the cast to long long further down cannot overflow.
        if (d != std::floor(d) || std::fabs(d) > 9.2e18)
            throw bad();
        range(d);
        if (f.type == FieldType::Integer) {
            if (std::fabs(d) > 2147483647.0)
                throw bad();
            return QVariant(int(d));
        }
        return QVariant((long long)d);
    }
    case FieldType::Float: {
        const double d = number();
        range(d);
        return QVariant(d);
    }
    case FieldType::Decimal: {
        // Text is parsed straight to a Decimal, so its digits do not pass through a double. The
        // double is used only to compare with the limits, and the cell holds the number as plain
        // text.
        const std::optional<decimal::Decimal> d = v.typeId() == QMetaType::QString ? parseTurkishDecimal(v.toString())
                                                                                   : gridNumber(v);
        if (!d)
            throw bad();
        range(d->toDouble());
        return QVariant(plainNumber(*d));
    }
    case FieldType::Boolean:
        if (v.typeId() == QMetaType::QString) {
            // "true" and "false" match in any case, "Evet" and "Hayır" only as written here. Other
            // text is refused rather than taken as false.
            const QString s = v.toString().trimmed();
            if (s == u"1" || s.compare(u"true", Qt::CaseInsensitive) == 0 || s == u"Evet")
                return true;
            if (s == u"0" || s.compare(u"false", Qt::CaseInsensitive) == 0 || s == u"Hayır")
                return false;
            throw bad();
        }
        return v.toBool();
    case FieldType::Date: {
        // Text must have this form; other types go through QVariant's conversion, so a date with
        // time loses its time.
        QDate d = v.typeId() == QMetaType::QString ? QDate::fromString(v.toString(), QStringLiteral("dd.MM.yyyy")) : v.toDate();
        if (!d.isValid())
            throw bad();
        return d;
    }
    case FieldType::Time: {
        QTime t = v.typeId() == QMetaType::QString ? QTime::fromString(v.toString(), QStringLiteral("hh:mm")) : v.toTime();
        if (!t.isValid())
            throw bad();
        return t;
    }
    case FieldType::DateTime: {
        // Text is left to QVariant here, which expects ISO form such as 2024-02-01T10:00.
        QDateTime t = v.toDateTime();
        if (!t.isValid())
            throw bad();
        return t;
    }
    case FieldType::Blob:
        return v.toByteArray();
    }
    return v;
}

void MemTable::setValue(int row, int field, const QVariant &v)
{
    if (row < 0 || row >= int(rows_.size()) || field < 0 || field >= int(fields_.size()))
        throw GridError(QStringLiteral("Kayıt bulunamadı."));
    if (fields_[field].calc)
        throw GridError(QStringLiteral("'%1' hesaplanan bir alandır.").arg(fields_[field].name));
    // Checked into a local first: when this throws, the old cell stays and no listener is told.
    QVariant c = checked(field, v);
    rows_[row][field] = std::move(c);
    notifyChanged(row, field);
}

void MemTable::setValue(int row, const QString &field, const QVariant &v)
{
    // Writing to an unknown name is an error, whereas reading one by name gives an invalid value.
    const int f = fieldIndex(field);
    if (f < 0)
        throw GridError(QStringLiteral("'%1' alanı yok.").arg(field));
    setValue(row, f, v);
}

int MemTable::appendRow()
{
    rows_.emplace_back(fields_.size());
    notifyInserted(int(rows_.size()) - 1, 1);
    return int(rows_.size()) - 1;
}

int MemTable::insertRow(int before)
{
    // A negative index inserts at the top and one past the end appends: with 3 rows, insertRow(10)
    // returns 3. Callers should go on with the returned index, not the one they passed.
    before = std::clamp(before, 0, int(rows_.size()));
    rows_.insert(rows_.begin() + before, std::vector<QVariant>(fields_.size()));
    notifyInserted(before, 1);
    return before;
}

void MemTable::removeRow(int row)
{
    // A row that does not exist is ignored, and listeners hear nothing.
    if (row < 0 || row >= int(rows_.size()))
        return;
    rows_.erase(rows_.begin() + row);
    // The row is already gone; the index says where it used to be.
    notifyRemoved(row, 1);
}

void MemTable::clear()
{
    rows_.clear();
    notifyReset();
}

} // namespace ui
