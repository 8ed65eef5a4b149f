/*
 * Keeps the invoice and slip kinds and their links as two constant tables, each built on first
 * use. Lookups by code return a pointer into them, valid until the program ends, or nullptr; the
 * text lists are derived from the kinds on each call, so a new kind is added in one place.
 */
#include "database/ledgers/fatura.h"

namespace ledgers {

// Values are positional and must follow the struct's member order. Rows with fewer values leave
// the trailing texts empty. The third and fourth values agree in every row but "PI", which has "C"
// and "SI", so neither can be derived from the other.
const QVector<FaturaTuru> &faturaTurleri()
{
    static const QVector<FaturaTuru> t = {
        {QStringLiteral("SF"), QStringLiteral("CF"), QStringLiteral("C"), QStringLiteral("C"),
         QStringLiteral("Satış Fişi"), QStringLiteral("Satış Fatura"), QStringLiteral("Satış Fişi"),
         QStringLiteral("SATIŞ FİŞİ"), QStringLiteral("Satış")},
        {QStringLiteral("SIF"), QStringLiteral("CF"), QStringLiteral("SI"), QStringLiteral("SI"),
         QStringLiteral("Satış İade Fişi"), QStringLiteral("Satış İade"), QStringLiteral("Satış İade Fişi"),
         QStringLiteral("SATIŞ İADE FİŞİ"), QStringLiteral("Satış İade")},
        {QStringLiteral("AF"), QStringLiteral("CF"), QStringLiteral("G"), QStringLiteral("G"),
         QStringLiteral("Alış Fişi"), QStringLiteral("Alış Fatura"), QStringLiteral("Alış Fişi"),
         QStringLiteral("ALIŞ FİŞİ"), QStringLiteral("Alış")},
        {QStringLiteral("AIF"), QStringLiteral("CF"), QStringLiteral("AI"), QStringLiteral("AI"),
         QStringLiteral("Alış İade Fişi"), QStringLiteral("Alış İade"), QStringLiteral("Alış İade Fişi"),
         QStringLiteral("ALIŞ İADE FİŞİ"), QStringLiteral("Alış İade")},
        {QStringLiteral("PS"), QStringLiteral("PF"), QStringLiteral("C"), QStringLiteral("C"),
         QStringLiteral("Per. Satış"), QStringLiteral("Per. Satış"), QStringLiteral("Perakende Satış Fişi")},
        {QStringLiteral("PI"), QStringLiteral("PF"), QStringLiteral("C"), QStringLiteral("SI"),
         QStringLiteral("Per. İade"), QStringLiteral("Per. İade"), QStringLiteral("Perakende İade Fişi")},
        {QStringLiteral("SAF"), QStringLiteral("SF"), QStringLiteral("G"), QStringLiteral("G"),
         QStringLiteral("Stok Açılış"), QStringLiteral("Stok Açılış"), QString()},
        {QStringLiteral("SGF"), QStringLiteral("SF"), QStringLiteral("G"), QStringLiteral("G"),
         QStringLiteral("Giriş Fişi"), QStringLiteral("Giriş Fişi"), QString()},
        {QStringLiteral("SCF"), QStringLiteral("SF"), QStringLiteral("C"), QStringLiteral("C"),
         QStringLiteral("Çıkış Fişi"), QStringLiteral("Çıkış Fişi"), QString()},
    };
    return t;
}

// Matches kod alone, trimmed and case-sensitive. That matters for "SF", which is the sales slip's
// code and also the second value of the stock rows.
const FaturaTuru *faturaTuru(const QString &kod)
{
    for (const FaturaTuru &t : faturaTurleri())
        if (t.kod == kod.trimmed())
            return &t;
    return nullptr;
}

// Only the four sales and purchase kinds have a link. Sales and purchase returns carry "FT",
// purchases and sales returns "FO".
const QVector<FaturaBaglantisi> &faturaBaglantilari()
{
    static const QVector<FaturaBaglantisi> b = {
        {QStringLiteral("SF"), QStringLiteral("SF"), QStringLiteral("FT")},
        {QStringLiteral("SIF"), QStringLiteral("SIF"), QStringLiteral("FO")},
        {QStringLiteral("AF"), QStringLiteral("AF"), QStringLiteral("FO")},
        {QStringLiteral("AIF"), QStringLiteral("AIF"), QStringLiteral("FT")},
    };
    return b;
}

// Returns nullptr for valid kinds too: "PS" is found by faturaTuru() but has no link, so test the
// result even for a known code.
const FaturaBaglantisi *faturaBaglantisi(const QString &kod)
{
    for (const FaturaBaglantisi &b : faturaBaglantilari())
        if (b.faturaTuru == kod.trimmed())
            return &b;
    return nullptr;
}

QVector<KodMetin> listeMetinleri()
{
    QVector<KodMetin> m;
    for (const FaturaTuru &t : faturaTurleri())
        m.append({t.kod, t.listeMetni});
    return m;
}

// Leaves out kinds without a monthly text, so this list can be shorter than listeMetinleri() and
// positions in the two need not correspond.
QVector<KodMetin> aylikToplamMetinleri()
{
    QVector<KodMetin> m;
    for (const FaturaTuru &t : faturaTurleri())
        if (!t.aylikMetni.isEmpty())
            m.append({t.kod, t.aylikMetni});
    return m;
}

} // namespace ledgers
