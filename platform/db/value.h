#pragma once

#include "platform/decimal/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QTime>
#include <QVariant>
#include <cstddef>
#include <variant>

namespace db {

// One typed value of a parameter or a column. NUMERIC and DECIMAL columns travel as decimal::Decimal
// (value / 10^scale), never as double.
class Value {
public:
    enum class Type { Null, Int16, Int32, Int64, Decimal, Double, Text, Date, Time, DateTime, Blob };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(qint16 v) : m_v(v) {}
    Value(int v) : m_v(qint32(v)) {}
    Value(long v) : m_v(qint64(v)) {}
    Value(long long v) : m_v(qint64(v)) {}
    Value(decimal::Decimal v) : m_v(v) {}
    Value(double v) : m_v(v) {}
    Value(const QString &v) : m_v(v) {}
    Value(const char *utf8) : m_v(QString::fromUtf8(utf8)) {}
    // An invalid date or time (an empty date editor) is NULL, never some far-off day.
    Value(QDate v)
    {
        if (v.isValid())
            m_v = v;
    }
    Value(QTime v)
    {
        if (v.isValid())
            m_v = v;
    }
    Value(const QDateTime &v)
    {
        if (v.isValid())
            m_v = v;
    }
    Value(const QByteArray &v) : m_v(v) {}

    // Null values for invalid dates and times; QVariant's own types otherwise (decimal::Decimal as it is).
    static Value fromVariant(const QVariant &v);

    Type type() const { return Type(m_v.index()); }
    bool isNull() const { return m_v.index() == 0; }

    // Conversions; a NULL gives 0 / empty / invalid. Integers and decimals convert into one another
    // exactly where they can (toInt64 of 2.50 throws; of 2.00 gives 2).
    qint64 toInt64() const;
    int toInt() const;
    decimal::Decimal toDecimal() const;
    double toDouble() const;
    QString toString() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;

    // For grids and reports: NULL -> invalid QVariant, a decimal -> decimal::Decimal (a registered metatype).
    QVariant toVariant() const;

    friend bool operator==(const Value &a, const Value &b) { return a.m_v == b.m_v; }

private:
    std::variant<std::monostate, qint16, qint32, qint64, decimal::Decimal, double, QString, QDate, QTime, QDateTime,
                 QByteArray>
        m_v;
};

} // namespace db

