#include "platform/db/value.h"

#include "platform/db/error.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace db {

namespace {

constexpr qint64 kPow10[] = {1LL,
                             10LL,
                             100LL,
                             1000LL,
                             10000LL,
                             100000LL,
                             1000000LL,
                             10000000LL,
                             100000000LL,
                             1000000000LL,
                             10000000000LL,
                             100000000000LL,
                             1000000000000LL,
                             10000000000000LL,
                             100000000000000LL,
                             1000000000000000LL,
                             10000000000000000LL,
                             100000000000000000LL,
                             1000000000000000000LL};

[[noreturn]] void conversionError(const QString &what)
{
    throw Error(ErrorKind::Arithmetic, what);
}

const int kDecimalTypeId = qRegisterMetaType<db::Decimal>("db::Decimal");

} // namespace

QString Decimal::toString() const
{
    const bool negative = value < 0;
    // Work on the unsigned magnitude so that INT64_MIN prints too.
    quint64 mag = negative ? quint64(0) - quint64(value) : quint64(value);
    QString digits = QString::number(mag);
    if (scale > 0) {
        if (digits.size() <= scale)
            digits = QString(scale - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

bool Decimal::fromString(QStringView text, Decimal *out)
{
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        ++i;
    }
    quint64 mag = 0;
    int sc = 0;
    bool point = false, anyDigit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        anyDigit = true;
        if (mag > (quint64(std::numeric_limits<qint64>::max()) + 1 - quint64(c.unicode() - '0')) / 10)
            return false;
        mag = mag * 10 + quint64(c.unicode() - '0');
        if (point && ++sc > 18)
            return false;
    }
    if (!anyDigit)
        return false;
    if (!negative && mag > quint64(std::numeric_limits<qint64>::max()))
        return false;
    out->value = negative ? qint64(quint64(0) - mag) : qint64(mag);
    out->scale = sc;
    return true;
}

Decimal Decimal::fromString(QStringView text)
{
    Decimal d;
    if (!fromString(text, &d))
        conversionError(QStringLiteral("Not an exact decimal number: \"%1\"").arg(text.toString()));
    return d;
}

double Decimal::toDouble() const
{
    // Dividing by an exact power of ten gives the nearest double for the usual magnitudes.
    return double(value) / double(kPow10[qBound(0, scale, 18)]);
}

Decimal Decimal::rescaled(int newScale) const
{
    if (newScale < 0 || newScale > 18 || scale < 0 || scale > 18)
        conversionError(QStringLiteral("Decimal scale out of range"));
    if (newScale == scale)
        return *this;
    Decimal r;
    r.scale = newScale;
    if (newScale > scale) {
        qint64 out;
        if (__builtin_mul_overflow(value, kPow10[newScale - scale], &out))
            conversionError(QStringLiteral("Decimal overflow"));
        r.value = out;
    } else {
        const qint64 div = kPow10[scale - newScale];
        qint64 q = value / div, rem = value % div;
        // Half away from zero, as the engine rounds a finer parameter onto a coarser column.
        if (rem > 0 && 2 * rem >= div)
            ++q;
        else if (rem < 0 && -2 * rem >= div)
            --q;
        r.value = q;
    }
    return r;
}

bool operator==(const Decimal &a, const Decimal &b)
{
    if (a.scale == b.scale)
        return a.value == b.value;
    const int s = qMax(a.scale, b.scale);
    qint64 av, bv;
    if (__builtin_mul_overflow(a.value, kPow10[s - a.scale], &av)
        || __builtin_mul_overflow(b.value, kPow10[s - b.scale], &bv))
        return false;
    return av == bv;
}

Value Value::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Short:
        return Value(qint16(v.toInt()));
    case QMetaType::Int:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return Value(v.toInt());
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Value(qint64(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::QString:
        return Value(v.toString());
    case QMetaType::QByteArray:
        return Value(v.toByteArray());
    case QMetaType::QDate:
        return v.toDate().isValid() ? Value(v.toDate()) : Value();
    case QMetaType::QTime:
        return v.toTime().isValid() ? Value(v.toTime()) : Value();
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? Value(v.toDateTime()) : Value();
    default:
        break;
    }
    if (v.typeId() == kDecimalTypeId)
        return Value(v.value<Decimal>());
    return Value(v.toString());
}

qint64 Value::toInt64() const
{
    switch (type()) {
    case Type::Null:
        return 0;
    case Type::Int16:
        return std::get<qint16>(m_v);
    case Type::Int32:
        return std::get<qint32>(m_v);
    case Type::Int64:
        return std::get<qint64>(m_v);
    case Type::Decimal: {
        const Decimal d = std::get<Decimal>(m_v);
        const Decimal whole = d.rescaled(0);
        if (!(whole == d))
            conversionError(QStringLiteral("%1 is not a whole number").arg(d.toString()));
        return whole.value;
    }
    case Type::Double: {
        const double d = std::get<double>(m_v);
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 9.2e18)
            conversionError(QStringLiteral("%1 is not a whole number").arg(d));
        return qint64(d);
    }
    case Type::Text: {
        bool ok = false;
        const qint64 r = std::get<QString>(m_v).trimmed().toLongLong(&ok);
        if (!ok)
            conversionError(QStringLiteral("\"%1\" is not a whole number").arg(std::get<QString>(m_v)));
        return r;
    }
    default:
        conversionError(QStringLiteral("Value is not a number"));
    }
}

