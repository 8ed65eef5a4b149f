/*
 * Converts cell values to numbers and display text, and translates masks for Excel and for Qt
 * input fields. gridNumber() is the common way in for numbers: it turns a QVariant into a Decimal,
 * which formatValue() passes to formatNumber() for display. Text typed by the user has its own
 * parsers at the end. The functions keep no state between calls, so they can be used in any order.
 */
#include "platform/ui/grid/gridformat.h"
#include "platform/ui/displaymask.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <limits>

namespace ui {

using decimal::Decimal;

namespace {

constexpr int kCellDecimals = 12;

// Rewrites the point form of plainNumber() with Turkish separators: -1234567.5 becomes
// -1.234.567,5. The sign is taken off first because the grouping counts characters from the right;
// with it, -123 would come out as -.123.
QString plainTurkish(const Decimal &v)
{
    QString t = plainNumber(v);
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

// Rounding cuts off binary noise: 0.30000000000000004 becomes 0.3. An absent number stays absent.
std::optional<Decimal> cellDecimals(std::optional<Decimal> d)
{
    if (!d)
        return d;
    return d->rounded(kCellDecimals);
}

} // namespace

// Gives no value for null, Booleans, dates, times and bytes, so callers must handle the empty
// case.
std::optional<Decimal> gridNumber(const QVariant &v)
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
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
        // Whole numbers are taken as they are with scale 0 and need no rounding.
        return Decimal{v.toLongLong(), 0};
    case QMetaType::ULongLong:
        // A larger value would turn negative in the signed cast, so it counts as not a number.
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return Decimal{qint64(v.toULongLong()), 0};
    case QMetaType::Double:
    case QMetaType::Float:
        return cellDecimals(Decimal::shortest(v.toDouble()));
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
        return std::nullopt;
    case QMetaType::QString:
        break;
    default:
        // NUMERIC and DECIMAL columns: value / 10^scale, taken over as they are
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return cellDecimals(v.value<Decimal>());
        // Other exact types convert to their own text, which reads back without loss.
        if (!v.canConvert<QString>())
            return std::nullopt;
        break;
    }
    const QString text = v.toString();
    // The point form must be tried first, since plainNumber() writes stored decimals that way.
    // Read as Turkish, the point in 1.234 could pass for a thousands separator.
    if (const auto d = Decimal::parseExact(text, decimal::NumberStyle::C))
        return cellDecimals(d);
    return cellDecimals(Decimal::parseExact(text, decimal::NumberStyle::Turkish));
}

QString plainNumber(const Decimal &v) { return v.normalized().toString(); }

QString formatNumber(const Decimal &value, const QString &mask)
{
    // Without a mask all decimals are shown, with thousands grouped.
    if (mask.isEmpty())
        return plainTurkish(value);
    return formatDigits(value, mask);
}

// Builds an Excel format from the parsed mask sections. A section with grouping, one required
// integer digit and two required decimals gives #,##0.00; without grouping or required digits, and
// with two optional decimals, it gives #.##. An empty mask gives an empty format.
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
        // A section without digit places leaves num empty, so only its quoted text is shown.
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
    // Excel also separates its positive, negative and zero formats with semicolons, so the
    // sections keep their order.
    return out.join(u';');
}

QString formatValue(const QVariant &value, const QString &mask)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Text and Booleans ignore the mask, while for dates and times it is a Qt format string. Bytes
    // show as nothing. What remains is tried as a number first and shown as its own text if that
    // fails.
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
    if (const auto d = gridNumber(value))
        return formatNumber(*d, mask);
    return value.toString();
}

// Lays the digits of a stored text into the places of the mask, 0 or 9: "1234567" with 000-0000
// gives 123-4567. Marks already in the text are dropped first, so a text that is already formatted
// comes out the same.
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
        // An escaped character is literal, so an escaped 0 or 9 must not count as a place.
        if (c == u'\\') { ++i; continue; }
        if (c == u'0' || c == u'9')
            ++places;
    }
    // More digits than places would lose the surplus, so the text is shown as stored.
    if (digits.size() > places)
        return text;
    QString out;
    int k = 0;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // These are control marks of the mask and are not printed.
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
    // Removes the blanks of unfilled places at the ends: "123" with 000-0000 gives "123-".
    return out.trimmed();
}

// The two mask languages use 0 and 9 the opposite way round: in Qt, 9 demands a digit and 0 merely
// permits one. For example, !000-9999;1;_ becomes 999-0000;_ with the third part supplying the
// blank character.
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
            // Escaped because letters such as A or N would otherwise act as input places in a Qt
            // mask.
            out += u'\\';
            out += c;
        }
    }
    // When no blank is given, Qt falls back to a space.
    if (!blank.isEmpty())
        out += u';' + blank.left(1);
    return out;
}

// Text that cannot be read gives no value rather than 0, which lets checked() refuse it.
std::optional<double> parseTurkishNumber(const QString &text)
{
    const auto d = Decimal::parseExact(text, decimal::NumberStyle::Typed);
    if (!d)
        return std::nullopt;
    return d->toDouble();
}

// Keeps the number as a Decimal for fields that must not pass through a double, rounded like the
// cells that gridNumber() reads.
std::optional<Decimal> parseTurkishDecimal(const QString &text)
{
    return cellDecimals(Decimal::parseExact(text, decimal::NumberStyle::Typed));
}

} // namespace ui
