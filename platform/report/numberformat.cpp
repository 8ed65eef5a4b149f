/*
 * Reads QVariant dataset values into exact decimals and writes decimals and dates out as masked
 * text. numberOf accepts more than isNumberVariant: it also reads booleans and numeric text, while
 * isNumberVariant decides only whether a number mask applies. Numbers with a mask go on to the
 * shared screen formatter, whereas date masks are interpreted here. No function keeps state
 * between calls.
 */
#include "platform/report/numberformat.h"
#include "platform/ui/displaymask.h"

#include <QDateTime>
#include <QMetaType>

#include <algorithm>
#include <limits>

namespace report {

using decimal::Decimal;

std::optional<Decimal> numberOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return Decimal{v.toLongLong(), 0};
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        // A larger unsigned value would turn negative in the cast to qint64, so
        // 9223372036854775808 and above count as no number.
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return Decimal{qint64(v.toULongLong()), 0};
    case QMetaType::Bool:
        return Decimal{v.toBool() ? 1 : 0, 0};
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::significant(v.toDouble(), 15);
    case QMetaType::QString:
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
    case QMetaType::QByteArray:
        return std::nullopt;
    default:
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return v.value<Decimal>();
        // other exact types carry a converter to their plain text form
        if (!v.canConvert<QString>())
            return std::nullopt;
        break;
    }
    const QString text = v.toString();
    // The order decides how text valid in both styles is read: the C reading wins, and Turkish is
    // tried only after C fails.
    if (const auto d = Decimal::parseExact(text, decimal::NumberStyle::C))
        return d;
    return Decimal::parseExact(text, decimal::NumberStyle::Turkish);
}

bool isNumberVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        break;
    }
    // Built-in types left at this point, bool, text and dates among them, are not masked. Custom
    // types pass if they are Decimal or convert to text.
    if (v.typeId() < QMetaType::User)
        return false;
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return true;
    return v.canConvert<QString>();
}

Decimal average(const Decimal &sum, qint64 count)
{
    // No rows give a default Decimal instead of a division by zero.
    if (count == 0)
        return {};
    // as many decimals as fit, from the sum's own (at least four) down
    return Decimal::quotient(sum, count, std::max(4, sum.scale), decimal::Rounding::HalfAwayFromZero);
}

QString formatNumber(const Decimal &value, const QString &mask)
{
    if (mask.isEmpty()) {
        QString s = value.toString();
        s.replace(u'.', u',');
        return s;
    }
    return ui::formatDigits(value, mask);
}

QString formatDateTime(const QDateTime &value, const QString &mask)
{
    if (!value.isValid())
        return {};
    QString out;
    const QString m = mask;
    // Tells the two meanings of "m" apart. In "hh:mm dd.mm" the first "mm" follows the hour and
    // prints minutes, which clears the flag, so the second prints the month.
    bool lastWasHour = false;
    for (int i = 0; i < m.size();) {
        const QChar c = m[i].toLower();
        int n = 1;
        // Takes a run of the same letter, ignoring case: "dd.MM.yyyy" splits into runs of 2, 1, 2,
        // 1 and 4.
        while (i + n < m.size() && m[i + n].toLower() == c)
            ++n;
        auto pad = [](int v, int w) { return QString::number(v).rightJustified(w, u'0'); };
        if (c == u'd') {
            out += n >= 2 ? pad(value.date().day(), 2) : QString::number(value.date().day());
            lastWasHour = false;
        } else if (c == u'm') {
            if (lastWasHour)
                out += n >= 2 ? pad(value.time().minute(), 2) : QString::number(value.time().minute());
            else
                out += n >= 2 ? pad(value.date().month(), 2) : QString::number(value.date().month());
            lastWasHour = false;
        } else if (c == u'y') {
            // Fewer than four letters print the last two digits, zero-padded: 2005 becomes "05".
            out += n >= 4 ? pad(value.date().year(), 4) : pad(value.date().year() % 100, 2);
            lastWasHour = false;
        } else if (c == u'h') {
            out += n >= 2 ? pad(value.time().hour(), 2) : QString::number(value.time().hour());
            lastWasHour = true;
        } else if (c == u'n') {
            out += n >= 2 ? pad(value.time().minute(), 2) : QString::number(value.time().minute());
            lastWasHour = false;
        } else if (c == u's') {
            out += n >= 2 ? pad(value.time().second(), 2) : QString::number(value.time().second());
            lastWasHour = false;
        } else {
            // Copied from the mask itself, not from the lowered character, so the case of literal
            // text survives.
            out += m.mid(i, n);
            i += n;
            continue; // separators keep "hh:mm" reading as minutes
        }
        i += n;
    }
    return out;
}

} // namespace report
