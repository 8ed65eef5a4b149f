#include "platform/ui/displaymask.h"

#include <QLocale>
#include <QStringList>

namespace ui {

namespace {

// An exact decimal: sign, integer digits (no leading zeros, may be empty), fraction digits.
struct Digits {
    bool negative = false;
    QString intPart;
    QString fracPart;
    bool isZero() const
    {
        for (QChar c : intPart)
            if (c != QLatin1Char('0'))
                return false;
        for (QChar c : fracPart)
            if (c != QLatin1Char('0'))
                return false;
        return true;
    }
};

Digits fromText(QString t)
{
    Digits d;
    t = t.trimmed();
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
        fp += QString(qMax(0, exponent - int(fp.size())), QLatin1Char('0'));
        ip += fp.left(exponent);
        fp = fp.mid(exponent);
    } else if (exponent < 0) {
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

Digits fromRaw(qint64 raw)
{
    Digits d;
    d.negative = raw < 0;
    // magnitude without overflow at INT64_MIN
    const quint64 mag = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    d.intPart = QString::number(mag / 10000);
    if (d.intPart == QLatin1String("0"))
        d.intPart.clear();
    d.fracPart = QStringLiteral("%1").arg(mag % 10000, 4, 10, QLatin1Char('0'));
    return d;
}

// Rounds to `decimals` fraction digits, half away from zero.
Digits rounded(Digits d, int decimals)
{
    if (d.fracPart.size() <= decimals) {
        d.fracPart += QString(decimals - d.fracPart.size(), QLatin1Char('0'));
        return d;
    }
    const bool up = d.fracPart.at(decimals) >= QLatin1Char('5');
    QString all = d.intPart + d.fracPart.left(decimals);
    if (up) {
        int i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all[i] == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(QLatin1Char('1'));
    }
    d.fracPart = all.right(decimals);
    d.intPart = all.left(all.size() - decimals);
    while (d.intPart.startsWith(QLatin1Char('0')))
        d.intPart.remove(0, 1);
    return d;
}

QStringList splitSections(const QString &mask)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            cur += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

struct Section {
    QString prefix, suffix;
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool grouping = false;
    bool hasDigits = false;
};

Section parseSection(const QString &s)
{
    Section sec;
    // Walk the text; literals before the first placeholder go to the prefix, after the last to the suffix.
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    auto literal = [](const QString &part) {
        QString out;
        QChar q;
        for (QChar c : part) {
            if (!q.isNull()) {
                if (c == q)
                    q = QChar();
                else
                    out += c;
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                q = c;
            } else if (c != QLatin1Char(',')) {
                out += c;
            }
        }
        return out;
    };
    if (first < 0) {
        sec.prefix = literal(s);
        return sec;
    }
    sec.hasDigits = true;
    // A point right after the last placeholder still belongs to the number ("0." shows no decimals).
    sec.prefix = literal(s.left(first));
    sec.suffix = literal(s.mid(last + 1));
    sec.grouping = s.contains(QLatin1Char(','));
    bool afterPoint = false;
    for (int i = first; i <= last; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('.'))
            afterPoint = true;
        else if (c == QLatin1Char('0')) {
            if (afterPoint) {
                ++sec.minFrac;
                ++sec.maxFrac;
            } else {
                ++sec.minInt;
            }
        } else if (c == QLatin1Char('#') && afterPoint) {
            ++sec.maxFrac;
        }
    }
    // "#" in the fraction after a "0" is optional; a "0" after "#" makes the ones before it required.
    return sec;
}

QString render(const Digits &d, const Section &sec)
{
    Digits r = rounded(d, sec.maxFrac);
    QString frac = r.fracPart;
    while (frac.size() > sec.minFrac && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    QString ip = r.intPart;
    if (ip.size() < sec.minInt)
        ip = QString(sec.minInt - ip.size(), QLatin1Char('0')) + ip;
    if (sec.grouping && ip.size() > 3) {
        QString g;
        int n = 0;
        for (int i = ip.size() - 1; i >= 0; --i) {
            g.prepend(ip[i]);
            if (++n % 3 == 0 && i > 0)
                g.prepend(QLatin1Char('.'));
        }
        ip = g;
    }
    QString number = ip;
    if (!frac.isEmpty())
        number += QLatin1Char(',') + frac;
    return sec.prefix + number + sec.suffix;
}

QString plain(const Digits &d)
{
    QString frac = d.fracPart;
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    QString s = d.intPart.isEmpty() ? QStringLiteral("0") : d.intPart;
    if (!frac.isEmpty())
        s += QLatin1Char(',') + frac;
    if (d.negative && !d.isZero())
        s.prepend(QLatin1Char('-'));
    return s;
}

QString format(const Digits &d, const QString &mask)
{
    if (mask.isEmpty())
        return plain(d);
    const QStringList sections = splitSections(mask);
    const Section first = parseSection(sections.at(0));
    const Digits atFirst = rounded(d, first.maxFrac);
    if (atFirst.isZero()) {
        if (sections.size() > 2 && !sections.at(2).isEmpty())
            return render(d, parseSection(sections.at(2)));
        Digits z = d;
        z.negative = false;
        return render(z, first);
    }
    if (d.negative) {
        if (sections.size() > 1 && !sections.at(1).isEmpty())
            return render(d, parseSection(sections.at(1)));
        return QLatin1Char('-') + render(d, first);
    }
    return render(d, first);
}

} // namespace

QString formatMasked(qint64 raw, const QString &mask) { return format(fromRaw(raw), mask); }

QString formatMasked(double value, const QString &mask)
{
    if (qIsNaN(value) || qIsInf(value))
        return QString();
    return format(fromText(QString::number(value, 'g', QLocale::FloatingPointShortest)), mask);
}

QString formatMaskedText(const QString &decimalText, const QString &mask) { return format(fromText(decimalText), mask); }

int maskDecimals(const QString &mask)
{
    if (mask.isEmpty())
        return -1;
    return parseSection(splitSections(mask).at(0)).maxFrac;
}

} // namespace ui
