#include "platform/ui/turkish.h"

namespace ui {

// Only the dotted and dotless i differ from Unicode's common case rule, so they are mapped by hand and the rest
// goes through QString (much faster than the locale's conversion, which the grid does for every cell it finds
// in). The locale's conversion differs only where context matters (a final Greek sigma, "I" before a
// combining dot above), letters the WIN1254 data cannot hold.
QString turkishUpper(const QString &text) { return turkishCapitalI(text).toUpper(); }

QString turkishLower(const QString &text)
{
    QString t = text;
    t.replace(QChar(u'I'), QChar(0x0131));
    t.replace(QChar(0x0130), QChar(u'i'));
    return t.toLower();
}

QString turkishCapitalI(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c == QChar(0x0131))
            c = QLatin1Char('I');
        else if (c == QLatin1Char('i'))
            c = QChar(0x0130);
    }
    return out;
}

QString turkishToLatin(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        switch (c.unicode()) {
        case 0x00E7: c = QLatin1Char('c'); break; // ç
        case 0x00C7: c = QLatin1Char('C'); break; // Ç
        case 0x011F: c = QLatin1Char('g'); break; // ğ
        case 0x011E: c = QLatin1Char('G'); break; // Ğ
        case 0x0131: c = QLatin1Char('i'); break; // ı
        case 0x0130: c = QLatin1Char('I'); break; // İ
        case 0x00F6: c = QLatin1Char('o'); break; // ö
        case 0x00D6: c = QLatin1Char('O'); break; // Ö
        case 0x015F: c = QLatin1Char('s'); break; // ş
        case 0x015E: c = QLatin1Char('S'); break; // Ş
        case 0x00FC: c = QLatin1Char('u'); break; // ü
        case 0x00DC: c = QLatin1Char('U'); break; // Ü
        default: break;
        }
    }
    return out;
}

bool turkishContains(const QString &haystack, const QString &needle)
{
    return turkishUpper(haystack).contains(turkishUpper(needle));
}

} // namespace ui
