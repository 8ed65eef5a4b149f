/*
 * Produces the next record code from the last one by counting up its trailing digits. SonrakiKod
 * does the work, and the ...KodUret functions only supply the starting code of their series. Goods
 * invoices have a further step, SonrakiFaturaKodu, for codes that outgrow their width. KodSerileri
 * ties each prefixed series to its table, column and query, while VirmanSiraNoSql serves the
 * transfer numbers.
 */
#include "database/src/numberseries.h"

namespace database {

// Works on text, so leading zeros and the prefix survive: "KS00199" gives "KS00200". An empty code
// gives the seed itself.
QString SonrakiKod(const QString &sonKod, const QString &tohum)
{
    QString s = sonKod;
    qsizetype i = s.size(); // positions from the end; s[i - 1] is the character examined
    bool arttirildi = false;
    while (i > 0 && !arttirildi) {
        const QChar c = s[i - 1];
        // Only ASCII digits count; the first other character from the end closes the number, so
        // digits further left are left alone.
        if (c < u'0' || c > u'9')
            break;
        if (c == u'9') {
            // A nine turns to zero and the loop goes on, carrying one to the digit on its left.
            s[i - 1] = u'0';
        } else {
            s[i - 1] = QChar(c.unicode() + 1);
            arttirildi = true;
        }
        --i;
    }
    // No digit could take the carry: the code was empty, had no trailing digits, or had only nines
    // there. The seed goes in front of the zeroed digits, so with seed "1" "99" becomes "100", but
    // "KS99999" with its own seed becomes "KSKS0000100000".
    if (!arttirildi)
        s.insert(i, tohum);
    return s;
}

namespace {

// The seeds fix each series' prefix and digit count, and with it how far it counts before the
// carry runs out: five digits for KS, thirteen for CR.
constexpr const char *CariTohum = "CR0000000000001";
constexpr const char *CariHarTohum = "CH0000000000001";
constexpr const char *KasaTohum = "KS00001";
constexpr const char *KasaHarTohum = "KH0000000000001";
constexpr const char *BankaTohum = "BNK00001";
constexpr const char *HesapTohum = "HK000001";
constexpr const char *HesapHarTohum = "HH0000000000001";
constexpr const char *CekTohum = "CEK0000000001";
constexpr const char *CekBordroTohum = "CEKBRD0000001";
constexpr const char *SenetTohum = "SNT0000000001";
constexpr const char *SenetBordroTohum = "SNTBRD0000001";
constexpr const char *StokTohum = "SK0000000000001";
constexpr const char *StokFirmaTohum = "SKF000000000001";
constexpr const char *FaturaTohum = "FK0000000000001";
constexpr const char *HizFaturaTohum = "HF0000000000001";
constexpr const char *TekSipTohum = "ST0000000000001";

} // namespace

QString CariKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(CariTohum)); }
QString CariHarKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(CariHarTohum)); }
QString KasaKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(KasaTohum)); }
QString KasaHarKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(KasaHarTohum)); }
QString BankaKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(BankaTohum)); }
QString HesapKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(HesapTohum)); }
QString HesapHarKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(HesapHarTohum)); }
QString CekKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(CekTohum)); }
QString CekBordroKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(CekBordroTohum)); }
QString SenetKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(SenetTohum)); }
QString SenetBordroKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(SenetBordroTohum)); }
QString StokKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(StokTohum)); }
QString StokFirmaKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(StokFirmaTohum)); }
QString FaturaKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(FaturaTohum)); }
QString HizFaturaKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(HizFaturaTohum)); }
// max() compares text here, which agrees with number order only because the pattern admits nothing
// but FK and exactly 13 digits.
const char *const FaturaKodSiraSql =
    "select max(FATKOD) as KOD from TBLFATURABAS where (FATKOD similar to 'FK[0-9]{13}')";

// After "FK9999999999999" the plain successor has 30 characters. When a successor exceeds
// FaturaKodGenisligi, counting resumes from the code enYuksek returns, and if that overflows too,
// from the seed, which may already be in use. enYuksek is called only in the overflow case, so a
// costly query there does not slow ordinary saves.
QString SonrakiFaturaKodu(const QString &sonKod, const std::function<QString()> &enYuksek)
{
    const QString kod = FaturaKodUret(sonKod);
    if (kod.size() <= FaturaKodGenisligi)
        return kod;
    // A blank result from enYuksek is trimmed to empty and so yields the seed.
    const QString devam = FaturaKodUret(enYuksek().trimmed());
    return devam.size() <= FaturaKodGenisligi ? devam : QString::fromLatin1(FaturaTohum);
}

QString TekSipKodUret(const QString &s) { return SonrakiKod(s, QLatin1String(TekSipTohum)); }
// With seed "1" this is a plain counter that widens by itself: empty gives "1", "9" gives "10".
QString SiraNoUret(const QString &s) { return SonrakiKod(s, QStringLiteral("1")); }

