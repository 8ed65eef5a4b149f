/*
 * Converts values between QVariant and a typed database value, and from one stored type to
 * another. The factory picks the stored alternative from the variant's metatype; the accessors
 * switch on the index of the alternative held and read it back. Numeric accessors throw an
 * arithmetic Error when the content is not a number or cannot be held, while date and time
 * accessors answer with an invalid object instead. Decimal content goes through decimal::Decimal,
 * so it does not pass through a binary double unless a double is asked for.
 */
#include "platform/db/value.h"

#include "platform/db/error.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace db {

using decimal::Decimal;

namespace {

// Being noreturn, it lets the failing branches of the conversions end without a return value.
[[noreturn]] void conversionError(const QString &what)
{
    throw Error(ErrorKind::Arithmetic, what);
}

} // namespace

Value Value::fromVariant(const QVariant &v)
{
    // The null test comes first, so a typed but null variant becomes NULL rather than 0 or an
    // empty text.
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Short:
        // The cast keeps the 16-bit type; the plain int would be stored as Int32.
        return Value(qint16(v.toInt()));
    case QMetaType::Int:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return Value(v.toInt());
    // An unsigned int can exceed a signed 32-bit one, for example 3000000000, so it is widened to
    // Int64.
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
    // Decimal is a custom metatype whose id is given out at run time, so it cannot be a case label
    // above.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return Value(v.value<Decimal>());
    // Other types are kept as QVariant's text. One that has no text form gives an empty Text, not
    // NULL.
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
        // Equality ignores scale, so this round trip detects lost decimals: 2.00 becomes 2 and
        // compares equal, while 2.50 becomes a whole number that differs and throws.
        const Decimal whole = d.rescaled(0);
        if (!(whole == d))
            conversionError(QStringLiteral("%1 is not a whole number").arg(d.toString()));
        return whole.value;
    }
    case Type::Double: {
        const double d = std::get<double>(m_v);
        // The finite test rules out NaN and infinity. The bound lies just below 2^63 (about
        // 9.223e18), so the cast that follows stays in range.
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 9.2e18)
            conversionError(QStringLiteral("%1 is not a whole number").arg(d));
        return qint64(d);
    }
    case Type::Text: {
        bool ok = false;
        // Only integer text passes: " 42 " gives 42, but "2.00" throws, although the decimal 2.00
        // converts.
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
    // All type handling, including NULL as 0, comes from toInt64; only the narrowing is checked
    // here.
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
    case Type::Text: {
        // Style C takes a dot as decimal mark and no group marks, so "1,5" is refused. Surplus
        // decimals are refused too, not rounded.
        const auto d = Decimal::parseExact(std::get<QString>(m_v), decimal::NumberStyle::C);
        if (!d)
            conversionError(QStringLiteral("Not an exact decimal number: \"%1\"").arg(std::get<QString>(m_v)));
        return *d;
    }
    case Type::Double: {
        // The shortest decimal that reads back as the same double, at a scale of 0..18.
        const auto d = Decimal::shortest(std::get<double>(m_v));
        if (!d)
            conversionError(QStringLiteral("Not a finite number"));
        // Large doubles come back with a negative scale: 1500.0 is 15 at scale -2 and becomes 1500
        // at scale 0. For 1e20 the count leaves int64, and the decimal library's Overflow is
        // turned into this module's Error.
        if (d->scale < 0) {
            try {
                return d->rescaled(0);
            } catch (const decimal::Overflow &) {
                conversionError(QStringLiteral("%1 does not fit an exact decimal").arg(std::get<double>(m_v)));
            }
        }
        // Tiny values need more decimals than allowed, so they are rounded: 1e-20 has scale 20 and
        // ends up as 0.
        if (d->scale > 18)
            return d->rounded(18);
        return *d;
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
        // Integers beyond 2^53 in magnitude may be rounded to a neighbouring double.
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
        // Prints the fewest digits that read back as the same double, so 0.1 gives "0.1".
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

// Types without a date, and text that does not parse, give an invalid QDate; nothing is thrown.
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
    // A plain date becomes midnight of that day in local time.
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
    // Other types are written as the UTF-8 bytes of their text form, so the number 12 gives the
    // two bytes "12".
    return toString().toUtf8();
}

QVariant Value::toVariant() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Int16:
        // fromValue keeps the metatype Short, which fromVariant needs to restore an Int16.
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
