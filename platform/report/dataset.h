#pragma once
// The rows a report reads: a named dataset is bound to any row source behind this small interface.
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace report {

class DataSet
{
public:
    virtual ~DataSet() = default;
    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    // Value of a field (found without regard to case) in a row; an invalid QVariant for an unknown field.
    virtual QVariant value(int row, int field) const = 0;
    int fieldIndex(const QString &name) const;
};

// Rows held in memory; what tests, generated lists and the designer's sample data use.
class MemoryDataSet : public DataSet
{
public:
    MemoryDataSet() = default;
    explicit MemoryDataSet(QStringList fields) : m_fields(std::move(fields)) {}
    void setFields(const QStringList &fields) { m_fields = fields; }
    void addRow(const QVariantList &values) { m_rows.push_back(values); }
    void clearRows() { m_rows.clear(); }
    void reserve(int n) { m_rows.reserve(n); }

    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int field) const override;

private:
    QStringList m_fields;
    QVector<QVariantList> m_rows;
};

using DataSetPtr = std::shared_ptr<DataSet>;

} // namespace report
