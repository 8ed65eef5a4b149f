/*
 * Builds the SQL text of the cash box queries, registers it under the names in Sorgu, and keeps
 * two pieces of shared state: the lookup rows and the session's default box id. Small text helpers
 * produce the exact sums, the cut amounts and the state word, and the query constants are put
 * together from them. Those constants are built top to bottom at program start, so a constant used
 * by another has to stand above it. At run time kasaSorgulariniKaydet comes before a query is
 * opened by name, and kasaVarsayilanYenile refreshes the default box first and the lookup rows
 * after it.
 */
#include "cashbank/kasa.h"

#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/combos.h"

#include <QApplication>
#include <QPointer>

namespace cashbank {

// Looks at the sign only, so the caller has to cut the balance first: 0.004 passed as it is gives
// "Artı", while the same amount cut to 0.00 gives the empty text.
QString kasaDurumu(decimal::Decimal bakiye)
{
    if (bakiye > decimal::Decimal())
        return QStringLiteral("Artı");
    if (bakiye < decimal::Decimal())
        return QStringLiteral("Eksi");
    return {};
}

namespace Sql {

namespace {
// A double column as an exact four-decimal amount; NULL counts as 0.
QString tam(const QString &kolon) { return QStringLiteral("CAST(COALESCE(%1,0) AS NUMERIC(18,4))").arg(kolon); }
// The cast sits inside the SUM, so exact decimals are added, not doubles: rows of 0.1 and 0.2 make
// 0.3000. The outer COALESCE turns the NULL that SUM gives over no rows into 0.
QString toplam(const QString &kolon) { return QStringLiteral("COALESCE(SUM(") + tam(kolon) + QStringLiteral("),0)"); }
// Cuts toward zero and does not round: with two digits 12.349 becomes 12.34 and -12.349 becomes
// -12.34.
QString kes(const QString &ifade, int basamak)
{
    // The first arg call fills %1, the second fills both places of %2. An expression that itself
    // held a percent marker would be caught by the second call, so pass finished SQL only.
    return QStringLiteral("CAST(TRUNC(%1,%2) AS NUMERIC(18,%2))").arg(ifade).arg(basamak);
}
QString durum(const QString &bakiye)
{
    // There is no ELSE, so a zero balance gives NULL. The balance text is pasted in twice without
    // brackets, which works for "in - out" because minus binds tighter than the comparison.
    return QStringLiteral("CAST(TRIM(CASE WHEN %1 > 0 THEN 'Artı' WHEN %1 < 0 THEN 'Eksi' END) AS VARCHAR(10))")
        .arg(bakiye);
}
// An empty name gives no prefix at all, which is what a query without a table alias needs.
QString tablo(const QString &on) { return on.isEmpty() ? QString() : on + QLatin1Char('.'); }
// in, out, balance and state of the rows of `on` (an alias or the table).
QString toplamlar(const QString &on, bool kesik)
{
    // In this ledger ALACAK is money coming in and BORC money going out: 150 in ALACAK and 40 in
    // BORC leave a KALAN of 110.
    const QString giris = toplam(tablo(on) + QStringLiteral("ALACAK"));
    const QString cikis = toplam(tablo(on) + QStringLiteral("BORC"));
    const QString kalan = giris + QStringLiteral(" - ") + cikis;
    if (!kesik)
        return giris + QStringLiteral(" AS TOPLAMGIRIS, ") + cikis + QStringLiteral(" AS TOPLAMCIKIS, ") + kalan +
               QStringLiteral(" AS KALAN, ") + durum(kalan) + QStringLiteral(" AS DURUM");
    // The balance is cut from the exact difference, not from the two sums already cut. The state
    // is then taken from the cut value, so a rest of 0.0040 shows as 0.00 with no state and never
    // as "Artı" beside a zero.
    const QString kalanKesik = kes(kalan, 2);
    return kes(giris, 3) + QStringLiteral(" AS TOPLAMGIRIS, ") + kes(cikis, 3) + QStringLiteral(" AS TOPLAMCIKIS, ") +
           kalanKesik + QStringLiteral(" AS KALAN, ") + durum(kalanKesik) + QStringLiteral(" AS DURUM");
}
// The statement's and the day's columns over the movement Kasa.
QString hareketKolonlari(KasaTur::TurCevirisi ceviri)
{
    return QStringLiteral("Kasa.ID, Kasa.KASAID, Kasa.CARIID, Kasa.HRKKOD, Kasa.TARIH, Kasa.SAAT, ") +
           KasaTur::islemTipiCaseSql(QStringLiteral("Kasa.ISLEMTIPI"), ceviri) +
           QStringLiteral(" AS ISLEMTIPI, Kasa.ACIKLAMA, Kasa.BORC, Kasa.ALACAK");
}
const QString HareketSonKolonlari = QStringLiteral(
    "Kasa.DOVIZ, Kasa.VADESI, Kasa.VADEDRM, Kasa.GCKOD, Kasa.ILGILINOT, Kasa.ISLEMADI, Kasa.EVRAKNO, Kasa.MODULID, "
    "Kasa.MODULADI, Cari.UNVANSIRKET");
QString gunBakiyesi(const char *ad, const char *kosul)
{
    // The comparison is pasted between TARIH and :TRH. With 100 from earlier days and 30 on the
    // day itself, "<" gives 100.000 and "<=" gives 130.000. Without a GROUP BY there is one row
    // even when nothing matches, holding 0.
    return QStringLiteral("select ") +
           kes(toplam(QStringLiteral("ALACAK")) + QStringLiteral(" - ") + toplam(QStringLiteral("BORC")), 3) +
           QStringLiteral(" AS %1 from TBLKASAHAR where (KASAID=:KID) and (DOVIZ=:DVZ) and (TARIH%2:TRH)")
               .arg(QLatin1String(ad), QLatin1String(kosul));
}
} // namespace

const QString QryKasaLookup = QStringLiteral("select * from TBLKASAKAYIT Order By KASAADI");
const QString QryKasaListeBul = QStringLiteral("select * from TBLKASAKAYIT where ID=:KID");
// The kind comes back twice: ISLEMTIPI is translated for display, ISLEMKODU is the stored code.
// The left joins keep a movement whose box or account card is not found.
const QString QryKasaHarBul =
    QStringLiteral("select Kasa.ID, Kasa.KASAID, Kasa.CARIID, Kasa.DNMID, Kasa.HRKKOD, Kasa.TARIH, Kasa.SAAT, ") +
    KasaTur::islemTipiCaseSql(QStringLiteral("Kasa.ISLEMTIPI"), KasaTur::TurCevirisi::HarBul) +
    QStringLiteral(" AS ISLEMTIPI, Kasa.ISLEMTIPI AS ISLEMKODU, Kasa.ACIKLAMA, Kasa.BORC, Kasa.ALACAK, Kasa.DOVIZ, "
                   "Kasa.GCKOD, Kasa.EVRAKNO, Kasa.ISLEMADI, Kasa.ILGILINOT, Kasa.MODULID, Kasa.MODULADI, "
                   "Kasa.SAVEDATE, Kasa.EDITDATE, KK.KASAKOD, KK.KASAADI, Cari.CARIKOD, Cari.UNVANSIRKET from TBLKASAHAR Kasa "
                   "left outer join TBLKASAKAYIT KK on (KK.ID=Kasa.KASAID) "
                   "left outer join TBLCARIKAYIT Cari on (Cari.ID=Kasa.CARIID) where Kasa.ID=:KHID");
const QString QryKasaHarModBul =
    QStringLiteral("select * from TBLKASAHAR where (MODULID=:MID) AND (MODULADI=:MAD)");
namespace {
// The condition lands directly before GROUP BY, so it is either empty or ends with a blank. The
// left join keeps a box without movements as one row with a NULL currency and zero sums; a box
// with movements in two currencies gives two rows.
QString kasaListesi(const QString &kosul)
{
    return QStringLiteral("select K.ID, K.KASAKOD, K.KASAADI, K.ACIKLAMA, K.KAYITDURUM, H.DOVIZ, ") +
           toplamlar(QStringLiteral("H"), true) +
           QStringLiteral(" FROM TBLKASAKAYIT K left outer join TBLKASAHAR H on (K.ID=H.KASAID) ") + kosul +
           QStringLiteral("GROUP BY K.ID, K.KASAKOD, K.KASAADI, K.ACIKLAMA, K.KAYITDURUM, H.DOVIZ ORDER BY K.ID, H.DOVIZ");
}
} // namespace
const QString QryKasaListe = kasaListesi({});
const QString QryKasaListeKart = kasaListesi(QStringLiteral("WHERE K.ID=:KID "));
// Joined the inner way, unlike the list above: boxes without movements add no row, and movements
// whose KASAID has no card are left out of the totals.
const QString QryKasaGenelTop =
    QStringLiteral("select H.DOVIZ, ") + toplamlar(QStringLiteral("H"), false) +
    QStringLiteral(" FROM TBLKASAKAYIT K, TBLKASAHAR H WHERE (K.ID=H.KASAID) GROUP BY H.DOVIZ ORDER BY H.DOVIZ");
// Describes the statement in parts, from which the full statement, its continuation and the single
// row are all generated. A change here therefore reaches the three of them together.
database::RunningStatement kasaEkstre()
{
    using database::tableColumn;
    const QString t = QStringLiteral("TBLKASAHAR"), k = QStringLiteral("Kasa");
    database::RunningStatement s;
    // The parameter types follow the table's own columns, so they keep matching if a column's type
    // changes.
    s.inputs = {{QStringLiteral("KID"), QStringLiteral("TYPE OF COLUMN TBLKASAHAR.KASAID"), {}},
                {QStringLiteral("DV"), QStringLiteral("TYPE OF COLUMN TBLKASAHAR.DOVIZ"), {}}};
    for (const char *c : {"ID", "KASAID", "CARIID", "HRKKOD", "TARIH", "SAAT"})
        s.columns << tableColumn(k, t, QLatin1String(c));
    s.columns << database::StatementColumn{QStringLiteral("ISLEMTIPI"), QStringLiteral("VARCHAR(30)"),
                                           KasaTur::islemTipiCaseSql(QStringLiteral("Kasa.ISLEMTIPI"),
                                                                     KasaTur::TurCevirisi::Ekstre)};
    for (const char *c : {"ACIKLAMA", "BORC", "ALACAK"})
        s.columns << tableColumn(k, t, QLatin1String(c));
    // These two have no expression of their own; they are named below as the balance before and
    // after the row. With movements of +100 and then -30, KALAN reads 0 and 100, KALANDRM 100 and
    // 70.
    s.columns << database::StatementColumn{QStringLiteral("KALAN"), QStringLiteral("NUMERIC(18,2)"), {}}
              << database::StatementColumn{QStringLiteral("KALANDRM"), QStringLiteral("NUMERIC(18,2)"), {}};
    for (const char *c : {"DOVIZ", "VADESI", "VADEDRM", "GCKOD", "ILGILINOT", "ISLEMADI", "EVRAKNO", "MODULID", "MODULADI"})
        s.columns << tableColumn(k, t, QLatin1String(c));
    s.columns << tableColumn(QStringLiteral("Cari"), QStringLiteral("TBLCARIKAYIT"), QStringLiteral("UNVANSIRKET"));
    s.from = QStringLiteral("TBLKASAHAR Kasa left outer join TBLCARIKAYIT Cari on (Kasa.CARIID=Cari.ID)");
    s.where = QStringLiteral("(Kasa.KASAID=:KID) and (Kasa.DOVIZ=:DV)");
    // The ID settles the order of rows on the same date, without which their running balances
    // could differ from one run to the next. SAAT plays no part in it.
    s.orderBy = QStringLiteral("Kasa.KASAID, Kasa.DOVIZ, Kasa.TARIH, Kasa.ID");
    s.amount = tam(QStringLiteral("Kasa.ALACAK")) + QStringLiteral(" - ") + tam(QStringLiteral("Kasa.BORC"));
    // Four decimals, so a continuation can start from the exact balance: 100.0050 would not
    // survive in the two decimals of KALANDRM.
    s.columns << database::StatementColumn{QStringLiteral("TAM_BAKIYE"), QStringLiteral("NUMERIC(18,4)"), {}};
    s.before = QStringLiteral("KALAN");
    s.after = QStringLiteral("KALANDRM");
    s.exact = QStringLiteral("TAM_BAKIYE");
    return s;
}

// Oldest first (date, then ID), the balance before each row and after it, in one walk of IND_KHAREKSTRE.
const QString QryKasaEkstre = database::runningStatementSql(kasaEkstre());
// The two keys passed here repeat the end of the statement's orderBy. They have to change
// together, or the continuation would skip or repeat rows.
const QString QryKasaEkstreSonra =
    database::runningStatementAfterSql(kasaEkstre(), QStringLiteral("Kasa.TARIH"), QStringLiteral("Kasa.ID"));
const QString QryKasaEkstreSatir = database::runningStatementRowSql(kasaEkstre(), QStringLiteral("Kasa.ID"));
const QString QryKasaBAB = QStringLiteral("select CAST(DOVIZ AS VARCHAR(20)) AS DOVIZ, ") + toplamlar(QString(), true) +
                           QStringLiteral(", ") + toplam(QStringLiteral("ALACAK")) + QStringLiteral(" AS TAM_GIRIS, ") +
                           toplam(QStringLiteral("BORC")) +
                           QStringLiteral(" AS TAM_CIKIS, COUNT(*) AS ADET from TBLKASAHAR WHERE (KASAID=:KID) GROUP BY DOVIZ");
const QString QryKasaDevir = gunBakiyesi("DEVIRTUTARI", "<");
// Takes the currency as :DV, while the two day balances beside it take :DVZ.
const QString QryKasaGunHrkt =
    QStringLiteral("select ") + hareketKolonlari(KasaTur::TurCevirisi::Ekstre) + QStringLiteral(", ") +
    HareketSonKolonlari +
    QStringLiteral(" from TBLKASAHAR Kasa left outer join TBLCARIKAYIT Cari on (Kasa.CARIID=Cari.ID) "
                   "WHERE (Kasa.KASAID=:KID) and (Kasa.DOVIZ=:DV) and (Kasa.TARIH=:TRH) order by Kasa.TARIH, Kasa.ID");
const QString QryKasaGunlukBky = gunBakiyesi("KASAGUNLUKBKY", "<=");
const QString KasaHareketSayisi = QStringLiteral("select count(*) as KAYKONT from TBLKASAHAR where KASAID=:ID");

} // namespace Sql

void kasaSorgulariniKaydet()
{
    // The initialiser of a static local runs on the first call only, so later calls cost nothing.
    // A new query needs its name in Sorgu, its text in Sql and a line here.
    static const bool kayitli = [] {
        using core::registerNamedQuery;
        registerNamedQuery(Sorgu::QryKasaLookup, Sql::QryKasaLookup);
        registerNamedQuery(Sorgu::QryKasaListeBul, Sql::QryKasaListeBul);
        registerNamedQuery(Sorgu::QryKasaHarBul, Sql::QryKasaHarBul);
        registerNamedQuery(Sorgu::QryKasaHarModBul, Sql::QryKasaHarModBul);
        registerNamedQuery(Sorgu::QryKasaListe, Sql::QryKasaListe);
        registerNamedQuery(Sorgu::QryKasaListeKart, Sql::QryKasaListeKart);
        registerNamedQuery(Sorgu::QryKasaGenelTop, Sql::QryKasaGenelTop);
        registerNamedQuery(Sorgu::QryKasaEkstre, Sql::QryKasaEkstre);
        registerNamedQuery(Sorgu::QryKasaEkstreSonra, Sql::QryKasaEkstreSonra);
        registerNamedQuery(Sorgu::QryKasaEkstreSatir, Sql::QryKasaEkstreSatir);
        registerNamedQuery(Sorgu::QryKasaBAB, Sql::QryKasaBAB);
        registerNamedQuery(Sorgu::QryKasaDevir, Sql::QryKasaDevir);
        registerNamedQuery(Sorgu::QryKasaGunHrkt, Sql::QryKasaGunHrkt);
        registerNamedQuery(Sorgu::QryKasaGunlukBky, Sql::QryKasaGunlukBky);
        return true;
    }();
    (void)kayitli;
}

ui::LookupModel *kasaLookupModel()
{
    static QPointer<ui::LookupModel> model;
    // The application object owns the model, so callers share it and must not delete it. The
    // QPointer turns null once the model is destroyed, and the next call then makes a new one.
    if (!model)
        model = new ui::LookupModel(qApp);
    return model;
}

// Without a connection the shared rows stay as they were.
void kasaLookupYenile()
{
    kasaSorgulariniKaydet();
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    db::Query &q = core::frmDmDac->query(Sorgu::QryKasaLookup);
    // Closed first so that the query runs again. The rows are in hand before the model is touched,
    // so a failing read leaves the old ones in place.
    q.close();
    const db::RowSet rows = q.openAll();
    q.close();
    kasaLookupModel()->setRowSet(rows);
}

void kasaVarsayilanYenile()
{
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    db::Query &q = core::frmDmDac->QryKasaVarSay;
    q.close();
    q.open();
    // Only the first row counts, and no row means 0. When the early return above is taken, the
    // session keeps its earlier default.
    core::session().VarsayilanKasaID = q.next() ? q.value(QStringLiteral("ID")).toInt64() : 0;
    q.close();
    kasaLookupYenile();
}

} // namespace cashbank