int Value::toInt() const
{
    const qint64 v = toInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        conversionError(QStringLiteral("%1 does not fit a 32-bit integer").arg(v));
    return int(v);
}

Decimal Value::toDecimal() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Decimal:
        return std::get<Decimal>(m_v);
    case Type::Int16:
    case Type::Int32:
    case Type::Int64:
        return Decimal{toInt64(), 0};
    case Type::Text:
        return Decimal::fromString(std::get<QString>(m_v));
    case Type::Double: {
        // Shortest text that reads back as the same double, then exact from there.
        const double d = std::get<double>(m_v);
        if (!std::isfinite(d))
            conversionError(QStringLiteral("Not a finite number"));
        return Decimal::fromString(QString::number(d, 'f', QLocale::FloatingPointShortest));
    }
    default:
        conversionError(QStringLiteral("Value is not a number"));
    }
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Null:
        return 0.0;
    case Type::Double:
        return std::get<double>(m_v);
    case Type::Decimal:
        return std::get<Decimal>(m_v).toDouble();
    case Type::Int16:
    case Type::Int32:
    case Type::Int64:
        return double(toInt64());
    case Type::Text: {
        bool ok = false;
        const double r = std::get<QString>(m_v).trimmed().toDouble(&ok);
        if (!ok)
            conversionError(QStringLiteral("\"%1\" is not a number").arg(std::get<QString>(m_v)));
        return r;
    }
    default:
        conversionError(QStringLiteral("Value is not a number"));
    }
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Int16:
    case Type::Int32:
    case Type::Int64:
        return QString::number(toInt64());
    case Type::Decimal:
        return std::get<Decimal>(m_v).toString();
    case Type::Double:
        return QString::number(std::get<double>(m_v), 'g', QLocale::FloatingPointShortest);
    case Type::Text:
        return std::get<QString>(m_v);
    case Type::Date:
        return std::get<QDate>(m_v).toString(Qt::ISODate);
    case Type::Time:
        return std::get<QTime>(m_v).toString(Qt::ISODateWithMs);
    case Type::DateTime:
        return std::get<QDateTime>(m_v).toString(Qt::ISODateWithMs);
    case Type::Blob:
        return QString::fromUtf8(std::get<QByteArray>(m_v));
    }
    return {};
}

QDate Value::toDate() const
{
    if (type() == Type::Date)
        return std::get<QDate>(m_v);
    if (type() == Type::DateTime)
        return std::get<QDateTime>(m_v).date();
    if (type() == Type::Text)
        return QDate::fromString(std::get<QString>(m_v), Qt::ISODate);
    return {};
}

QTime Value::toTime() const
{
    if (type() == Type::Time)
        return std::get<QTime>(m_v);
    if (type() == Type::DateTime)
        return std::get<QDateTime>(m_v).time();
    if (type() == Type::Text)
        return QTime::fromString(std::get<QString>(m_v), Qt::ISODateWithMs);
    return {};
}

QDateTime Value::toDateTime() const
{
    if (type() == Type::DateTime)
        return std::get<QDateTime>(m_v);
    if (type() == Type::Date)
        return QDateTime(std::get<QDate>(m_v), QTime(0, 0));
    if (type() == Type::Text)
        return QDateTime::fromString(std::get<QString>(m_v), Qt::ISODateWithMs);
    return {};
}

QByteArray Value::toBytes() const
{
    if (type() == Type::Blob)
        return std::get<QByteArray>(m_v);
    if (type() == Type::Null)
        return {};
    return toString().toUtf8();
}

QVariant Value::toVariant() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Int16:
        return QVariant::fromValue(std::get<qint16>(m_v));
    case Type::Int32:
        return QVariant(std::get<qint32>(m_v));
    case Type::Int64:
        return QVariant(std::get<qint64>(m_v));
    case Type::Decimal:
        return QVariant::fromValue(std::get<Decimal>(m_v));
    case Type::Double:
        return QVariant(std::get<double>(m_v));
    case Type::Text:
        return QVariant(std::get<QString>(m_v));
    case Type::Date:
        return QVariant(std::get<QDate>(m_v));
    case Type::Time:
        return QVariant(std::get<QTime>(m_v));
    case Type::DateTime:
        return QVariant(std::get<QDateTime>(m_v));
    case Type::Blob:
        return QVariant(std::get<QByteArray>(m_v));
    }
    return {};
}

} // namespace db
