/*
 * Turns exact decimals into display text by a mask of up to three sections separated by ";":
 * positive, negative and zero. A value first becomes strings of digits, the mask is split and
 * parsed into sections, and the chosen section sets the rounding, padding, grouping and
 * surrounding text. Rounding and layout work on digit characters, so no binary fraction error
 * creeps in. Masks write "." for the decimal point and "," for grouping, while the output uses the
 * Turkish "," and ".". An empty mask shows the plain number without trailing zeros.
 */
#include "platform/ui/displaymask.h"


namespace ui {

// Empty parts count as zero, which matters because a zero integer part is held as an empty string.
// The sign is not looked at.
bool DecimalDigits::isZero() const
{
    for (QChar c : intPart)
        if (c != QLatin1Char('0'))
            return false;
    for (QChar c : fracPart)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

DecimalDigits decimalDigits(const decimal::Decimal &value)
{
    DecimalDigits d;
    d.negative = value.value < 0;
    // the magnitude without overflow at INT64_MIN
    const quint64 mag = d.negative ? quint64(0) - quint64(value.value) : quint64(value.value);
    QString all = QString::number(mag);
    // A scale of zero or less means no fraction: value 12 with scale -2 gives "1200". Zero gets no
    // extra zeros.
    if (value.scale <= 0) {
        if (mag != 0)
            all += QString(-value.scale, QLatin1Char('0'));
        d.intPart = all;
    } else {
        // Pads so that at least one digit stands before the point: value 5 with scale 3 becomes
        // "0005", split into "0" and "005".
        if (all.size() <= value.scale)
            all = QString(value.scale - all.size() + 1, QLatin1Char('0')) + all;
        d.fracPart = all.right(value.scale);
        d.intPart = all.left(all.size() - value.scale);
    }
    // The integer part never keeps leading zeros, so 0.5 has an empty one; applySection() or
    // plain() puts back the zeros to be shown.
    int lead = 0;
    while (lead < d.intPart.size() && d.intPart.at(lead) == QLatin1Char('0'))
        ++lead;
    d.intPart.remove(0, lead);
    return d;
}

// Expects digits with "." as the decimal point, an optional sign and an optional exponent, and no
// grouping marks; other characters are not filtered out.
DecimalDigits decimalDigits(const QString &decimalText)
{
    DecimalDigits d;
    QString t = decimalText.trimmed();
    if (t.startsWith(QLatin1Char('-'))) {
        d.negative = true;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t.remove(0, 1);
    }
    int exponent = 0;
    const int e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0) {
        exponent = t.mid(e + 1).toInt();
        t = t.left(e);
    }
    const int dot = t.indexOf(QLatin1Char('.'));
    QString ip = dot >= 0 ? t.left(dot) : t;
    QString fp = dot >= 0 ? t.mid(dot + 1) : QString();
    // shift the point by the exponent
    if (exponent > 0) {
        // "1.5e3": the fraction "5" is padded to "500" and moves over whole, giving "1500" and no
        // fraction.
        fp += QString(qMax(0, exponent - int(fp.size())), QLatin1Char('0'));
        ip += fp.left(exponent);
        fp = fp.mid(exponent);
    } else if (exponent < 0) {
        // "12.5e-3": the integer part is padded to "012", which moves in front of the fraction,
        // giving an empty integer part and "0125".
        const int n = -exponent;
        ip = QString(qMax(0, n - int(ip.size())), QLatin1Char('0')) + ip;
        fp = ip.right(n) + fp;
        ip.chop(n);
    }
    while (ip.startsWith(QLatin1Char('0')))
        ip.remove(0, 1);
    d.intPart = ip;
    d.fracPart = fp;
    return d;
}

// Splits at ";" outside quotes and leaves the quotes in, since parseMaskSection() still needs them
// to tell literal text from placeholders. The result holds at least one section, even for an empty
// mask, so callers may read the first one.
QStringList maskSections(const QString &mask)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            cur.append(c);
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            cur.append(c);
        } else if (c == u';') {
            out.append(cur);
            cur.clear();
        } else {
            cur.append(c);
        }
    }
    out.append(cur);
    return out;
}

