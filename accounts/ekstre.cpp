/*
 * Puts together the SQL of the account statement and its summary reports and registers the texts
 * under the names they are looked up by. The statement has two forms that must give the same
 * columns: cariEkstre describes a walk from the oldest row, from which three texts are generated,
 * while QryCariEkstreSon reads the newest rows and works back from the kept total. The texts are
 * constants joined from earlier ones at start-up, so a piece must stand above the text that uses
 * it. ekstreSorgulariniKaydet has to run before the names are used.
 */
#include "accounts/ekstre.h"

#include "accounts/ledger.h"
#include "core/uDmDac.h"

namespace accounts {

namespace Sql {

namespace {
// A double column as an exact four-decimal amount; NULL counts as 0.
QString tam(const char *kolon)
{
    // The COALESCE is needed because a ledger row normally fills one side and leaves the other
    // NULL, and in SQL a number minus NULL is NULL: a debit of 50 would otherwise count as
    // nothing.
    return QStringLiteral("CAST(COALESCE(%1,0) AS NUMERIC(18,4))").arg(QLatin1String(kolon));
}
const QString XTutar = tam("X.BORC") + QStringLiteral(" - ") + tam("X.ALACAK");
// Cuts to two decimals instead of rounding: 12.349 becomes 12.34 and -12.349 becomes -12.34. The
// uncut figure goes along as TAM_BAKIYE.
QString kurus(const QString &ifade)
{
    return QStringLiteral("CAST(TRUNC(") + ifade + QStringLiteral(",2) AS NUMERIC(18,2))");
}

// The statement's columns over the movement CH and its balances B, typed as the walk's block gives them, so
// that the newest rows and the rows read after them make one result.
const QString EkstreKolonlari =
    QStringLiteral("select CH.ID, CH.CARIID, CH.HRKKOD, CH.TARIH, CH.SAAT, CAST(") +
    islemTipiCaseSql(QStringLiteral("CH.ISLEMTIPI"), TurCevirisi::Ekstre) +
    QStringLiteral(" AS VARCHAR(30)) AS ISLEMTIPI, CH.ACIKLAMA, CH.BORC, CH.ALACAK, B.BAKIYE, B.BAKIYEDRM, CH.DOVIZ, "
                   "CH.ISLEMADI, CH.VADESI, CAST(CH.VADESI-CURRENT_DATE AS INTEGER) AS VADEGECENGUN, "
                   "CAST(CASE TRIM(CH.VADEDRM) WHEN 'T' THEN 'Tamam' WHEN 'D' THEN 'Devam' END AS VARCHAR(5)) AS VADEDRM, "
                   "CH.EVRAKNO, CH.GCKOD, CH.ILGILINOT, CH.MODULID, CH.MODULADI, B.TAM_BAKIYE ");
// Feeds QryCariEkstreSon, where a running sum from the newest row back is taken off the account's
// total. With a total of 100, a newest row of +30 has 100 - 30 = 70 before it and 70 + 30 = 100
// after it. The next older row, -10, has a running sum of 20, so 80 before and 70 after, which
// meets the row above.
const QString HesabinHareketleri = QStringLiteral(" from TBLCARIHAR X where (X.CARIID=:CID) AND (X.DOVIZ=:DV)");
} // namespace

// The columns here and in EkstreKolonlari must agree in order, name and type, or the newest rows
// and those read by the walk no longer fit into one result. A change to one list belongs in the
// other too.
database::RunningStatement cariEkstre()
{
    using database::tableColumn;
    const QString t = QStringLiteral("TBLCARIHAR"), ch = QStringLiteral("CH");
    database::RunningStatement s;
    // The inputs take their types from the table's columns, so they follow a change of the
    // column's type.
    s.inputs = {{QStringLiteral("CID"), QStringLiteral("TYPE OF COLUMN TBLCARIHAR.CARIID"), {}},
                {QStringLiteral("DV"), QStringLiteral("TYPE OF COLUMN TBLCARIHAR.DOVIZ"), {}}};
    // BAKIYE and BAKIYEDRM have no expression of their own, as the walk supplies them.
    // VADEGECENGUN is the due date minus today: 5 for a row due in five days, -3 for one three
    // days overdue.
    s.columns = {tableColumn(ch, t, QStringLiteral("ID")), tableColumn(ch, t, QStringLiteral("CARIID")),
                 tableColumn(ch, t, QStringLiteral("HRKKOD")), tableColumn(ch, t, QStringLiteral("TARIH")),
                 tableColumn(ch, t, QStringLiteral("SAAT")),
                 {QStringLiteral("ISLEMTIPI"), QStringLiteral("VARCHAR(30)"),
                  islemTipiCaseSql(QStringLiteral("CH.ISLEMTIPI"), TurCevirisi::Ekstre)},
                 tableColumn(ch, t, QStringLiteral("ACIKLAMA")), tableColumn(ch, t, QStringLiteral("BORC")),
                 tableColumn(ch, t, QStringLiteral("ALACAK")),
                 {QStringLiteral("BAKIYE"), QStringLiteral("NUMERIC(18,2)"), {}},
                 {QStringLiteral("BAKIYEDRM"), QStringLiteral("NUMERIC(18,2)"), {}},
                 tableColumn(ch, t, QStringLiteral("DOVIZ")), tableColumn(ch, t, QStringLiteral("ISLEMADI")),
                 tableColumn(ch, t, QStringLiteral("VADESI")),
                 {QStringLiteral("VADEGECENGUN"), QStringLiteral("INTEGER"), QStringLiteral("CH.VADESI-CURRENT_DATE")},
                 {QStringLiteral("VADEDRM"), QStringLiteral("VARCHAR(5)"),
                  QStringLiteral("CAST(CASE TRIM(CH.VADEDRM) WHEN 'T' THEN 'Tamam' WHEN 'D' THEN 'Devam' END AS VARCHAR(5))")},
                 tableColumn(ch, t, QStringLiteral("EVRAKNO")), tableColumn(ch, t, QStringLiteral("GCKOD")),
                 tableColumn(ch, t, QStringLiteral("ILGILINOT")), tableColumn(ch, t, QStringLiteral("MODULID")),
                 tableColumn(ch, t, QStringLiteral("MODULADI"))};
    s.from = QStringLiteral("TBLCARIHAR CH");
    s.where = QStringLiteral("(CH.CARIID=:CID) AND (CH.DOVIZ=:DV)");
    // Account and currency are fixed by the filter, so date and then ID decide. The ID settles
    // rows of the same date, without which their running balances could change from one read to
    // the next.
    s.orderBy = QStringLiteral("CH.CARIID, CH.DOVIZ, CH.TARIH, CH.ID");
    // Debits raise the balance and credits lower it, the same sign as XTutar in the newest-rows
    // query. Both forms must keep it.
    s.amount = tam("CH.BORC") + QStringLiteral(" - ") + tam("CH.ALACAK");
    // Appended last, which is also its place at the end of EkstreKolonlari.
    s.columns << database::StatementColumn{QStringLiteral("TAM_BAKIYE"), QStringLiteral("NUMERIC(18,4)"), {}};
    // These three names tell the walk which columns take the balance before the row, after it and
    // uncut, so they must match the spellings in the column list above.
    s.before = QStringLiteral("BAKIYE");
    s.after = QStringLiteral("BAKIYEDRM");
    s.exact = QStringLiteral("TAM_BAKIYE");
    return s;
}

// Oldest first (date, then ID), the balance before each row and after it, in one walk of IND_CHAREKSTRE.
const QString QryCariEkstre = database::runningStatementSql(cariEkstre());
// Generated from the same description as QryCariEkstre, so a column added in cariEkstre reaches
// all three texts. Date and ID are passed because together they fix a row's place in the order.
const QString QryCariEkstreSonra =
    database::runningStatementAfterSql(cariEkstre(), QStringLiteral("CH.TARIH"), QStringLiteral("CH.ID"));
const QString QryCariEkstreSatir = database::runningStatementRowSql(cariEkstre(), QStringLiteral("CH.ID"));

// Only the newest rows are read (a backward walk of IND_CHAREKSTRESON) into the window; the balance before each is
// the account's total (kept in TBLCARIBAKIYE) less the rows from it to the newest.
const QString QryCariEkstreSon =
    EkstreKolonlari + QStringLiteral("from (select Y.ID, Y.TARIH, ") +
    kurus(QStringLiteral("TT.T - SUM(Y.TUTAR) OVER (ORDER BY Y.TARIH DESC, Y.ID DESC)")) + QStringLiteral(" AS BAKIYE, ") +
    kurus(QStringLiteral("TT.T - SUM(Y.TUTAR) OVER (ORDER BY Y.TARIH DESC, Y.ID DESC) + Y.TUTAR")) +
    QStringLiteral(" AS BAKIYEDRM, CAST(TT.T - SUM(Y.TUTAR) OVER (ORDER BY Y.TARIH DESC, Y.ID DESC) + Y.TUTAR AS "
                   "NUMERIC(18,4)) AS TAM_BAKIYE from (select COALESCE(SUM(BORC) - SUM(ALACAK),0) AS T from TBLCARIBAKIYE where "
                   "(CARIID=:CID) AND (DOVIZ=:DV)) TT cross join (select first ") +
    QString::number(EkstreSonSatir) + QStringLiteral(" X.ID, X.TARIH, ") + XTutar + QStringLiteral(" AS TUTAR") +
    HesabinHareketleri +
    QStringLiteral(" ORDER BY X.CARIID desc, X.DOVIZ desc, X.TARIH desc, X.ID desc) Y) B join TBLCARIHAR CH on "
                   "(CH.ID=B.ID) ORDER BY B.TARIH desc, B.ID desc");

// The kept totals are the ledger's exact sums (an account and currency may hold several rows: they are added).
namespace {
// Sums and not plain columns, as an account and currency may have more than one kept row.
const QString KBorc = QStringLiteral("SUM(B.BORC)"), KAlacak = QStringLiteral("SUM(B.ALACAK)");
// Subtracts first and cuts afterwards. Sums of 10.004 and 10.000 give 0.004 and so a balance of 0,
// for which the CASE in QryCariBAB has no branch and DURUM is NULL. A currency with a balance of 0
// is still listed as long as its ADET adds up to more than 0.
const QString KBakiye = QStringLiteral("TRUNC(") + KBorc + QStringLiteral(" - ") + KAlacak + QStringLiteral(",2)");
} // namespace
const QString QryCariBAB =
    QStringLiteral("select CAST(B.DOVIZ AS VARCHAR(10)) AS DOVIZ, TRUNC(") + KBorc +
    QStringLiteral(",3) AS TOPBORC, TRUNC(") + KAlacak + QStringLiteral(",3) AS TOPALACAK, ") + KBakiye +
    QStringLiteral(" AS BAKIYE, CAST(TRIM(CASE WHEN ") + KBakiye + QStringLiteral(" > 0 THEN 'Borç' WHEN ") + KBakiye +
    QStringLiteral(" < 0 THEN 'Alacak' END) AS VARCHAR(6)) AS DURUM from TBLCARIBAKIYE B where B.CARIID = :CID "
                   "group by B.DOVIZ having SUM(B.ADET) > 0");

namespace {
// Common text of the two summaries. Grouping and sorting are passed apart from the first column,
// because that column may be a translated text while rows are grouped and ordered by the stored
// value. FARK is positive when debits outweigh credits.
QString toplamSql(const QString &ilkKolon, const QString &grup, const QString &sira)
{
    return QStringLiteral("select ") + ilkKolon + QStringLiteral(", SUM(") + tam("CH.BORC") +
           QStringLiteral(") AS BORC, SUM(") + tam("CH.ALACAK") + QStringLiteral(") AS ALACAK, SUM(") + tam("CH.BORC") +
           QStringLiteral(") - SUM(") + tam("CH.ALACAK") +
           QStringLiteral(") AS FARK, CH.DOVIZ from TBLCARIHAR CH WHERE CH.CARIID = :CID and CH.DOVIZ = :DV GROUP BY ") +
           grup + QStringLiteral(" ORDER BY ") + sira;
}
} // namespace

// Groups and sorts by the stored code, not by its translation, so two codes shown with the same
// text keep separate lines. NULL and an empty code also stay apart, though both sort as empty.
const QString QryislemTipiTop =
    toplamSql(QStringLiteral("COALESCE(") + islemTipiCaseSql(QStringLiteral("CH.ISLEMTIPI"), TurCevirisi::Ekstre) +
                  QStringLiteral(",'') AS ISLEMTIPI"),
              QStringLiteral("CH.ISLEMTIPI, CH.DOVIZ"), QStringLiteral("COALESCE(CH.ISLEMTIPI, '')"));
// Here the COALESCE is in the grouping itself, so rows with a NULL name and rows with an empty one
// are added up on one line.
const QString QryislemAdiTop =
    toplamSql(QStringLiteral("CAST(COALESCE(CH.ISLEMADI, '') AS VARCHAR(30)) AS ISLEMADI"),
              QStringLiteral("COALESCE(CH.ISLEMADI, ''), CH.DOVIZ"), QStringLiteral("COALESCE(CH.ISLEMADI, '')"));

// GUNLER produces one row per day from ILKTARIH to the day before the same day next month: 1 March
// gives 31 rows, up to 31 March. The left join keeps days without a sale, shown as 0. FIYAT is the
// day's average by quantity, so 300 for 4 pieces gives 75; NULLIF turns a quantity of 0 into NULL,
// avoiding a division by zero. The upper date bound is exclusive, so a time of day on the last day
// still counts.
const QString QrySatisistatistik = QStringLiteral(
    "WITH RECURSIVE GUNLER (GUN, SONGUN) AS ("
    " SELECT CAST(:ILKTARIH AS DATE), DATEADD(-1 DAY TO DATEADD(1 MONTH TO CAST(:ILKTARIH AS DATE))) "
    "FROM RDB$DATABASE"
    " UNION ALL"
    " SELECT GUN + 1, SONGUN FROM GUNLER WHERE GUN < SONGUN),"
    " SATIS AS ("
    " SELECT CAST(f.TARIH AS DATE) AS GUN, SUM(fh.MIKTAR) AS MIKTAR, SUM(fh.NETTUTAR) AS TUTAR,"
    " CAST(SUM(fh.NETTUTAR) / NULLIF(SUM(fh.MIKTAR), 0) AS NUMERIC(18,2)) AS FIYAT"
    " FROM TBLFATURABAS f JOIN TBLFATURAHAR fh ON (fh.FATID = f.ID)"
    " WHERE (f.ISLEMTIPI = 'SF') AND (f.CARIID = :CID) AND (fh.STOKID = :SID)"
    " AND (f.TARIH >= CAST(:ILKTARIH AS DATE)) AND (f.TARIH <  DATEADD(1 MONTH TO CAST(:ILKTARIH AS DATE)))"
    " GROUP BY CAST(f.TARIH AS DATE))"
    " SELECT EXTRACT(DAY FROM g.GUN) AS AY_GUNU,"
    " CAST(DECODE(EXTRACT(MONTH FROM g.GUN), 1, 'Ocak', 2, 'Şubat', 3, 'Mart', 4, 'Nisan', 5, 'Mayıs', 6, 'Haziran',"
    " 7, 'Temmuz', 8, 'Ağustos', 9, 'Eylül', 10, 'Ekim', 11, 'Kasım', 12, 'Aralık') AS VARCHAR(10)) AS AY_ADI,"
    " CAST(DECODE(EXTRACT(WEEKDAY FROM g.GUN), 0, 'Pazar', 1, 'Pazartesi', 2, 'Salı', 3, 'Çarşamba', 4, 'Perşembe',"
    " 5, 'Cuma', 6, 'Cumartesi') AS VARCHAR(10)) AS GUN_ADI,"
    " COALESCE(s.MIKTAR, 0) AS MIKTAR, COALESCE(s.FIYAT, 0) AS FIYAT, COALESCE(s.TUTAR, 0) AS TUTAR"
    " FROM GUNLER g LEFT JOIN SATIS s ON (s.GUN = g.GUN) ORDER BY g.GUN");

// Lists only cards whose KAYITDURUMU is 'Aktif', and matches the type by its name as stored on the
// card.
const QString CariTopluListeTipi =
    QStringLiteral("SELECT Cari.ID,Cari.UNVANSIRKET FROM TBLCARIKAYIT Cari Where (Cari.KAYITDURUMU='Aktif') and "
                   "(Cari.CARITIPI=:CT) ORDER BY Cari.UNVANSIRKET");
// Gives the same two columns as the list by type, so either text can fill the same grid, but its
// parameter is CG and not CT.
const QString CariTopluListeGrubu =
    QStringLiteral("SELECT Cari.ID,Cari.UNVANSIRKET FROM TBLCARIKAYIT Cari Where (Cari.KAYITDURUMU='Aktif') and "
                   "(Cari.GRUBU=:CG) ORDER BY Cari.UNVANSIRKET");

} // namespace Sql

void ekstreSorgulariniKaydet()
{
    // The ledger's own queries are registered first, so a caller of this function has both sets.
    sorgulariKaydet();
    // Runs once however many forms call the function, since a static's initialiser is not
    // repeated.
    static const bool kayitli = [] {
        using core::registerNamedQuery;
        registerNamedQuery(Sorgu::QryCariEkstre, Sql::QryCariEkstre);
        registerNamedQuery(Sorgu::QryCariEkstreSon, Sql::QryCariEkstreSon);
        registerNamedQuery(Sorgu::QryCariEkstreSonra, Sql::QryCariEkstreSonra);
        registerNamedQuery(Sorgu::QryCariEkstreSatir, Sql::QryCariEkstreSatir);
        registerNamedQuery(Sorgu::QryCariBAB, Sql::QryCariBAB);
        registerNamedQuery(Sorgu::QryislemTipiTop, Sql::QryislemTipiTop);
        registerNamedQuery(Sorgu::QryislemAdiTop, Sql::QryislemAdiTop);
        registerNamedQuery(Sorgu::QrySatisistatistik, Sql::QrySatisistatistik);
        // The name starts out with the text by type. The text by group is not registered here, and
        // whoever uses it must bind CG.
        registerNamedQuery(Sorgu::QryCariTopluBorcList, Sql::CariTopluListeTipi);
        // The stock subsystem's item lookup, word for word as stock registers it (the same text may be
        // registered twice); the statistic offers its rows also where stock has not registered yet.
        registerNamedQuery(QStringLiteral("QryStokLookup"),
                           QStringLiteral("SELECT TBLSTOKKAYIT.* FROM TBLSTOKKAYIT Order By STOKCINSI"));
        return true;
    }();
    (void)kayitli;
}

} // namespace accounts
