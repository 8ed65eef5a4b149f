#include "platform/ui/grid/gridformat.h"
#include "platform/ui/displaymask.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#ifdef VELMORA_GRID_HAS_DB
#include "platform/db/value.h"
#endif
#include <charconv>
#include <cmath>

namespace ui {

namespace {

constexpr __int128 pow10i(int n)
{
    __int128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

constexpr __int128 kUnit = pow10i(ExactDecimal::kScale);
// Magnitude above which a value no longer fits with twelve decimals (about 1.7e26).
constexpr __int128 kLimit = (((__int128)1) << 126) / 10;


QString digitsOf(unsigned __int128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    char buf[48];
    int n = 0;
    while (v) {
        buf[n++] = char('0' + int(v % 10));
        v /= 10;
    }
    QString s;
    s.reserve(n);
    for (int i = n - 1; i >= 0; --i)
        s.append(QLatin1Char(buf[i]));
    return s;
}

QString plainTurkish(const ExactDecimal &v)
{
    QString t = v.toString();
    const bool neg = t.startsWith(u'-');
    if (neg)
        t.remove(0, 1);
    const int dot = t.indexOf(u'.');
    QString ip = dot < 0 ? t : t.left(dot);
    QString dp = dot < 0 ? QString() : t.mid(dot + 1);
    QString grouped;
    for (int i = 0; i < ip.size(); ++i) {
        if (i > 0 && (ip.size() - i) % 3 == 0)
            grouped.append(u'.');
        grouped.append(ip.at(i));
    }
    return (neg ? QStringLiteral("-") : QString()) + grouped + (dp.isEmpty() ? QString() : QStringLiteral(",") + dp);
}

} // namespace

ExactDecimal ExactDecimal::fromInt(long long v)
{
    return fromUnits((__int128)v * kUnit);
}

std::optional<ExactDecimal> ExactDecimal::fromDouble(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec != std::errc())
        return std::nullopt;
    return fromString(QString::fromLatin1(buf, int(r.ptr - buf)));
}

std::optional<ExactDecimal> ExactDecimal::fromString(const QString &textIn)
{
    const QString text = textIn.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int i = 0;
    bool neg = false;
    if (text.at(0) == u'-' || text.at(0) == u'+') {
        neg = text.at(0) == u'-';
        ++i;
    }
    unsigned __int128 mant = 0;
    int fracDigits = 0, digits = 0;
    bool point = false;
    int roundDigit = -1;  // first dropped digit
    bool droppedNonZero = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            ++digits;
            const int d = c.unicode() - '0';
            if (point && fracDigits >= kScale) {
                if (roundDigit < 0)
                    roundDigit = d;
                else if (d)
                    droppedNonZero = true;
                continue;
            }
            mant = mant * 10 + d;
            if (mant > (unsigned __int128)kLimit)
                return std::nullopt;
            if (point)
                ++fracDigits;
        } else if ((c == u'.' || c == u',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    int exp10 = 0;
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        bool ok = false;
        exp10 = text.mid(i + 1).toInt(&ok);
        if (!ok)
            return std::nullopt;
        i = int(text.size());
    }
    if (i != text.size())
        return std::nullopt;
    (void)droppedNonZero;
    if (roundDigit >= 5)
        ++mant;
    int shift = kScale - fracDigits + exp10;
    if (shift >= 0) {
        for (int k = 0; k < shift; ++k) {
            mant *= 10;
            if (mant > (unsigned __int128)kLimit)
                return std::nullopt;
        }
    } else {
        if (-shift > 38)
            return fromUnits(0);
        const unsigned __int128 p = (unsigned __int128)pow10i(-shift);
        const unsigned __int128 q = mant / p, rem = mant % p;
        mant = q + (rem * 2 >= p ? 1 : 0);
    }
    const __int128 units = (__int128)mant;
    return fromUnits(neg ? -units : units);
}

std::optional<ExactDecimal> ExactDecimal::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
        return fromInt(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
        return fromInt((long long)v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
        return std::nullopt;
    case QMetaType::QString:
        return fromString(v.toString());
    default:
#ifdef VELMORA_GRID_HAS_DB
        if (v.typeId() == qMetaTypeId<db::Decimal>()) {
            // NUMERIC and DECIMAL columns: value / 10^scale, taken over without any rounding
            const db::Decimal d = v.value<db::Decimal>();
            if (d.scale < 0 || d.scale > kScale)
                return fromString(d.toString());
            return fromUnits((__int128)d.value * pow10i(kScale - d.scale));
        }
#endif
        // Other exact types convert to their own text, which reads back without loss.
        if (v.canConvert<QString>())
            return fromString(v.toString());
        return std::nullopt;
    }
}

ExactDecimal ExactDecimal::rounded(int decimals) const
{
    if (decimals >= kScale)
        return *this;
    if (decimals < 0)
        decimals = 0;
    const __int128 p = pow10i(kScale - decimals);
    const __int128 a = units_ < 0 ? -units_ : units_;
    __int128 q = a / p;
    if ((a % p) * 2 >= p)
        ++q;
    return fromUnits((units_ < 0 ? -q : q) * p);
}

ExactDecimal ExactDecimal::dividedBy(long long n) const
{
    if (n == 0)
        return {};
    const bool neg = (units_ < 0) != (n < 0);
    const __int128 a = units_ < 0 ? -units_ : units_;
    const __int128 b = n < 0 ? -(__int128)n : n;
    __int128 q = a / b;
    if ((a % b) * 2 >= b)
        ++q;
    return fromUnits(neg ? -q : q);
}

double ExactDecimal::toDouble() const
{
    // whole part and fraction apart, so that each converts exactly as far as a double can hold it
    return double(units_ / kUnit) + double(units_ % kUnit) / double(kUnit);
}

QString ExactDecimal::toString() const
{
    const bool neg = units_ < 0;
    const unsigned __int128 a = (unsigned __int128)(neg ? -units_ : units_);
    QString ip = digitsOf(a / (unsigned __int128)kUnit);
    QString fp = digitsOf(a % (unsigned __int128)kUnit);
    while (fp.size() < kScale)
        fp.prepend(u'0');
    while (fp.endsWith(u'0'))
        fp.chop(1);
    QString s = (neg ? QStringLiteral("-") : QString()) + ip;
    if (!fp.isEmpty())
        s += u'.' + fp;
    return s;
}

QString formatNumber(const ExactDecimal &value, const QString &mask)
{
    if (mask.isEmpty())
        return plainTurkish(value);
    const __int128 u = value.units();
    return formatDigits(decimalDigits(u < 0, (unsigned __int128)(u < 0 ? -u : u), ExactDecimal::kScale), mask);
}

QString excelNumberFormat(const QString &mask)
{
    if (mask.isEmpty())
        return QString();
    auto quoted = [](const QString &t) {
        if (t.isEmpty())
            return QString();
        QString q = t;
        q.replace(u'"', QStringLiteral("\\\""));
        return QStringLiteral("\"") + q + u'"';
    };
    QStringList out;
    for (const QString &sec : maskSections(mask)) {
        const MaskSection s = parseMaskSection(sec);
        QString num;
        if (s.hasDigits) {
            QString ip = s.minInt > 0 ? QString(s.minInt, u'0') : QStringLiteral("#");
            if (s.grouping)
                ip = s.minInt > 0 ? QStringLiteral("#,##") + QString(std::max(1, s.minInt), u'0') : QStringLiteral("#,###");
            num = ip;
            if (s.reqDec + s.optDec > 0)
                num += u'.' + QString(s.reqDec, u'0') + QString(s.optDec, u'#');
        }
        // literal text is quoted, so that a "%" stays a sign and does not scale the number in Excel
        out << quoted(s.prefix) + num + quoted(s.suffix);
    }
    return out.join(u';');
}

QString formatValue(const QVariant &value, const QString &mask)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case QMetaType::QDate:
        return value.toDate().toString(mask.isEmpty() ? QStringLiteral("dd.MM.yyyy") : mask);
    case QMetaType::QTime:
        return value.toTime().toString(mask.isEmpty() ? QStringLiteral("hh:mm") : mask);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(mask.isEmpty() ? QStringLiteral("dd.MM.yyyy hh:mm") : mask);
    case QMetaType::QByteArray:
        return QString();
    default:
        break;
    }
    if (const auto d = ExactDecimal::fromVariant(value))
        return formatNumber(*d, mask);
    return value.toString();
}