// Reads a section as prefix, number and suffix. "#,##0.00 'TL'" gives grouping, one required
// integer digit, two required decimals and the suffix " TL".
MaskSection parseMaskSection(const QString &sec)
{
    MaskSection s;
    bool inNumber = false, afterNumber = false, afterPoint = false;
    QChar quote;
    for (int i = 0; i < sec.size(); ++i) {
        const QChar c = sec.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (inNumber || afterNumber ? s.suffix : s.prefix).append(c);
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            // A quote ends the number, so quoted text after it goes to the suffix.
            if (inNumber) {
                inNumber = false;
                afterNumber = true;
            }
            continue;
        }
        const bool placeholder = c == u'0' || c == u'#' || c == u'.' || c == u',';
        // Once the number has ended, placeholder characters are plain text: in "0 kg." the last
        // point belongs to the suffix.
        if (placeholder && !afterNumber) {
            inNumber = true;
            s.hasDigits = s.hasDigits || c == u'0' || c == u'#';
            if (c == u'.') {
                afterPoint = true;
            } else if (c == u',') {
                if (!afterPoint)
                    s.grouping = true;
            } else if (afterPoint) {
                (c == u'0' ? s.reqDec : s.optDec)++;
                if (c == u'0' && s.optDec > 0) { // "0.#0" reads as two required places
                    s.reqDec += s.optDec;
                    s.optDec = 0;
                }
            } else if (c == u'0') {
                s.minInt++;
            }
            continue;
        }
        if (inNumber) {
            inNumber = false;
            afterNumber = true;
        }
        (afterNumber ? s.suffix : s.prefix).append(c);
    }
    return s;
}

namespace {

// Rounds the magnitude to `decimals` fraction digits, half away from zero; the fraction comes out exactly that long.
DecimalDigits roundedMagnitude(DecimalDigits d, int decimals)
{
    // The sign is dropped here; formatDigits() decides on it from the unrounded value.
    d.negative = false;
    if (d.fracPart.size() <= decimals) {
        d.fracPart += QString(decimals - d.fracPart.size(), QLatin1Char('0'));
        return d;
    }
    // The digits are exact, so the first one cut off settles the rounding alone.
    if (d.fracPart.at(decimals) < QLatin1Char('5')) {
        d.fracPart.truncate(decimals);
        return d;
    }
    // Adds one to the last kept digit and carries over nines: 9.995 to two places goes from "999"
    // to "000", then "1000", which splits into "10" and "00".
    QString all = d.intPart + d.fracPart.left(decimals);
    {
        int i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all[i] == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        // Also reached with no digits kept: 0.7 to no places starts from an empty string and
        // becomes "1".
        if (i < 0)
            all.prepend(QLatin1Char('1'));
    }
    d.fracPart = all.right(decimals);
    d.intPart = all.left(all.size() - decimals);
    while (d.intPart.startsWith(QLatin1Char('0')))
        d.intPart.remove(0, 1);
    return d;
}

QString applySection(const MaskSection &s, const DecimalDigits &r)
{
    QString ip = r.intPart;
    // Padding comes before grouping, so the added zeros are grouped too. With no required integer
    // digit, 0.5 under "#.00" shows as ",50".
    while (ip.size() < s.minInt)
        ip.prepend(u'0');
    if (s.grouping && ip.size() > 3) {
        QString g;
        for (int i = 0; i < ip.size(); ++i) {
            // A point goes in wherever a multiple of three digits remains: "1234567" becomes
            // "1.234.567".
            if (i > 0 && (ip.size() - i) % 3 == 0)
                g.append(u'.');
            g.append(ip.at(i));
        }
        ip = g;
    }
    const int decimals = s.reqDec + s.optDec;
    QString dp = r.fracPart.left(decimals);
    while (dp.size() < decimals)
        dp.append(u'0');
    // Only the optional places lose their zeros: 1.5 under "0.0##" comes as "500" and shows "1,5".
    // When nothing is left, the comma goes too.
    while (dp.size() > s.reqDec && dp.endsWith(u'0'))
        dp.chop(1);
    QString out = s.prefix + ip;
    if (!dp.isEmpty())
        out += u',' + dp;
    return out + s.suffix;
}

QString plain(const DecimalDigits &d)
{
    QString frac = d.fracPart;
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    QString s = d.intPart.isEmpty() ? QStringLiteral("0") : d.intPart;
    if (!frac.isEmpty())
        s += QLatin1Char(',') + frac;
    // A negative zero shows no minus.
    if (d.negative && !d.isZero())
        s.prepend(QLatin1Char('-'));
    return s;
}

QString format(const DecimalDigits &d, const QString &mask) { return mask.isEmpty() ? plain(d) : formatDigits(d, mask); }

} // namespace

