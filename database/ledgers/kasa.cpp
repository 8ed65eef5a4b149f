/*
 * Holds one fixed table of cash movement kinds and answers lookups from it: code to row, code to
 * text, text back to code, and a SQL CASE for queries. The table carries the statement wording;
 * islemTipiMetni lays the other queries' differences over it, so the table itself stays the same
 * for them all. metinler runs the table through that function, and both turMetinleri and
 * islemTipiCaseSql take their lists from there, which keeps C++ texts and SQL texts alike.
 */
#include "database/ledgers/kasa.h"

namespace ledgers::kasa {

namespace {

HareketTuru tur(const char *kod, const char *metin, Taraf taraf, const QString &modulAdi, const char *modulId,
                bool cariVar, const QString &cariModulAdi, const char *yazan)
{
    HareketTuru t;
    t.kod = QString::fromUtf8(kod);
    t.metin = QString::fromUtf8(metin);
    t.taraf = taraf;
    t.modulAdi = modulAdi;
    t.modulId = QString::fromUtf8(modulId);
    t.cariVar = cariVar;
    t.cariModulAdi = cariModulAdi;
    t.yazan = QString::fromUtf8(yazan);
    return t;
}

// Clears yaziciVar and leaves the link fields empty, so the row serves translation without
// claiming that something writes it.
HareketTuru yalnizMetin(const char *kod, const char *metin, Taraf taraf)
{
    HareketTuru t = tur(kod, metin, taraf, {}, "", false, {}, "");
    t.yaziciVar = false;
    return t;
}

const Taraf B = Taraf::Borc;
const Taraf A = Taraf::Alacak;

} // namespace

const QVector<HareketTuru> &hareketTurleri()
{
    using namespace ModulAdi;
    // Lookups take the first match, so a code may stand here once only, and so may a non-empty
    // text, or ekstreTurKodu would miss the later kind. The order here is also the order of the
    // WHEN branches.
    static const QVector<HareketTuru> t = {
        tur("KA", "Kasa Açılış", Taraf::Secimli, {}, "", false, {}, "opening balance; year carry-over"),
        tur("KG", "Kasa Giriş", A, {}, "", false, {}, "cash entry"),
        tur("KC", "Kasa Çıkış", B, {}, "", false, {}, "cash entry"),
        tur("KT", "Tahsilat", A, {}, "", true, Kasa, "cash entry; cash collection of an open goods document"),
        tur("KO", "Ödeme", B, {}, "", true, Kasa, "cash entry"),
        tur("KVC", "Çıkış Virman", B, Virman, "transfer number", false, {}, "transfer between boxes, out side"),
        tur("KVG", "Giriş Virman", A, Virman, "transfer number", false, {}, "transfer between boxes, in side"),
        tur("VKH", "Kasadan Hesaba", B, KasadanHesaba, "paired bank row", false, {}, "cash box to bank account"),
        tur("VHK", "Hesaptan Kasaya", A, HesaptanKasaya, "paired bank row", false, {}, "bank account to cash box"),
        tur("FT", "Fatura Tahsilat", A, FaturaTh, "document header", true, {}, "paid sale or purchase return"),
        tur("FO", "Fatura Ödeme", B, FaturaTh, "document header", true, {}, "paid purchase or sales return"),
        tur("PS", "Per. Satış", A, PerakendeTh, "retail slip", false, {}, "retail sale in cash"),
        tur("PI", "Per. İade", B, PerakendeTh, "retail slip", false, {}, "retail return in cash"),
        tur("HFT", "HizFat. Tahsilat", A, HizFaturaTh, "service invoice", true, {}, "paid service sale"),
        tur("HFO", "HizFat. Ödeme", B, HizFaturaTh, "service invoice", true, {}, "paid service purchase"),
        tur("CG", "Çek Giriş", A, CekGiris, "cheque", false, {}, "received cheque collected"),
        tur("CO", "Çek Ödeme", B, SirketCeki, "cheque", false, {}, "own cheque paid"),
        tur("SG", "Senet Giriş", A, SenetGiris, "note", false, {}, "received note collected"),
        tur("SO", "Senet Ödeme", B, SirketSenedi, "note", false, {}, "own note paid"),
        tur("SGP", "", A, SenetGirisPar, "note", false, {}, "part of a received note collected"),
        tur("SCP", "", B, SirketSenediPar, "note", false, {}, "part of an own note paid"),
        // Codes no writer puts into this table; the queries still translate them.
        yalnizMetin("CC", "Çek Çıkış", B),
        yalnizMetin("CI", "Çek İade", B),
        yalnizMetin("SC", "Senet Çıkış", B),
        yalnizMetin("SI", "Senet İade", B),
        yalnizMetin("HAF", "Hizmet Alış", B),
        yalnizMetin("HSF", "Hizmet Satış", A),
        yalnizMetin("KKO", "KK Ödeme", B),
        yalnizMetin("KKT", "KK Tahsilat", A),
    };
    return t;
}

// The pointer leads into the static table, so it stays valid after the call and must not be
// deleted.
const HareketTuru *hareketTuru(const QString &kod)
{
    const QString k = kod.trimmed();
    for (const HareketTuru &t : hareketTurleri())
        if (t.kod == k)
            return &t;
    return nullptr;
}

// Secimli gives "G" too, so for a KA row pass the side actually chosen, not the table's.
QString gcKodu(Taraf taraf) { return taraf == Taraf::Borc ? QStringLiteral("C") : QStringLiteral("G"); }

// The exceptions come before the table lookup because they override its text: CG is "Çek Giriş" in
// the table and for Ekstre, but "Çek Girişi" for HarBul and Hareket. An unknown code gives an
// empty string, just like a kind without a text.
QString islemTipiMetni(const QString &kod, TurCevirisi ceviri)
{
    const QString k = kod.trimmed();
    if (ceviri != TurCevirisi::Ekstre && k == QLatin1String("CG"))
        return QStringLiteral("Çek Girişi");
    if (ceviri == TurCevirisi::HarBul && (k == QLatin1String("KKO") || k == QLatin1String("KKT")))
        return {};
    if (ceviri == TurCevirisi::Hareket && k == QLatin1String("SGP"))
        return QStringLiteral("Senet Giriş Parçalı");
    if (ceviri == TurCevirisi::Hareket && k == QLatin1String("SCP"))
        return QStringLiteral("Senet Çıkış Parçalı");
    const HareketTuru *t = hareketTuru(k);
    return t ? t->metin : QString();
}

QString ekstreTurKodu(const QString &metin)
{
    const QString m = metin.trimmed();
    // SGP and SCP have empty texts in the table, so without this check a blank input would come
    // back as "SGP".
    if (m.isEmpty())
        return {};
    for (const HareketTuru &t : hareketTurleri())
        if (t.metin == m)
            return t.kod;
    return {};
}

namespace {
QVector<KodMetin> metinler(TurCevirisi ceviri)
{
    QVector<KodMetin> v;
    for (const HareketTuru &t : hareketTurleri()) {
        const QString m = islemTipiMetni(t.kod, ceviri);
        // Dropping empty texts makes the CASE give NULL for those codes instead of ''. Of the 29
        // kinds, Hareket keeps all, Ekstre loses SGP and SCP, and HarBul also loses KKO and KKT,
        // leaving 25.
        if (!m.isEmpty())
            v.append({t.kod, m});
    }
    return v;
}
} // namespace

const QVector<KodMetin> &turMetinleri()
{
    static const QVector<KodMetin> t = metinler(TurCevirisi::Hareket);
    return t;
}

QString islemTipiCaseSql(const QString &kolon, TurCevirisi ceviri) { return caseSql(kolon, metinler(ceviri)); }

} // namespace ledgers::kasa
