/*
 * Holds exact decimals as a 128-bit whole number and a count of decimals, so 12.50 is 1250 with
 * scale 2, and writes numbers and dates by mask. Doubles and texts both enter through parse(),
 * while integers are taken over directly. Arithmetic brings both sides to one scale by multiplying
 * with powers of ten, so digits and added decimals together must fit in about 38 digits. Date
 * formatting stands apart and shares nothing with the decimals.
 */
#include "platform/report/decimal.h"
#include "platform/ui/displaymask.h"

#include <QDateTime>
#ifdef VELMORA_REPORT_HAS_DB
#include "platform/db/value.h"
#endif
#include <QMetaType>
#include <algorithm>
#include <cmath>

namespace report {

namespace {
// Gives 1 for zero or negative n; 10^38 is the largest power that fits.
__int128 pow10(int n)
{
    __int128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

QString int128ToString(__int128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    bool neg = v < 0;
    // The lowest value has no positive counterpart, so 1 is added before the sign change and again
    // after it: -5 becomes 4, then 5.
    unsigned __int128 u = neg ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
    QString s;
    while (u > 0) {
        s.prepend(QChar(u'0' + int(u % 10)));
        u /= 10;
    }
    if (neg)
        s.prepend(u'-');
    return s;
}
} // namespace

std::optional<Decimal> Decimal::parse(const QString &textIn)
{
    const QString text = textIn.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int i = 0;
    bool neg = false;
    if (text[0] == u'-' || text[0] == u'+') {
        neg = text[0] == u'-';
        ++i;
    }
    __int128 mant = 0;
    int scale = 0;
    bool seenPoint = false, seenDigit = false;
    int exp = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) {
            // Checked before each step, so the number stays near 10^31 at most, far inside 128
            // bits. Leading zeros do not count.
            if (mant > pow10(30))
                return std::nullopt;
            mant = mant * 10 + c.digitValue();
            seenDigit = true;
            if (seenPoint)
                ++scale;
        } else if ((c == u'.' || c == u',') && !seenPoint) {
            // Point and comma both mark the decimals, and only one may occur: "1,25" is read as
            // 1.25, while "1.234,5" is refused.
            seenPoint = true;
        } else if ((c == u'e' || c == u'E') && seenDigit) {
            bool ok = false;
            // The rest of the text must be the exponent, so "1e" and "1e5x" are refused.
            exp = text.mid(i + 1).toInt(&ok);
            if (!ok)
                return std::nullopt;
            break;
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    // The exponent moves the decimal mark: "1.5e3" has 15 with scale 1, reaches scale -2 and
    // becomes 1500 with scale 0. "25e-1" ends as 25 with scale 1.
    scale -= exp;
    if (scale < 0) {
        mant *= pow10(-scale);
        scale = 0;
    }
    // Values this small count as zero, as with "1e-31".
    if (scale > 30)
        return Decimal(0, 0);
    return Decimal(neg ? -mant : mant, scale);
}

std::optional<Decimal> Decimal::fromVariant(const QVariant &v)
{
    // Null gives no value instead of 0, so callers can tell the two apart.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return Decimal(v.toLongLong(), 0);
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return Decimal(static_cast<__int128>(v.toULongLong()), 0);
    case QMetaType::Bool:
        return Decimal(v.toBool() ? 1 : 0, 0);
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // Fifteen significant digits, all a double holds reliably: 0.1 stays 0.1 (and 0.1 + 0.2 reads as
        // 0.3), so sums of money read from double columns do not collect binary noise. The grid takes the
        // shortest round-trip text instead; each keeps its rule.
        return parse(QString::number(d, 'g', 15));
    }
    case QMetaType::QString:
        return parse(v.toString());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
    case QMetaType::QByteArray:
        // These could be turned into text, and are refused here before the default branch tries
        // that.
        return std::nullopt;
    default:
#ifdef VELMORA_REPORT_HAS_DB
        if (v.typeId() == qMetaTypeId<db::Decimal>()) {
            const db::Decimal d = v.value<db::Decimal>();
            return Decimal(d.value, d.scale);
        }
#endif
        // other exact decimals carry a converter to their plain text form
        if (v.canConvert<QString>())
            return parse(v.toString());
        return std::nullopt;
    }
}

bool Decimal::isNumberVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        break;
    }
    // Built-in types end here, so a text such as "12" is not a number by type although
    // fromVariant() can read it. Custom types count when they convert to text.
    if (v.typeId() < QMetaType::User)
        return false;
