/*
 * Builds the SQL of the account ledger, registers it under the query names and reads single
 * balances. The texts are put together from shared fragments, and sorgulariKaydet has to run
 * before a query is asked for by name. Balances come from two sources: cariListe and
 * cariListeKartlari read the kept totals in TBLCARIBAKIYE, while the date range list, the joined
 * list and the balance queries add up TBLCARIHAR itself. Namespace constants are initialised from
 * top to bottom, so a fragment must stand above the constants that use it.
 */
#include "accounts/ledger.h"

#include "core/session.h"
#include "core/uDmDac.h"

namespace accounts {

// Index 0 is used when the session names no default currency; a name of blanks counts as none.
int varsayilanDovizIndex()
{
    const QString d = core::session().VarsayilanParaAdi.trimmed();
    return d.isEmpty() ? 0 : dovizIndex(d);
}

QString varsayilanDovizSimgesi() { return dovizSimgesi(varsayilanDovizIndex()); }

// Both comparisons are strict: 0.01 gives "Borç", -0.01 gives "Alacak", and exactly zero gives an
// empty text.
QString bakiyeDurumu(decimal::Decimal bakiye)
{
    if (bakiye > decimal::Decimal())
        return QStringLiteral("Borç");
    if (bakiye < decimal::Decimal())
        return QStringLiteral("Alacak");
    return {};
}

decimal::Decimal para(double v) { return decimal::Decimal::fromDouble(v); }

// The query groups movements, so an account with none in this currency yields no row and b keeps
// its initial zero. The named query is closed before binding, in case it is still open from an
// earlier use, and again after reading.
decimal::Decimal cariBakiye(core::TfrmDmDac &dm, qint64 cariId, const QString &doviz)
{
    sorgulariKaydet();
    db::Query &q = dm.query(Sorgu::QryCariBakiyeTek);
    q.close();
    q.setParam(QStringLiteral("CID"), cariId);
    q.setParam(QStringLiteral("DV"), doviz);
    q.open();
    decimal::Decimal b;
    if (q.next())
        b = core::paraOku(q.value(QStringLiteral("BAKIYE")));
    q.close();
    return b;
}

namespace Sql {

namespace {
// Ends in a comma because the queries put the ISLEMTIPI expression straight after it. A VADEDRM
// code other than 'T' or 'D' comes out as NULL.
const QString HarKolonlari = QStringLiteral(
    "ch.ID, ch.CARIID, ch.DNMID, ch.HRKKOD, ch.MODULID, ch.MODULADI, ch.ISLEMADI, ch.EVRAKNO, ch.TARIH, ch.SAAT, "
    "ch.BORC, ch.ALACAK, ch.VADESI, "
    "CAST(CASE TRIM(ch.VADEDRM) WHEN 'T' THEN 'Tamam' WHEN 'D' THEN 'Devam' END AS VARCHAR(5)) AS VADEDRM, "
    "ch.DOVIZ, ch.DOVIZBRFIYAT, ch.ACIKLAMA, ");
const QString HarSonKolonlar =
    QStringLiteral(" ch.ILGILINOT, ch.SAVEUSER, ch.SAVEDATE, ch.EDITUSER, ch.EDITDATE");

// cariListeBirlesik also uses this text as its GROUP BY list, so keep it to plain columns without
// aliases.
const QString ListeKartKolonlari = QStringLiteral(
    "Cari.ID, Cari.CARIKOD, Cari.UNVANSIRKET, Cari.KARTNO, Cari.ADISOYADI, Cari.CARITIPI, Cari.GRUBU, "
    "Cari.CALISMADRM, Cari.ISTELEFON, Cari.FAXTELEFON, Cari.CEPTEL1, Cari.CEPTEL2, Cari.EMAIL, Cari.WEBADRES, "
    "Cari.KAYITDURUMU, Cari.ILGILINOT, Cari.FATURAADRESI, Cari.IL, Cari.ILCE, Cari.VERGIDAIRE, Cari.VERGINO");

// The list's columns over sums already taken per account and currency (`h` the alias of those sums).
QString listeKolonlari(const QString &h)
{
    // A card without movements has no row in the joined sums; Coalesce turns its NULLs into 0.
    const QString borc = QStringLiteral("Coalesce(%1.BORC,0)").arg(h);
    const QString alacak = QStringLiteral("Coalesce(%1.ALACAK,0)").arg(h);
    // Trunc cuts instead of rounding, and DURUM tests the cut value, so status and displayed
    // balance agree. With 100.005 against 100.000 the difference 0.005 becomes 0.00, and DURUM is
    // NULL rather than 'Borç'.
    const QString bakiye = QStringLiteral("Trunc(%1 - %2,2)").arg(borc, alacak);
    return ListeKartKolonlari + QStringLiteral(", %1.DOVIZ, Trunc(%2,3) as BORC, Trunc(%3,3) as ALACAK, ").arg(h, borc, alacak) +
           bakiye + QStringLiteral(" as BAKIYE, CAST(CASE WHEN ") + bakiye + QStringLiteral(" > 0 THEN 'Borç' WHEN ") +
           bakiye + QStringLiteral(" < 0 THEN 'Alacak' END AS CHAR(6)) as DURUM");
}

// The ledger summed per account and currency before the cards are joined: the engine groups narrow rows
// instead of every card column with each movement.
QString listeToplamlari(const QString &kosul)
{
    // The alias Har is fixed here and must match the one passed to listeKolonlari. kosul is a
    // complete WHERE clause or empty.
    return QStringLiteral("(SELECT CARIID, DOVIZ, ") + toplamSql(QStringLiteral("BORC")) + QStringLiteral(" as BORC, ") +
           toplamSql(QStringLiteral("ALACAK")) + QStringLiteral(" as ALACAK FROM TBLCARIHAR ") + kosul +
           QStringLiteral(" GROUP BY CARIID, DOVIZ) Har");
}

// The same sums from the totals the ledger's trigger keeps (TBLCARIBAKIYE: a row or a few per account and
// currency, whatever the ledger's size); a currency whose movements are all gone has no movement left to count.
QString tutulanToplamlar(const QString &kosul)
{
    // Several rows of one account and currency are added up first, then HAVING drops the pair if
    // its ADET comes to 0. A card that loses its last currency this way still appears through the
    // LEFT JOIN, with a NULL currency and zero sums.
    return QStringLiteral("(SELECT CARIID, DOVIZ, SUM(BORC) as BORC, SUM(ALACAK) as ALACAK FROM TBLCARIBAKIYE ") + kosul +
           QStringLiteral(" GROUP BY CARIID, DOVIZ HAVING SUM(ADET) > 0) Har");
}
} // namespace

const QString QryCariLookup = QStringLiteral("SELECT TBLCARIKAYIT.* FROM TBLCARIKAYIT ORDER BY TBLCARIKAYIT.UNVANSIRKET");
const QString QryCariKayitBul = QStringLiteral("select * from TBLCARIKAYIT where (ID=:CID)");
const QString QryCariTipi = QStringLiteral("select * from TBLCARITIPI Order By ID");
const QString QryCariGrupAdi = QStringLiteral("select * from TBLCARIGRUPADI Order By ID");
const QString QryCariCalDrm = QStringLiteral("select * from TBLCARICALDRM Order By ID");

namespace {
// SUM over nothing but NULL amounts is NULL, which would make the whole balance NULL; COALESCE
// makes it 0.
const QString TekBorc = QStringLiteral("COALESCE(") + toplamSql(QStringLiteral("ch.BORC")) + QStringLiteral(",0)");
const QString TekAlacak = QStringLiteral("COALESCE(") + toplamSql(QStringLiteral("ch.ALACAK")) + QStringLiteral(",0)");
const QString TopBorc = QStringLiteral("COALESCE(") + toplamSql(QStringLiteral("TBLCARIHAR.BORC")) + QStringLiteral(",0)");
const QString TopAlacak =
    QStringLiteral("COALESCE(") + toplamSql(QStringLiteral("TBLCARIHAR.ALACAK")) + QStringLiteral(",0)");
} // namespace

// The card is joined from the left, so the balance survives a missing card row. At zero DURUM is
// an empty string here, whereas the list queries give NULL.
const QString QryCariBakiyeTek =
    QStringLiteral("select c.CARIKOD, c.UNVANSIRKET, c.IKMADRES, c.ISADRES, c.FATURAADRESI, c.IRSALIYEADRES, c.CEPTEL1, "
                   "ch.CARIID, ch.DOVIZ, ") +
    TekBorc + QStringLiteral(" as TOPLAMBORC, ") + TekAlacak + QStringLiteral(" as TOPLAMALACAK, ") + TekBorc +
    QStringLiteral(" - ") + TekAlacak + QStringLiteral(" as BAKIYE, CAST(TRIM(CASE WHEN ") + TekBorc +
    QStringLiteral(" - ") + TekAlacak + QStringLiteral(" > 0 THEN 'Borç' WHEN ") + TekBorc + QStringLiteral(" - ") +
    TekAlacak +
    QStringLiteral(" < 0 THEN 'Alacak' ELSE '' END) AS VARCHAR(6)) as DURUM "
                   "from TBLCARIHAR ch left outer join TBLCARIKAYIT c on c.ID = ch.CARIID "
                   "where ch.CARIID = :CID and ch.DOVIZ = :DV "
                   "group by c.CARIKOD, c.UNVANSIRKET, c.IKMADRES, c.ISADRES, c.FATURAADRESI, c.IRSALIYEADRES, "
                   "c.CEPTEL1, ch.CARIID, ch.DOVIZ");

const QString QryCariHarBul = QStringLiteral("select ") + HarKolonlari +
                              islemTipiCaseSql(QStringLiteral("ch.ISLEMTIPI"), TurCevirisi::HarBul) +
                              QStringLiteral(" AS ISLEMTIPI, ch.GCKOD,") + HarSonKolonlar +
                              QStringLiteral(" from TBLCARIHAR ch where ch.ID=:CHID");

const QString QryCariHarModBul =
    QStringLiteral("select * from TBLCARIHAR  where (MODULID=:MID) AND (MODULADI=:MAD)");

// Same columns as QryCariHarBul, but GCKOD is spelled out: 'G' reads 'Giriş', 'C' reads 'Çıkış',
// and other codes become NULL.
const QString QryCariVirmanBul =
    QStringLiteral("select ") + HarKolonlari +
    islemTipiCaseSql(QStringLiteral("ch.ISLEMTIPI"), TurCevirisi::HarBul) +
    QStringLiteral(" AS ISLEMTIPI, CAST(CASE TRIM(ch.GCKOD) WHEN 'G' THEN 'Giriş' WHEN 'C' THEN 'Çıkış' END AS "
                   "VARCHAR(5)) AS GCKOD,") +
    HarSonKolonlar +
    QStringLiteral(" from TBLCARIHAR ch where (ch.MODULID=:MID) and (ch.MODULADI=:MADI) and (ch.ISLEMTIPI=:IT) "
                   "order by ch.ID");

// One row per currency over the whole ledger, without truncation. DURUM is a fixed-width CHAR(6),
// unlike the trimmed VARCHAR of QryCariBakiyeTek.
const QString QryCariBakiyeTop =
    QStringLiteral("select DOVIZ, ") + TopBorc + QStringLiteral(" as TOPLAMBORC, ") + TopAlacak +
    QStringLiteral(" as TOPLAMALACAK, ") + TopBorc + QStringLiteral(" - ") + TopAlacak +
    QStringLiteral(" as BAKIYE, CAST(CASE WHEN ") + TopBorc + QStringLiteral(" - ") + TopAlacak +
    QStringLiteral(" > 0 THEN 'Borç' WHEN ") + TopBorc + QStringLiteral(" - ") + TopAlacak +
    QStringLiteral(" < 0 THEN 'Alacak' END AS CHAR(6)) as DURUM FROM TBLCARIHAR GROUP BY DOVIZ");

const QString QrySirAdresBil = QStringLiteral("SELECT * FROM TBLSIRADRESBIL");

const QString CariHareketSayisi = QStringLiteral("select count(*) as KAYKONT from TBLCARIHAR where CARIID=:ID");

// Each amount is cast before it is added, so the sum runs in fixed point: 0.1 and 0.2 give 0.3000,
// without a binary floating-point tail. Digits beyond the fourth decimal are lost per movement.
// kolon is spliced in as SQL text, so pass a column name.
QString toplamSql(const QString &kolon)
{
    return QStringLiteral("SUM(CAST(%1 AS NUMERIC(18,4)))").arg(kolon);
}

// A card with movements in two currencies gives two rows, one without movements gives a single
// row. siralama is appended as it stands and has to be a full ORDER BY clause or empty.
QString cariListe(const QString &siralama)
{
    return QStringLiteral("SELECT ") + listeKolonlari(QStringLiteral("Har")) +
           QStringLiteral(" FROM TBLCARIKAYIT Cari LEFT OUTER JOIN ") + tutulanToplamlar(QString()) +
           QStringLiteral(" ON (Har.CARIID=Cari.ID) ") + siralama;
}

QString cariListeKartlari(int kartSayisi)
{
    // Two cards give ":CID0, :CID1". The list is used twice, inside the totals to keep the sums
    // small and outside to pick the cards. kartSayisi must be at least 1, since an empty IN () is
    // not valid SQL.
    QStringList p;
    for (int i = 0; i < kartSayisi; ++i)
        p << QStringLiteral(":CID%1").arg(i);
    const QString liste = p.join(QStringLiteral(", "));
    return QStringLiteral("SELECT ") + listeKolonlari(QStringLiteral("Har")) +
           QStringLiteral(" FROM TBLCARIKAYIT Cari LEFT OUTER JOIN ") +
           tutulanToplamlar(QStringLiteral("WHERE CARIID IN (%1)").arg(liste)) +
           QStringLiteral(" ON (Har.CARIID=Cari.ID) WHERE Cari.ID IN (%1) ").arg(liste) + CariListeSiraKod;
}

// The plain JOIN leaves out cards without movements in the range, unlike cariListe. BETWEEN
// includes both end dates.
QString cariListeAralikta()
{
    return QStringLiteral("SELECT ") + listeKolonlari(QStringLiteral("Har")) + QStringLiteral(" FROM TBLCARIKAYIT Cari JOIN ") +
           listeToplamlari(QStringLiteral("WHERE TBLCARIHAR.TARIH BETWEEN :TARIH1 and :TARIH2")) +
           QStringLiteral(" ON (Har.CARIID=Cari.ID) ORDER BY Cari.UNVANSIRKET, Cari.ID, Har.DOVIZ");
}

// Returns the same columns in the same order as cariListe, but joins the ledger first and groups
// by all card columns. With kesinToplam false the amounts are added in their stored type, without
// the cast of toplamSql.
QString cariListeBirlesik(const QString &siralama, bool kesinToplam)
{
    const QString borc = kesinToplam ? toplamSql(QStringLiteral("TBLCARIHAR.BORC")) : QStringLiteral("SUM(TBLCARIHAR.BORC)");
    const QString alacak =
        kesinToplam ? toplamSql(QStringLiteral("TBLCARIHAR.ALACAK")) : QStringLiteral("SUM(TBLCARIHAR.ALACAK)");
    const QString bakiye = QStringLiteral("Trunc(Coalesce(%1,0) - Coalesce(%2,0),2)").arg(borc, alacak);
    return QStringLiteral("SELECT ") + ListeKartKolonlari +
           QStringLiteral(", TBLCARIHAR.DOVIZ, Trunc(Coalesce(%1,0),3) as BORC, Trunc(Coalesce(%2,0),3) as ALACAK, ")
               .arg(borc, alacak) +
           bakiye + QStringLiteral(" as BAKIYE, CAST(CASE WHEN ") + bakiye + QStringLiteral(" > 0 THEN 'Borç' WHEN ") +
           bakiye +
           QStringLiteral(" < 0 THEN 'Alacak' END AS CHAR(6)) as DURUM "
                          "FROM TBLCARIKAYIT Cari Left Outer Join TBLCARIHAR on (Cari.ID=TBLCARIHAR.CARIID) "
                          "GROUP BY ") +
           ListeKartKolonlari + QStringLiteral(", TBLCARIHAR.DOVIZ ") + siralama;
}

} // namespace Sql

// The static initialiser runs the registration on the first call and later calls skip it, so any
// function may call this before using a query name.
void sorgulariKaydet()
{
    static const bool kayitli = [] {
        using core::registerNamedQuery;
        registerNamedQuery(Sorgu::QryCariLookup, Sql::QryCariLookup);
        registerNamedQuery(Sorgu::QryCariKayitBul, Sql::QryCariKayitBul);
        registerNamedQuery(Sorgu::QryCariTipi, Sql::QryCariTipi);
        registerNamedQuery(Sorgu::QryCariGrupAdi, Sql::QryCariGrupAdi);
        registerNamedQuery(Sorgu::QryCariCalDrm, Sql::QryCariCalDrm);
        registerNamedQuery(Sorgu::QryCariBakiyeTek, Sql::QryCariBakiyeTek);
        registerNamedQuery(Sorgu::QryCariHarBul, Sql::QryCariHarBul);
        registerNamedQuery(Sorgu::QryCariHarModBul, Sql::QryCariHarModBul);
        registerNamedQuery(Sorgu::QryCariVirmanBul, Sql::QryCariVirmanBul);
        registerNamedQuery(Sorgu::QryCariListe, Sql::cariListe());
        // The registered text fits one card, bound as :CID0; another number of cards needs its own
        // text from cariListeKartlari.
        registerNamedQuery(Sorgu::QryCariListeKart, Sql::cariListeKartlari(1));
        registerNamedQuery(Sorgu::QryCariBakiyeTop, Sql::QryCariBakiyeTop);
        registerNamedQuery(Sorgu::QrySirAdresBil, Sql::QrySirAdresBil);
        return true;
    }();
    (void)kayitli;
}

} // namespace accounts