QString formatDigits(const DecimalDigits &value, const QString &mask)
{
    const QStringList secs = maskSections(mask);
    const MaskSection pos = parseMaskSection(secs.value(0));
    // A missing or empty section falls back to the positive one.
    const bool hasNeg = secs.size() > 1 && !secs.at(1).isEmpty();
    const bool hasZero = secs.size() > 2 && !secs.at(2).isEmpty();
    const bool negative = value.negative && !value.isZero();
    const MaskSection neg = hasNeg ? parseMaskSection(secs.at(1)) : pos;
    const MaskSection &chosen = negative ? neg : pos;
    const DecimalDigits r = roundedMagnitude(value, chosen.reqDec + chosen.optDec);
    // Tested after rounding, so -0.004 under "0.00" shows "0,00" without a minus and uses the zero
    // section if there is one.
    if (r.isZero())
        return applySection(hasZero ? parseMaskSection(secs.at(2)) : pos, r);
    // A section without digit placeholders shows just its text, whatever the number.
    if (!chosen.hasDigits)
        return chosen.prefix + chosen.suffix;
    const QString body = applySection(chosen, r);
    // A negative section must bring its own sign: -5 under "0.00;(0.00)" shows "(5,00)", under
    // "0.00" alone "-5,00".
    if (negative && !hasNeg)
        return QStringLiteral("-") + body;
    return body;
}

QString formatDigits(const decimal::Decimal &value, const QString &mask)
{
    const QStringList secs = maskSections(mask);
    const bool hasNeg = secs.size() > 1 && !secs.at(1).isEmpty();
    // Must choose between the sections as the digit overload does, since their numbers of decimals
    // may differ and the value would be rounded to the wrong place.
    const MaskSection chosen = parseMaskSection(value.isNegative() && hasNeg ? secs.at(1) : secs.value(0));
    // Rounded once here, so the digits below carry no further places.
    return formatDigits(decimalDigits(value.rounded(chosen.reqDec + chosen.optDec, decimal::Rounding::HalfAwayFromZero)), mask);
}

QString formatMasked(qint64 raw, const QString &mask)
{
    const decimal::Decimal d = decimal::Decimal::fromRaw(raw);
    return mask.isEmpty() ? plain(decimalDigits(d)) : formatDigits(d, mask);
}

QString formatMasked(double value, const QString &mask)
{
    // A value that yields no decimal shows as empty text.
    const auto d = decimal::Decimal::shortest(value);
    if (!d)
        return QString();
    return mask.isEmpty() ? plain(decimalDigits(*d)) : formatDigits(*d, mask);
}

// Stays in strings throughout, so numbers longer than a 64-bit integer keep their digits.
QString formatMaskedText(const QString &decimalText, const QString &mask) { return format(decimalDigits(decimalText), mask); }

// Counts the required and optional places of the first section, so "#,##0.0#" gives 2. An empty
// mask gives -1, as it sets no limit.
int maskDecimals(const QString &mask)
{
    if (mask.isEmpty())
        return -1;
    const MaskSection s = parseMaskSection(maskSections(mask).at(0));
    return s.reqDec + s.optDec;
}

} // namespace ui