#ifdef VELMORA_REPORT_HAS_DB
    if (v.typeId() == qMetaTypeId<db::Decimal>())
        return true;
#endif
    return v.canConvert<QString>();
}

Decimal Decimal::operator+(const Decimal &o) const
{
    if (m_scale == o.m_scale)
        return Decimal(m_mant + o.m_mant, m_scale);
    // The result keeps the larger scale: 1.5 + 0.25 is 15 * 10 + 25, so 175 with scale 2.
    if (m_scale < o.m_scale)
        return Decimal(m_mant * pow10(o.m_scale - m_scale) + o.m_mant, o.m_scale);
    return Decimal(m_mant + o.m_mant * pow10(m_scale - o.m_scale), m_scale);
}

int Decimal::compare(const Decimal &o) const
{
    // The sum aligns the scales, so 1.5 and 1.50 compare equal.
    const Decimal d = *this + (-o);
    return d.m_mant < 0 ? -1 : (d.m_mant > 0 ? 1 : 0);
}

Decimal Decimal::rounded(int decimals) const
{
    // Adding decimals is exact: 1.5 with 3 decimals becomes 1500 with scale 3.
    if (decimals >= m_scale)
        return Decimal(m_mant * pow10(decimals - m_scale), decimals);
    const __int128 div = pow10(m_scale - decimals);
    __int128 q = m_mant / div;
    const __int128 r = m_mant % div;
    // Halves go away from zero. 2.345 to 2 decimals gives 234 remainder 5, and 5 * 2 reaches 10,
    // so 2.35; the remainder of a negative value is negative, hence the sign change, and -2.345
    // gives -2.35.
    if ((r < 0 ? -r : r) * 2 >= div)
        q += m_mant < 0 ? -1 : 1;
    return Decimal(q, decimals);
}

Decimal Decimal::divided(qint64 by, int decimals) const
{
    if (by == 0)
        return Decimal();
    // Six spare digits keep the cut of the whole-number division out of the final rounding. 10 / 3
    // with 2 decimals works on 1000000000 with scale 8, gets 333333333 and rounds to 3.33.
    const int work = std::max(m_scale, decimals) + 6;
    const Decimal widened = rounded(work);
    return Decimal(widened.m_mant / by, work).rounded(decimals);
}

double Decimal::toDouble() const
{
    // Going through the text rounds once, to the nearest double.
    return toString().toDouble();
}

QString Decimal::toString() const
{
    QString digits = int128ToString(m_mant < 0 ? -m_mant : m_mant);
    if (m_scale > 0) {
        // Leaves at least one digit before the point: 5 with scale 2 becomes "005", then "0.05".
        // The sign comes last so that it is not counted.
        while (digits.size() <= m_scale)
            digits.prepend(u'0');
        digits.insert(digits.size() - m_scale, u'.');
    }
    if (m_mant < 0)
        digits.prepend(u'-');
    return digits;
}

QString formatNumber(const Decimal &value, const QString &mask)
{
    // Without a mask all decimals stay, and only the point turns into a comma.
    if (mask.isEmpty()) {
        QString s = value.toString();
        s.replace(u'.', u',');
        return s;
    }
    // A negative scale is written out first: 12 with scale -2 becomes 1200.
    const Decimal v = value.scale() < 0 ? value.rounded(0) : value;
    const __int128 m = v.mantissa();
    return ui::formatDigits(ui::decimalDigits(m < 0, (unsigned __int128)(m < 0 ? -m : m), v.scale()), mask);
}

QString formatDateTime(const QDateTime &value, const QString &mask)
{
    if (!value.isValid())
        return {};
    QString out;
    const QString m = mask;
    // Decides whether "m" means minutes or month. In "hh:mm" it follows the hour and gives
    // minutes; in "dd.mm.yyyy" it gives the month. "n" is always minutes.
    bool lastWasHour = false;
    for (int i = 0; i < m.size();) {
        const QChar c = m[i].toLower();
        int n = 1;
        // A run of one letter, in either case, is one placeholder, and its length sets the
        // padding.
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
            // Fewer than four letters give the last two digits, so 2024 becomes "24".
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
            // Copied from the mask itself, so other letters keep their case.
            out += m.mid(i, n);
            i += n;
            continue; // separators keep "hh:mm" reading as minutes
        }
        i += n;
    }
    return out;
}

} // namespace report