QString formatEditMask(const QString &text, const QString &editMask)
{
    if (editMask.isEmpty() || text.isEmpty())
        return text;
    const QString pattern = editMask.section(u';', 0, 0);
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
        else if (!QStringLiteral("()-+ /.").contains(c))
            return text;  // letters or other marks: not a plain number, show as stored
    }
    int places = 0;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\\') { ++i; continue; }
        if (c == u'0' || c == u'9')
            ++places;
    }
    if (digits.size() > places)
        return text;
    QString out;
    int k = 0;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'!' || c == u'>' || c == u'<')
            continue;
        if (c == u'\\') {
            if (i + 1 < pattern.size())
                out.append(pattern.at(++i));
            continue;
        }
        if (c == u'0' || c == u'9') {
            // digits fill the places from the left; missing ones stay blank
            out.append(k < digits.size() ? digits.at(k) : QChar(u' '));
            ++k;
            continue;
        }
        out.append(c);
    }
    return out.trimmed();
}

QString toQtInputMask(const QString &editMask)
{
    const QString pattern = editMask.section(u';', 0, 0);
    const QString blank = editMask.section(u';', 2, 2);
    QString out;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'!')
            continue;
        if (c == u'\\' && i + 1 < pattern.size()) {
            out += u'\\';
            out += pattern.at(++i);
        } else if (c == u'0') {
            out += u'9';  // required digit
        } else if (c == u'9') {
            out += u'0';  // optional digit
        } else if (c == u'(' || c == u')' || c == u'-' || c == u' ' || c == u'/' || c == u'.' || c == u':') {
            out += c;
        } else {
            out += u'\\';
            out += c;
        }
    }
    if (!blank.isEmpty())
        out += u';' + blank.left(1);
    return out;
}

namespace {
// "1.234,5" -> "1234.5"; nullopt when the text is no number.
std::optional<QString> normalizedNumber(const QString &textIn)
{
    QString t = textIn.trimmed();
    t.remove(u' ');
    if (t.isEmpty())
        return std::nullopt;
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    } else {
        const int dots = int(t.count(u'.'));
        const int at = int(t.indexOf(u'.'));
        const int lead = t.startsWith(u'-') ? 1 : 0;
        // "1.234" and "12.345.678" carry grouping marks; "12.5" a decimal point
        if (dots > 1 || (dots == 1 && t.size() - at == 4 && at > lead && at <= lead + 3))
            t.remove(u'.');
    }
    bool ok = false;
    t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return t;
}
} // namespace

std::optional<double> parseTurkishNumber(const QString &text)
{
    const auto n = normalizedNumber(text);
    if (!n)
        return std::nullopt;
    return n->toDouble();
}

std::optional<ExactDecimal> parseTurkishDecimal(const QString &text)
{
    const auto n = normalizedNumber(text);
    if (!n)
        return std::nullopt;
    return ExactDecimal::fromString(*n);
}

} // namespace ui
