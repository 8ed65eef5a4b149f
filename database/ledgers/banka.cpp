/*
 * Answers questions about bank ledger kinds from static lists: side, linked module, commission and
 * display text. hareketTuru finds a kind by code, and bankaTutari uses that kind to split an
 * amount into the part posted and the part deducted. Texts come from a second list,
 * ekstreMetinleri, from which turMetinleri derives the HarBul variant; islemTipiMetni and
 * islemTipiCaseSql pick between the two in the same way. The lists are built on first use and not
 * changed afterwards, so no call has to come before another.
 */
#include "database/ledgers/banka.h"

namespace ledgers::banka {

namespace {

HareketTuru tur(const char *kod, Taraf taraf, const QString &modul, bool cari, bool kesinti, const char *yazan)
{
    return HareketTuru{QString::fromLatin1(kod), taraf, modul, cari, kesinti, QString::fromUtf8(yazan)};
}

// A kind of the bank entry that posts to the account named on it.
HareketTuru cariKaydiyla(HareketTuru t)
{
    // Sets the module name only; the cari flag is a separate argument of tur, because FT, FO, HFT
    // and HFO carry the flag without this name.
    t.cariModulAdi = ModulAdi::BankaHesap;
    return t;
}

// The statement's texts; the movement queries replace the four invoice payments (below).
const QVector<KodMetin> &ekstreMetinleri()
{
    // Each text must stay unique, because ekstreTurKodu searches the list backwards from text to
    // code. Some codes, such as HO, CC and CI, have a text here but no entry in hareketTurleri.
    static const QVector<KodMetin> t = {
        {"HA", "Hesap Açılış"}, {"HG", "Hesap Giriş"}, {"HC", "Hesap Çıkış"}, {"GEH", "Gelen Havale"},
        {"GIH", "Giden Havale"}, {"CG", "Çek Giriş"}, {"CC", "Çek Çıkış"}, {"CO", "Çek Ödeme"}, {"CI", "Çek İade"},
        {"SG", "Senet Giriş"}, {"SC", "Senet Çıkış"}, {"SO", "Senet Ödeme"}, {"SI", "Senet İade"},
        {"HO", "Hesap Ödeme"}, {"PS", "Per. Satış"}, {"PI", "Per. İade"}, {"HVG", "Giriş Virman"},
        {"HVC", "Çıkış Virman"}, {"FT", "Fatura Tahsilat"}, {"FO", "Fatura Ödeme"}, {"HFO", "HizFat. Ödeme"},
        {"HFT", "HizFat. Tahsilat"}, {"VKH", "Kasadan Hesaba"}, {"VHK", "Hesaptan Kasaya"}, {"KKO", "KK Ödeme"},
        {"KKT", "KK Tahsilat"},
    };
    return t;
}

} // namespace

// A new kind also needs a text in ekstreMetinleri, or islemTipiMetni returns an empty string for
// it.
const QVector<HareketTuru> &hareketTurleri()
{
    using namespace ModulAdi;
    const Taraf B = Taraf::Borc, A = Taraf::Alacak;
    static const QVector<HareketTuru> t = {
        tur("HA", Taraf::Secimli, {}, false, false, "bank entry: opening balance; year carry-over"),
        tur("HG", A, {}, false, false, "bank entry: money in"),
        tur("HC", B, {}, false, false, "bank entry: money out"),
        cariKaydiyla(tur("GEH", A, {}, true, false, "bank entry: incoming transfer from an account")),
        cariKaydiyla(tur("GIH", B, {}, true, false, "bank entry: outgoing transfer to an account")),
        cariKaydiyla(tur("KKT", A, {}, true, false, "bank entry: card collection from an account")),
        cariKaydiyla(tur("KKO", B, {}, true, false, "bank entry: card payment to an account")),
        tur("HVC", B, Virman, false, false, "transfer between bank accounts, out side"),
        tur("HVG", A, Virman, false, false, "transfer between bank accounts, in side"),
        tur("VKH", A, KasadanHesaba, false, false, "cash box to bank account, bank side"),
        tur("VHK", B, HesaptanKasaya, false, false, "bank account to cash box, bank side"),
        tur("FT", A, FaturaTh, true, true, "payment by bank of a closed sale or purchase return"),
        tur("FO", B, FaturaTh, true, false, "payment by bank of a closed purchase or sales return"),
        tur("PS", A, PerakendeTh, false, true, "retail sale paid by card"),
        tur("PI", B, PerakendeTh, false, false, "retail return paid back to the card"),
        tur("HFT", A, HizFaturaTh, true, true, "payment by bank of a closed service sale"),
        tur("HFO", B, HizFaturaTh, true, false, "payment by bank of a closed service purchase"),
        tur("CG", A, CekGiris, false, false, "received cheque collected"),
        tur("CO", B, SirketCeki, false, false, "own cheque paid"),
        tur("SG", A, SenetGiris, false, false, "received note collected"),
        tur("SO", B, SirketSenedi, false, false, "own note paid"),
    };
    return t;
}

// The match is exact and case-sensitive once outer spaces are trimmed, so "HA " finds HA and "ha"
// finds nothing. The pointer leads into the static table: callers may keep it but must not delete
// it.
const HareketTuru *hareketTuru(const QString &kod)
{
    const QString k = kod.trimmed();
    for (const HareketTuru &t : hareketTurleri())
        if (t.kod == k)
            return &t;
    return nullptr;
}

// Everything except Borc gives "G", Secimli included, so for HA pass the side the user chose and
// not the side stored in the kind.
QString gcKodu(Taraf taraf) { return taraf == Taraf::Borc ? QStringLiteral("C") : QStringLiteral("G"); }

BankaTutari bankaTutari(const HareketTuru &tur, double a, double r)
{
    BankaTutari b;
    b.tutar = a;
    // With a = 200 and r = 1.5, FT gives kesTutar 3 and tutar 197, while FO leaves tutar at 200
    // and ignores the rate. A rate of 0 on FT still sets kesintili, with a deduction of 0. Nothing
    // is rounded here.
    if (tur.kartKesintisi && tur.taraf == Taraf::Alacak) {
        b.kesintili = true;
        b.kesOran = r;
        b.kesTutar = a * r / 100.0;
        b.tutar = a - b.kesTutar;
    }
    return b;
}

// The code has to belong to the chosen translation: FT has a text only under Ekstre and FHG only
// under HarBul. The other combination, like an unknown code, gives an empty string.
QString islemTipiMetni(const QString &kod, TurCevirisi ceviri)
{
    const QString k = kod.trimmed();
    if (ceviri == TurCevirisi::HarBul) {
        for (const KodMetin &m : turMetinleri())
            if (m.kod == k)
                return m.metin;
        return {};
    }
    for (const KodMetin &m : ekstreMetinleri())
        if (m.kod == k)
            return m.metin;
    return {};
}

QString islemTipiCaseSql(const QString &kolon, TurCevirisi ceviri)
{
    return caseSql(kolon, ceviri == TurCevirisi::HarBul ? turMetinleri() : ekstreMetinleri());
}

// Only statement texts are searched, so a HarBul text such as "Fat.Hsp Giriş" gives an empty code.
QString ekstreTurKodu(const QString &metin)
{
    const QString m = metin.trimmed();
    if (m.isEmpty())
        return {};
    for (const KodMetin &k : ekstreMetinleri())
        if (k.metin == m)
            return k.kod;
    return {};
}

const QVector<KodMetin> &turMetinleri()
{
    // Derived from the statement list, so a text added or changed there shows up here too. The
    // four invoice payments change both code and text in place, which keeps the order; FT, for
    // example, becomes FHG.
    static const QVector<KodMetin> t = [] {
        QVector<KodMetin> out;
        for (const KodMetin &m : ekstreMetinleri()) {
            if (m.kod == QLatin1String("FT"))
                out.append(KodMetin{QStringLiteral("FHG"), QStringLiteral("Fat.Hsp Giriş")});
            else if (m.kod == QLatin1String("FO"))
                out.append(KodMetin{QStringLiteral("FHC"), QStringLiteral("Fat.Hsp Çıkış")});
            else if (m.kod == QLatin1String("HFO"))
                out.append(KodMetin{QStringLiteral("HFHC"), QStringLiteral("HizFat. HspÇıkış")});
            else if (m.kod == QLatin1String("HFT"))
                out.append(KodMetin{QStringLiteral("HFHG"), QStringLiteral("HizFat. HspGiriş")});
            else
                out.append(m);
        }
        return out;
    }();
    return t;
}

QString islemTipiCaseSql(const QString &kolon) { return caseSql(kolon, turMetinleri()); }

} // namespace ledgers::banka
