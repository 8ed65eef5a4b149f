/*
 * Keeps the kinds of the account ledger in one static table and translates their codes into
 * display texts. hareketTuru is the lookup; islemTipiMetni applies the exceptions of each
 * translation first and falls back on the text in the table. islemTipiCaseSql passes every kind
 * through islemTipiMetni, so the SQL follows the same exceptions. The table is built on first use
 * and not changed afterwards, so pointers into it stay valid while the program runs.
 */
#include "database/ledgers/cari.h"

#include <QHash>

namespace ledgers::cari {

namespace {

// modulId receives a description of what the link holds, such as "bank movement id", and not an
// id. limitUyarir and yaziciVar keep their defaults here; limitli and yalnizMetin change them.
HareketTuru tur(const char *kod, const char *metin, Taraf taraf, const char *gc, QStringList moduller,
                const char *modulId, const char *islemAdi, const char *yazan)
{
    HareketTuru t;
    t.kod = QString::fromUtf8(kod);
    t.metin = QString::fromUtf8(metin);
    t.taraf = taraf;
    t.gcKod = QString::fromUtf8(gc);
    t.modulAdlari = std::move(moduller);
    t.modulId = QString::fromUtf8(modulId);
    t.islemAdi = QString::fromUtf8(islemAdi);
    t.yazan = QString::fromUtf8(yazan);
    return t;
}

// hareketTuru finds these entries like any other, so yaziciVar = false is what tells a caller that
// the kind exists for its text alone.
HareketTuru yalnizMetin(const char *kod, const char *metin, Taraf taraf, const char *gc)
{
    HareketTuru t = tur(kod, metin, taraf, gc, {}, "", "", "");
    t.yaziciVar = false;
    return t;
}

// Takes and returns a copy so that it can wrap a tur call inside the table. The debit side alone
// does not imply the flag: SF and KO have it, AIF and KKO do not.
HareketTuru limitli(HareketTuru t)
{
    t.limitUyarir = true;
    return t;
}

const Taraf B = Taraf::Borc;
const Taraf A = Taraf::Alacak;

} // namespace

// The G/C letter cannot be derived from the side. Most kinds pair Borc with "C" and Alacak with
// "G", but the goods and service invoices are the reverse: SF, AIF and HSF are debits with "G",
// while AF, SIF and HAF are credits with "C". Codes must be unique, since hareketTuru returns the
// first match. CC and SC list two modules, the company's own paper first and the endorsed customer
// paper second.
const QVector<HareketTuru> &hareketTurleri()
{
    using namespace ModulAdi;
    static const QVector<HareketTuru> t = {
        tur("CA", "Cari Açılış", Taraf::Secimli, "", {}, "", "", "opening balance; year carry-over"),
        limitli(tur("BD", "Borç", B, "C", {}, "", "", "debit note, instalment debt, bulk debit")),
        tur("AD", "Alacak", A, "G", {}, "", "", "credit note, bulk credit"),
        tur("CVC", "Çıkış Virman", B, "C", {Virman}, "transfer number", "", "transfer between accounts, source"),
        tur("CVG", "Giriş Virman", A, "G", {Virman}, "transfer number", "", "transfer between accounts, target"),
        tur("KT", "Tahsilat", A, "G", {Kasa}, "cash movement id", "", "cash collection"),
        limitli(tur("KO", "Ödeme", B, "C", {Kasa}, "cash movement id", "", "cash payment")),
        tur("GEH", "Gelen Havale", A, "G", {BankaHesap}, "bank movement id", "", "incoming transfer"),
        limitli(tur("GIH", "Giden Havale", B, "C", {BankaHesap}, "bank movement id", "", "outgoing transfer")),
        tur("KKT", "KK Tahsilat", A, "G", {BankaHesap}, "bank movement id", "", "card collection"),
        tur("KKO", "KK Ödeme", B, "C", {BankaHesap}, "bank movement id", "", "card payment"),
        limitli(tur("SF", "Satış Fişi", B, "G", {Fatura}, "document header id", "", "sales receipt or invoice")),
        tur("AIF", "Alış İade Fişi", B, "G", {Fatura}, "document header id", "", "purchase return"),
        tur("AF", "Alış Fişi", A, "C", {Fatura}, "document header id", "", "purchase receipt or invoice"),
        tur("SIF", "Satış İade Fişi", A, "C", {Fatura}, "document header id", "", "sales return"),
        tur("FT", "Fatura Tahsilat", A, "G", {FaturaTh}, "document header id", "", "payment of a closed SF or AIF"),
        tur("FO", "Fatura Ödeme", B, "C", {FaturaTh}, "document header id", "", "payment of a closed AF or SIF"),
        tur("PS", "Per. Satış", B, "C", {Perakende}, "retail slip id", "", "retail sale on account"),
        tur("PI", "Per. İade", A, "G", {Perakende}, "retail slip id", "", "retail return on account"),
        limitli(tur("HSF", "Hizmet Satış", B, "G", {HizFatura}, "service invoice id", "", "service sales invoice")),
        tur("HAF", "Hizmet Alış", A, "C", {HizFatura}, "service invoice id", "", "service purchase invoice"),
        tur("HFT", "HizFat. Tahsilat", A, "G", {HizFaturaTh}, "service invoice id", "", "payment of a closed HSF"),
        tur("HFO", "HizFat. Ödeme", B, "C", {HizFaturaTh}, "service invoice id", "", "payment of a closed HAF"),
        tur("CG", "Çek Giriş", A, "G", {CekGiris}, "cheque id", "Çek Girişi", "customer cheque received"),
        tur("CC", "Çek Çıkış", B, "C", {SirketCeki, CekCikis}, "cheque id", "Çek Çıkış",
            "own cheque issued; customer cheque endorsed"),
        tur("SG", "Senet Giriş", A, "G", {SenetGiris}, "note id", "Senet Giriş", "customer note received"),
        tur("SC", "Senet Çıkış", B, "C", {SirketSenedi, SenetCikis}, "note id", "",
            "own note issued (\"Şirket Senet Çıkış\"); customer note endorsed (\"Senet Çıkış\")"),
        tur("SGP", "", A, "G", {SenetGirisPar}, "note id", "Senet Giriş Parçalı", "part collection of a note"),
        tur("SCP", "", B, "C", {SirketSenediPar}, "note id", "Senet Çıkış Parçalı", "part payment of an own note"),
        tur("MCB", "Müşteri Çek Bordro", A, "G", {MusCekBordro}, "slip id", "Müşteri Çek Bordro", "customer cheque slip"),
        tur("SCB", "Şirket Çek Bordro", B, "C", {SirCekBordro}, "slip id", "Şirket Çek Bordro", "own cheque slip"),
        tur("MSB", "Müşteri Snt Bordro", A, "G", {MusSntBordro}, "slip id", "Müşteri Senet Bordro", "customer note slip"),
        tur("SSB", "Şirket Snt Bordro", B, "C", {SirSntBordro}, "slip id", "Şirket Senet Bordro", "own note slip"),
        // Codes no screen writes; the queries still translate them.
        yalnizMetin("CI", "Çek İade", B, "C"),
        yalnizMetin("SI", "Senet İade", B, "C"),
        yalnizMetin("VF", "Vade Farkı", B, "C"),
        yalnizMetin("FHC", "Fat.Hsp Çıkış", B, "C"),
        yalnizMetin("FHG", "Fat.Hsp Giriş", A, "G"),
        yalnizMetin("HFHC", "HizFat. HspÇıkış", B, "C"),
        yalnizMetin("HFHG", "HizFat. HspGiriş", A, "G"),
    };
    return t;
}

// Gives nullptr for an unknown or blank code, so the result needs a check before use.
const HareketTuru *hareketTuru(const QString &kod)
{
    const QString k = kod.trimmed();
    for (const HareketTuru &t : hareketTurleri())
        if (t.kod == k)
            return &t;
    return nullptr;
}

// A letter fixed in the table wins and taraf is then ignored: SF gives "G" whichever side is
// passed. Only CA has no letter, so its result follows the side of the row, and there anything but
// Alacak gives "C".
QString gcKodu(const HareketTuru &tur, Taraf taraf)
{
    if (!tur.gcKod.isEmpty())
        return tur.gcKod;
    return taraf == Taraf::Alacak ? QStringLiteral("G") : QStringLiteral("C");
}

QString gcKoduMetni(const QString &gcKod)
{
    const QString g = gcKod.trimmed();
    if (g == QLatin1String("G"))
        return QStringLiteral("Giriş");
    if (g == QLatin1String("C"))
        return QStringLiteral("Çıkış");
    return {};
}

// The order matters: each exception returns before the general lookup at the end. SF, for example,
// is "Satış Fatura" under HarBul and BorcAlacak, but under Ekstre it falls through to "Satış Fişi"
// from the table.
QString islemTipiMetni(const QString &kod, TurCevirisi ceviri)
{
    const QString k = kod.trimmed();
    const bool faturaAdlari = ceviri == TurCevirisi::HarBul || ceviri == TurCevirisi::BorcAlacak;
    if (faturaAdlari) {
        static const QHash<QString, QString> fatura = {
            {QStringLiteral("SF"), QStringLiteral("Satış Fatura")},
            {QStringLiteral("SIF"), QStringLiteral("Satış İade")},
            {QStringLiteral("AF"), QStringLiteral("Alış Fatura")},
            {QStringLiteral("AIF"), QStringLiteral("Alış İade")},
        };
        if (fatura.contains(k))
            return fatura.value(k);
    }
    // Both card kinds have a text in the table, so without this line HarBul would show it. The
    // empty result also keeps them out of the SQL built for HarBul.
    if (ceviri == TurCevirisi::HarBul && (k == QLatin1String("KKT") || k == QLatin1String("KKO")))
        return {};
    if (k == QLatin1String("VF"))
        return ceviri == TurCevirisi::Ekstre ? QStringLiteral("Vade Farkı") : QString();
    // SGP and SCP have an empty text in the table, so their wording exists only here and only for
    // Hareket.
    if (k == QLatin1String("SGP"))
        return ceviri == TurCevirisi::Hareket ? QStringLiteral("Senet Giriş Parçalı") : QString();
    if (k == QLatin1String("SCP"))
        return ceviri == TurCevirisi::Hareket ? QStringLiteral("Senet Çıkış Parçalı") : QString();
    static const QStringList hesapKodlari = {QStringLiteral("FHC"), QStringLiteral("FHG"), QStringLiteral("HFHC"),
                                             QStringLiteral("HFHG")};
    if (hesapKodlari.contains(k)) {
        if (ceviri == TurCevirisi::Ekstre)
            return {};
        // The result is used without a null check, which holds because all four codes in
        // hesapKodlari have an entry in the table. Removing one there means removing it from this
        // list too.
        const QString metin = hareketTuru(k)->metin;
        // The leading space is part of the text: BorcAlacak gives " Fat.Hsp Giriş" for FHG, where
        // HarBul gives it without the space. HFHC and HFHG get no space, so an exact comparison
        // has to allow for the difference.
        if (ceviri == TurCevirisi::BorcAlacak && (k == QLatin1String("FHC") || k == QLatin1String("FHG")))
            return QLatin1Char(' ') + metin;
        return metin;
    }
    const HareketTuru *t = hareketTuru(k);
    return t ? t->metin : QString();
}

QString islemTipiCaseSql(const QString &kolon, TurCevirisi ceviri)
{
    QVector<KodMetin> metinler;
    for (const HareketTuru &t : hareketTurleri()) {
        const QString metin = islemTipiMetni(t.kod, ceviri);
        // Kinds without a text in this translation are left out instead of being passed on with an
        // empty one. Under Ekstre that drops SGP, SCP and the four codes in hesapKodlari.
        if (!metin.isEmpty())
            metinler.append({t.kod, metin});
    }
    return caseSql(kolon, metinler);
}

} // namespace ledgers::cari
