/*
 * Builds the SQL texts of the stock queries, registers them by name with the data module and runs
 * them. Fixed texts are constants; the card, picker and stock list texts are assembled from a
 * price-row condition and optional card or warehouse conditions, so the variants share one select
 * list. A read by name goes through sorguOku, which registers the catalogue first, then closes the
 * query, optionally swaps its text, binds the parameters and returns all rows. The query objects
 * belong to the data module and are shared between callers, which is why each read begins by
 * closing.
 */
#include "stock/stoksorgu.h"

#include "core/uDmDac.h"
#include "database/ledgers/stok.h"
#include "platform/db/error.h"
#include "platform/ui/message.h"

namespace stock {

namespace Sql {

const QString QryStokLookup = QStringLiteral("SELECT TBLSTOKKAYIT.* FROM TBLSTOKKAYIT Order By STOKCINSI");
const QString QryStokBirim = QStringLiteral("select * from TBLSTOKBIRIM Order By ID");
const QString QryStokGrup = QStringLiteral("select * from TBLSTOKGRUP Order By ID");
const QString QryStokDepo = QStringLiteral("select * from TBLSTOKDEPO Order By ID");
const QString QryStokDepoVarSay = core::HelperSql::QryStokDepoVarSay;
const QString QryStokKdv = QStringLiteral("select * from TBLSTOKKDV Order By ID");
const QString QryStokKdvBul = QStringLiteral("select * from TBLSTOKKDV where ID=:KID Order By ID ");
const QString QryStokFiyat = QStringLiteral("select * from TBLSTOKFIYAT where STOKID=:FID Order By ID");
// Takes both :SID and :DV and sees only rows with DURUM 'V'; a price row with another DURUM is not
// found here, though QryStokFiyat lists it.
const QString QryStokFiyatBul = QStringLiteral(
    "select * from TBLSTOKFIYAT where (STOKID=:SID) and (DOVIZ=:DV) and (DURUM='V') Order By ID");
// Ordered by the line's ID, so when a card has several such lines the first row read is the one
// with the lowest ID.
const QString QryStokAcilisFisBul = QStringLiteral(
    "select fb.TIPI, fb.ISLEMTIPI, fh.FATID, fh.STOKID, fh.MIKTAR, fh.DEPOADI, fb.TARIH "
    "from TBLFATURAHAR fh inner join TBLFATURABAS fb on (fb.ID=fh.FATID) "
    "where (fh.STOKID=:SID) and (fb.TIPI='SF') and (fb.ISLEMTIPI='SAF') Order By fh.ID");
// The newest line comes first by line ID, not by document date, and no row limit is set: a caller
// wanting the last price reads only the first row.
const QString QryFatStokSonFiyatSF = QStringLiteral(
    "select fh.FIYAT from TBLFATURABAS f,TBLFATURAHAR fh "
    "Where (f.ID=fh.FATID) and (f.ISLEMTIPI=:IT) and (fh.STOKID=:SID) Order By fh.ID Desc");
// Accepts either of two ISLEMTIPI values, so :IT1 and :IT2 must both be bound in place of the
// single :IT of the text above.
const QString QryFatStokSonFiyatAF = QStringLiteral(
    "select fh.FIYAT from TBLFATURABAS f,TBLFATURAHAR fh "
    "Where (f.ID=fh.FATID) and ((f.ISLEMTIPI=:IT1) OR (f.ISLEMTIPI=:IT2)) and (fh.STOKID=:SID) Order By fh.ID Desc");

namespace {

// Used in select lists and, through ModalKolonlari, in a Group By, so it must stay plain columns
// without "as" names. Every query using it has to give TBLSTOKFIYAT the alias Fiyat.
const QString FiyatKolonlari = QStringLiteral(
    "Fiyat.ALISFIYAT, Fiyat.ALISINDIRIM, Fiyat.ALISFIYATNET, Fiyat.SATISFIYAT, Fiyat.SATISINDIRIM, "
    "Fiyat.SATISFIYATNET, Fiyat.DOVIZ");

// The picker's select list without KALAN; it is also its grouping.
const QString ModalKolonlari = QStringLiteral(
    "Stok.ID, Stok.STOKKODU, Stok.FIRMAKOD, Stok.STOKCINSI, Stok.BIRIM, Stok.GRUP, Stok.BARKOD, "
    "Stok.OZELKOD1, Stok.OZELKOD2, Stok.OZELKOD3, Stok.KOLIICIMIKTAR, Stok.KDVID, Kdv.KDVGRUP, Kdv.KDVORAN, "
    "%1, Stok.KAYITDURUM");

} // namespace

// The left join keeps a card without document lines as one row; an unknown ID gives no row at all.
const QString QryKalanMiktar = QStringLiteral(
    "select Stok.ID, %1 as KALAN from TBLSTOKKAYIT Stok left outer join TBLFATURAHAR Har on (Har.STOKID=Stok.ID) "
    "where (Stok.ID=:STID) Group By Stok.ID").arg(ledgers::kalanSql(QStringLiteral("Har")));

// The price condition sits in the join, not in the where: a card with no matching price row still
// comes back once, with FID and the price columns null. Two matching rows give the card twice.
// Fiyat.ID is renamed FID because Stok.* already brings an ID.
QString kartFiyat(const QString &fiyatKosulu, const QString &kartKosulu)
{
    return QStringLiteral(
               "select Stok.*, Kdv.KDVGRUP, Kdv.KDVORAN, Fiyat.ID as FID, Fiyat.FIYATADI, %1, "
               "Fiyat.GECERLILIKSURESI, Fiyat.DURUM from TBLSTOKKAYIT Stok "
               "left outer join TBLSTOKKDV Kdv on (Kdv.ID=Stok.KDVID) "
               "left outer join TBLSTOKFIYAT Fiyat on (Fiyat.STOKID=Stok.ID) and %2 "
               "where %3 Order By Fiyat.ID")
        .arg(FiyatKolonlari, fiyatKosulu, kartKosulu);
}

// The inner join on prices drops cards without a matching price row, while the left join on lines
// keeps cards that were never moved.
QString stokListeModal(const QString &fiyatKosulu, bool stoktaOlanlar)
{
    const QString kolonlar = ModalKolonlari.arg(FiyatKolonlari);
    const QString kalan = ledgers::kalanSql(QStringLiteral("Har"));
    // Grouped by the price row too, so two equal rows of one card are two list rows, each with its own sums.
    QString sql = QStringLiteral(
                      "select %1, Stok.OZELKOD1 as OEMKOD, Stok.OZELKOD2 as RAFNO, Stok.OZELKOD3 as GOZNO, "
                      "%2 as KALAN from TBLSTOKKAYIT Stok "
                      "left outer join TBLSTOKKDV Kdv on (Kdv.ID=Stok.KDVID) "
                      "inner join TBLSTOKFIYAT Fiyat on (Fiyat.STOKID=Stok.ID) and %3 "
                      "left outer join TBLFATURAHAR Har on (Har.STOKID=Stok.ID) "
                      "Group By %1, Fiyat.ID")
                      .arg(kolonlar, kalan, fiyatKosulu);
    // The sum is filtered after grouping, and the whole expression is repeated because standard
    // SQL does not let Having use the select alias KALAN.
    if (stoktaOlanlar)
        sql += QStringLiteral(" Having %1 > 0").arg(kalan);
    return sql + QStringLiteral(" Order By Stok.ID, Fiyat.ID");
}

namespace {

// The stock list: the lines are summed per card first (of one warehouse when `depo`), the cards and their
// price rows joined after; a card without lines has 0 everywhere, and in the warehouse form a card without a
// line there drops out. `kartSayisi` > 0 restricts it to the cards :CID0 .. :CID<n-1> for the refresh of those
// cards' rows: the cards by their key, their price rows and lines by the STOKID indexes. The sums of the left
// join are read per card through the join (the engine carries Har.STOKID=Stok.ID into the grouping); a list of
// cards inside them as well would instead sum all the cards' lines again for every card. The inner join of the
// warehouse form sums the lines once and matches them by hash: there the list of cards goes inside, else it
// sums every line of the warehouse.
QString stokListeSql(const QString &fiyatKosulu, bool depo, bool aktifler, int kartSayisi)
{
    // With kartSayisi 3 the list is ":CID0, :CID1, :CID2". With 0 it stays empty, and the checks
    // below then leave out both "in" conditions, as "in ()" is not valid SQL.
    QStringList idler;
    for (int i = 0; i < kartSayisi; ++i)
        idler << QStringLiteral(":CID%1").arg(i);
    const QString liste = idler.join(QStringLiteral(", "));
    // These conditions go inside the summing subquery and use its alias H; those in kartKosul
    // apply outside it and use Stok.
    QStringList harKosul;
    if (depo)
        harKosul << QStringLiteral("(H.DEPOADI=:DADI)");
    if (kartSayisi > 0 && depo)
        harKosul << QStringLiteral("(H.STOKID in (%1))").arg(liste);
    QStringList kartKosul;
    if (aktifler)
        kartKosul << QStringLiteral("(Stok.KAYITDURUM='Aktif')");
    if (kartSayisi > 0)
        kartKosul << QStringLiteral("(Stok.ID in (%1))").arg(liste);
    // A card without a matching subquery row has null in every Har column, and null would spread
    // through the subtractions and products; this turns it into 0. The COALESCE inside the
    // subquery covers a different case, lines whose quantities are all null.
    auto c = [](const char *kolon) { return QStringLiteral("COALESCE(Har.%1, 0)").arg(QLatin1String(kolon)); };
    const QString kalan = c("KALAN");
    // Lines are summed before the price rows are joined, so a card with two price rows shows its
    // full quantities on both instead of doubled ones. With sums of 10, 2, 5 and 1 for %2 to %5,
    // NETALIS is 8 and NETSATIS 4. The first arg call fills %1 to %9 in one pass, leaving %10 and
    // %11 for the second; their texts end in a space because "Group By" and "Order By" follow
    // directly.
    return QStringLiteral(
               "select Stok.ID, Stok.STOKKODU, Stok.FIRMAKOD, Stok.STOKCINSI, Stok.BIRIM, Stok.GRUP, Stok.BARKOD, "
               "Stok.OZELKOD1 as OEMKOD, Stok.OZELKOD2 as RAFNO, Stok.OZELKOD3 as GOZNO, Stok.OZELKOD1, "
               "Stok.OZELKOD2, Stok.OZELKOD3, Stok.KOLIICIMIKTAR, Stok.URETICIFIRMA, Stok.KDVID, Kdv.KDVGRUP, "
               "Kdv.KDVORAN, Fiyat.ID as FID, Fiyat.FIYATADI, %1, Fiyat.GECERLILIKSURESI, Stok.KAYITDURUM, "
               "Stok.RESIM, %2 as TOPLAMALIS, %3 as TOPALISIADE, %2 - %3 as NETALIS, %4 as TOPLAMSATIS, "
               "%5 as TOPSATISIADE, %4 - %5 as NETSATIS, %6 as KALAN, %6 * Fiyat.ALISFIYATNET as ALISTUTAR, "
               "%6 * Fiyat.SATISFIYATNET as SATISTUTAR from TBLSTOKKAYIT Stok "
               "inner join TBLSTOKFIYAT Fiyat on (Fiyat.STOKID=Stok.ID) and %7 "
               "left outer join TBLSTOKKDV Kdv on (Kdv.ID=Stok.KDVID) "
               "%8 join (select H.STOKID, COALESCE(SUM(H.GIRISMIKTAR), 0) as TOPLAMALIS, "
               "COALESCE(SUM(H.ALISIADEMIKTAR), 0) as TOPALISIADE, COALESCE(SUM(H.CIKISMIKTAR), 0) as TOPLAMSATIS, "
               "COALESCE(SUM(H.SATISIADEMIKTAR), 0) as TOPSATISIADE, %9 as KALAN from TBLFATURAHAR H %10"
               "Group By H.STOKID) Har on (Har.STOKID=Stok.ID) %11"
               "Order By Stok.STOKCINSI, Stok.ID, Fiyat.ID")
        .arg(FiyatKolonlari, c("TOPLAMALIS"), c("TOPALISIADE"), c("TOPLAMSATIS"), c("TOPSATISIADE"), kalan,
             fiyatKosulu, depo ? QStringLiteral("inner") : QStringLiteral("left outer"),
             ledgers::kalanSql(QStringLiteral("H")))
        .arg(harKosul.isEmpty() ? QString() : QStringLiteral("where ") + harKosul.join(QStringLiteral(" and ")) + u' ',
             kartKosul.isEmpty() ? QString()
                                 : QStringLiteral("where ") + kartKosul.join(QStringLiteral(" and ")) + u' ');
}

} // namespace

QString stokListe(StokListeTuru tur)
{
    return stokListeKartlari(tur, 0);
}

QString stokListeKartlari(StokListeTuru tur, int kartSayisi)
{
    // The Perakende form selects price rows by name whatever their DURUM; the other three take the
    // rows with DURUM 'V'. The warehouse and "Aktif" conditions exclude each other here.
    return stokListeSql(tur == StokListeTuru::Perakende ? FiyatPerakende : FiyatGecerli, tur == StokListeTuru::Depo,
                        tur == StokListeTuru::Aktif, kartSayisi);
}

// The two flags are independent, so this overload can combine the warehouse with "Aktif" cards,
// which no StokListeTuru value does.
QString stokListe(bool depoKosulu, bool aktifler)
{
    return stokListeSql(FiyatGecerli, depoKosulu, aktifler, 0);
}

} // namespace Sql

// Needs the program's data module to exist already, since the pointer is dereferenced directly.
db::RowSet sorguOku(const QString &sorgu, const core::Params &p, const QString &sql)
{
    return sorguOku(*core::frmDmDac, sorgu, p, sql);
}

// An empty result means either that no such card exists or that the read failed; in the second
// case the user has already seen the message, so the caller need not report it again. Only
// db::Error is caught.
db::RowSet stokKartiOku(qint64 stokId)
{
    try {
        return sorguOku(Sorgu::QryStokKayitBul, {{QStringLiteral("SID"), stokId}});
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
        return {};
    }
}

db::RowSet sorguOku(core::TfrmDmDac &dm, const QString &sorgu, const core::Params &p, const QString &sql)
{
    // Registration comes before the lookup by name, so callers need no setup call of their own.
    sorgulariKaydet();
    db::Query &q = dm.query(sorgu);
    // Also clears up after an earlier read that threw before reaching its own close.
    q.close();
    // The text is replaced before the parameters are set, because they have to match the names in
    // the new text. An empty `sql` leaves the query's present text alone.
    if (!sql.isEmpty())
        core::TfrmDmDac::setGenericSql(q, sql);
    core::TfrmDmDac::setParams(q, p);
    // The rows are copied out in full, so the result stays usable after the shared query is
    // closed.
    db::RowSet rows = q.openAll();
    q.close();
    return rows;
}

// Unlike sorguOku this leaves the query open, for the screens that read from it. Without a data
// module it does nothing.
void stokLookupYenile()
{
    if (!core::frmDmDac)
        return;
    try {
        sorgulariKaydet();
        db::Query &q = core::frmDmDac->query(Sorgu::QryStokLookup);
        q.close();
        q.open();
    } catch (const db::Error &) {
    }
}

// The static's initialiser runs on the first call only, and C++ makes concurrent first calls wait
// for it. If a registration throws, the static stays unset and the next call starts again from the
// first name.
void sorgulariKaydet()
{
    static const bool kayitli = [] {
        using core::registerNamedQuery;
        registerNamedQuery(Sorgu::QryStokLookup, Sql::QryStokLookup);
        registerNamedQuery(Sorgu::QryStokBirim, Sql::QryStokBirim);
        registerNamedQuery(Sorgu::QryStokGrup, Sql::QryStokGrup);
        registerNamedQuery(Sorgu::QryStokDepo, Sql::QryStokDepo);
        registerNamedQuery(Sorgu::QryDepoBul, Sql::QryStokDepo);
        registerNamedQuery(Sorgu::QryStokKdv, Sql::QryStokKdv);
        registerNamedQuery(Sorgu::QryStokKdvBul, Sql::QryStokKdvBul);
        registerNamedQuery(Sorgu::QryStokFiyat, Sql::QryStokFiyat);
        registerNamedQuery(Sorgu::QryStokFiyatBul, Sql::QryStokFiyatBul);
        // The default card condition applies, so the caller binds :SID; the two lookups below
        // replace it and bind :FK or :BKOD instead.
        registerNamedQuery(Sorgu::QryStokKayitBul, Sql::kartFiyat(FiyatGecerli));
        registerNamedQuery(Sorgu::QryStokKayitBulFK, Sql::kartFiyat(FiyatGecerli, QStringLiteral("(Stok.FIRMAKOD=:FK)")));
        registerNamedQuery(Sorgu::QryBarkodBul, Sql::kartFiyat(FiyatPerakende, QStringLiteral("(Stok.BARKOD=:BKOD)")));
        registerNamedQuery(Sorgu::QryPerFiyatBul, Sql::kartFiyat(FiyatPerakende));
        // Status and currency are both left to the caller, so :DRM and :DV are bound along with
        // :SID.
        registerNamedQuery(Sorgu::QryStokDznFiyatBul,
                           Sql::kartFiyat(QStringLiteral("(Fiyat.DURUM=:DRM) and (Fiyat.DOVIZ=:DV)")));
        registerNamedQuery(Sorgu::QryStokAcilisFisBul, Sql::QryStokAcilisFisBul);
        registerNamedQuery(Sorgu::QryStokList, Sql::stokListe(false, false));
        // The text has exactly 50 card parameters, :CID0 to :CID49, and all must be bound. For 120
        // cards that means three runs, the last with 20 cards and 30 repeats; repeats inside "in"
        // add no rows.
        registerNamedQuery(Sorgu::QryStokListKart, Sql::stokListeKartlari(StokListeTuru::Tumu, StokListeKartParcasi));
        registerNamedQuery(Sorgu::QryStokListeModal, Sql::stokListeModal(FiyatGecerli, false));
        registerNamedQuery(Sorgu::QryFatStokSonFiyat, Sql::QryFatStokSonFiyatSF);
        return true;
    }();
    (void)kayitli;
}

} // namespace stock