// The array size must be raised along with a new entry. Each query names its code column KOD, so
// the rows can be read the same way for every series. They come in ID order, which makes the last
// row the newest record, not necessarily the highest code.
const std::array<KodSerisi, 16> KodSerileri = {{
    {"CariKodUret", CariKodUret, CariTohum, "TBLCARIKAYIT", "CARIKOD",
     "select ID, CARIKOD as KOD  from TBLCARIKAYIT ORDER BY ID"},
    {"CariHarKodUret", CariHarKodUret, CariHarTohum, "TBLCARIHAR", "HRKKOD",
     "select ID, HRKKOD as KOD  from TBLCARIHAR ORDER BY ID"},
    {"KasaKodUret", KasaKodUret, KasaTohum, "TBLKASAKAYIT", "KASAKOD",
     "select ID, KASAKOD as KOD from TBLKASAKAYIT ORDER BY ID"},
    {"KasaHarKodUret", KasaHarKodUret, KasaHarTohum, "TBLKASAHAR", "HRKKOD",
     "select ID, HRKKOD as KOD  from TBLKASAHAR ORDER BY ID"},
    {"BankaKodUret", BankaKodUret, BankaTohum, "TBLBANKAKAYIT", "BNKKOD",
     "select ID, BNKKOD as KOD from TBLBANKAKAYIT ORDER BY ID"},
    {"HesapKodUret", HesapKodUret, HesapTohum, "TBLBNKHESAPKAYIT", "HSPKOD",
     "select ID, HSPKOD as KOD from TBLBNKHESAPKAYIT ORDER BY ID"},
    {"HesapHarKodUret", HesapHarKodUret, HesapHarTohum, "TBLBNKHESAPHAR", "HRKKOD",
     "select ID, HRKKOD as KOD from TBLBNKHESAPHAR ORDER BY ID"},
    {"CekKodUret", CekKodUret, CekTohum, "TBLCEKKAYIT", "CEKKOD",
     "select ID, CEKKOD as KOD from TBLCEKKAYIT ORDER BY ID"},
    {"CekBordroKodUret", CekBordroKodUret, CekBordroTohum, "TBLCEKBORDRO", "BRDKOD",
     "select ID, BRDKOD as KOD from TBLCEKBORDRO ORDER BY ID"},
    {"SenetKodUret", SenetKodUret, SenetTohum, "TBLSENETKAYIT", "SENETKOD",
     "select ID, SENETKOD as KOD from TBLSENETKAYIT ORDER BY ID"},
    {"SenetBordroKodUret", SenetBordroKodUret, SenetBordroTohum, "TBLSENETBORDRO", "BRDKOD",
     "select ID, BRDKOD as KOD from TBLSENETBORDRO ORDER BY ID"},
    {"StokKodUret", StokKodUret, StokTohum, "TBLSTOKKAYIT", "STOKKODU",
     "Select ID, STOKKODU as KOD From TBLSTOKKAYIT Order By ID"},
    {"StokFirmaKodUret", StokFirmaKodUret, StokFirmaTohum, "TBLSTOKKAYIT", "FIRMAKOD",
     "Select ID, FIRMAKOD as KOD From TBLSTOKKAYIT Order By ID"},
    {"FaturaKodUret", FaturaKodUret, FaturaTohum, "TBLFATURABAS", "FATKOD",
     "Select ID, FATKOD as KOD From TBLFATURABAS ORDER BY ID"},
    {"HizFaturaKodUret", HizFaturaKodUret, HizFaturaTohum, "TBLHIZFATURA", "FATKOD",
     "Select ID, FATKOD as KOD From TBLHIZFATURA ORDER BY ID"},
    {"TekSipKodUret", TekSipKodUret, TekSipTohum, "TBLSPRSTEKLIF", "KOD",
     "Select ID, KOD as KOD From TBLSPRSTEKLIF ORDER BY ID"},
}};

QString VirmanSiraNoSql(VirmanDefteri defter)
{
    // Any value other than Kasa or Banka falls through to the account ledger, so a new
    // VirmanDefteri member needs its own branch.
    const char *tablo = defter == VirmanDefteri::Kasa    ? "TBLKASAHAR"
                        : defter == VirmanDefteri::Banka ? "TBLBNKHESAPHAR"
                                                         : "TBLCARIHAR";
    // The table name is put into the text because SQL cannot take it as a parameter; MAD remains
    // one, and the caller must set it before opening the query.
    return QStringLiteral("select ID, MODULID, MODULADI from %1 where (MODULADI=:MAD) ORDER BY ID")
        .arg(QLatin1String(tablo));
}

} // namespace database
