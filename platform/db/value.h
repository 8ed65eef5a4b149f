#pragma once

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

// An exact decimal: value / 10^scale. NUMERIC and DECIMAL columns travel as this, never as double.
struct Decimal {
    qint64 value = 0;
    int scale = 0; // digits after the point, 0..18

    // "-1234.50": '.' as the point, exactly `scale` digits after it.
    QString toString() const;
    // Parses "-1234.5", "12", "+0.0001"; the scale is the number of digits given after the point.
    // Returns false (and leaves *out alone) on anything else or on overflow.
    static bool fromString(QStringView text, Decimal *out);
    static Decimal fromString(QStringView text); // throws db::Error on bad input
    double toDouble() const;
    // The same amount at another scale, rounded half away from zero; throws db::Error on overflow.
    Decimal rescaled(int newScale) const;

    friend bool operator==(const Decimal &a, const Decimal &b); // numerically: 1.50 == 1.5
};

// One typed value of a parameter or a column.
class Value {
public:
    enum class Type { Null, Int16, Int32, Int64, Decimal, Double, Text, Date, Time, DateTime, Blob };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(qint16 v) : m_v(v) {}
    Value(int v) : m_v(qint32(v)) {}
    Value(long v) : m_v(qint64(v)) {}
    Value(long long v) : m_v(qint64(v)) {}
    Value(Decimal v) : m_v(v) {}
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

    // Null values for invalid dates and times; QVariant's own types otherwise (Decimal as db::Decimal).
    static Value fromVariant(const QVariant &v);

    Type type() const { return Type(m_v.index()); }
    bool isNull() const { return m_v.index() == 0; }

    // Conversions; a NULL gives 0 / empty / invalid. Integers and decimals convert into one another
    // exactly where they can (toInt64 of 2.50 throws; of 2.00 gives 2).
    qint64 toInt64() const;
    int toInt() const;
    Decimal toDecimal() const;
    double toDouble() const;
    QString toString() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;

    // For grids and reports: NULL -> invalid QVariant, Decimal -> db::Decimal (a registered metatype).
    QVariant toVariant() const;

    friend bool operator==(const Value &a, const Value &b) { return a.m_v == b.m_v; }

private:
    std::variant<std::monostate, qint16, qint32, qint64, Decimal, double, QString, QDate, QTime, QDateTime,
                 QByteArray>
        m_v;
};

} // namespace db

Q_DECLARE_METATYPE(db::Decimal)
