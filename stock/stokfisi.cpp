/*
 * Works out the amounts of a stock slip and writes the slip to TBLFATURABAS (header) and
 * TBLFATURAHAR (lines). The calculated grid fields and the slip totals both go through
 * satirTutari, so grid, footer and stored total follow one formula. A save draws a code for a new
 * slip, writes the header to get the ID the lines need, then replaces the lines; a delete goes the
 * other way round. The query texts are built during static initialisation and can be found by name
 * only once fisSorgulariniKaydet has run.
 */
#include "stock/stokfisi.h"

#include "stock/belgeyazim.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "database/ledgers/fatura.h"
#include "database/ledgers/kinds.h"
#include "database/ledgers/stok.h"
#include "database/src/numberseries.h"

#include <QSet>

#include <stdexcept>

namespace stock {

// The condition is appended as it stands, so it has to bring its own `where`, and an `Order By` if
// the order matters. The card is joined with a left outer join: a line whose STOKID matches no
// card still comes back, with its card columns NULL.
QString faturaHarSecimi(const QString &kosul)
{
    return QStringLiteral(
        "select fh.ID, fh.FATID, fh.STOKID, fh.DIGERADI, fh.DEPOADI, s.STOKKODU, s.FIRMAKOD, s.STOKCINSI, s.BIRIM, "
        "s.GRUP, s.BARKOD, s.KOLIICIMIKTAR, s.OZELKOD1, s.OZELKOD2, s.OZELKOD3, s.UFKOD, s.URETICIFIRMA, "
        "fh.ADETMIKTAR, fh.EN, fh.BOY, fh.MIKTAR, fh.GIRISMIKTAR, fh.CIKISMIKTAR, fh.ALISIADEMIKTAR, "
        "fh.SATISIADEMIKTAR, fh.FIYAT, fh.GIRISFIYAT, fh.CIKISFIYAT, fh.ISK1, fh.ISK2, fh.KDV, fh.KDVGRUP, fh.GCKOD, "
        "fh.DOVIZ, fh.TESLIMTARIHI, fh.BRUTTUTAR, fh.ISK1TUTAR, fh.ISK2TUTAR, fh.KDVTUTAR, fh.NETTUTAR, "
        "fh.NETTUTARGIRIS, fh.NETTUTARCIKIS, fh.NETTUTARALISIADE, fh.NETTUTARSATISIADE, fh.AMBALAJDURUM, "
        "fh.SONKULTARIH from TBLFATURAHAR fh left outer join TBLSTOKKAYIT s on (s.ID=fh.STOKID) ") + kosul;
}

namespace Sql {

// The %1 mark is filled with a CASE expression that turns the stored type codes into texts. The
// left outer joins keep a header that has no account, cash box or bank account. A GCKOD other than
// G or C comes back NULL, because its CASE has no ELSE.
const QString QryFaturaList2 = QStringLiteral(
    "select f.ID, f.CARIID, f.KASAID, f.HSPID, f.FATKOD, f.TARIH, f.SAAT, "
    "%1 as ISLEMTIPI, f.ISLEMADI, f.FIRMAADI, f.FIRMAADRES, "
    "f.TELEFON, f.IL, f.ILCE, f.VERGIDAIRE, f.VERGINO, f.VADESI, "
    "f.VADEDRM, f.FATURANO, f.FATURATARIH, f.FATURASAAT, f.IRSALIYENO, f.IRSTARIH, f.IRSSAAT, "
    "f.FIILITESLIMTARIHI, f.FATURATURU, f.FATTUTAR, f.FATINDIRIM, f.FATNETTUTAR, f.TEVDURUM, f.TEVKIFATPAY, "
    "f.TEVKIFATPAYDA, f.KDVTUTAR, f.TEVKIFATTUT, f.TAHEDILENKDV, f.DOVIZ, f.DOVIZBRFIYAT, "
    "CAST(CASE TRIM(f.GCKOD) WHEN 'G' THEN 'Giriş' WHEN 'C' THEN 'Çıkış' END AS VARCHAR(10)) as GCKOD, "
    "f.ILGILINOT, f.TIPI, f.SAVEUSER, f.SAVEDATE, f.EDITUSER, f.EDITDATE, f.ACIKLAMA1, f.ACIKLAMA2, f.ACIKLAMA3, "
    "c.CARIKOD, c.UNVANSIRKET, k.KASAKOD, k.KASAADI, h.BANKAADI, h.HESAPADI, h.HESAPNO, h.IBANNO, h.KESORAN "
    "from TBLFATURABAS f left outer join TBLCARIKAYIT c on (c.ID=f.CARIID) "
    "left outer join TBLKASAKAYIT k on (k.ID=f.KASAID) left outer join TBLBNKHESAPKAYIT h on (h.ID=f.HSPID) "
    "where (f.ID=:FID) and (f.TIPI in ('CF','PF','SF'))")
                                   .arg(ledgers::caseSql(QStringLiteral("f.ISLEMTIPI"), ledgers::listeMetinleri()));

const QString QryFaturaHar2 = faturaHarSecimi(QStringLiteral("where (fh.FATID=:FATHARID) Order By fh.ID"));

// The inner joins leave out a slip that has no lines and a line whose card is gone. The header
// columns repeat on each line of a slip, so a row is identified by HARID and not by ID.
const QString QryStokAcilisFisleri = QStringLiteral(
    "select f.ID, f.FATKOD, f.TARIH, f.SAAT, f.FIRMAADI, f.DOVIZ, f.TIPI, "
    "CAST(CASE TRIM(f.ISLEMTIPI) WHEN 'SAF' THEN 'Stok Açılış' END AS VARCHAR(30)) as ISLEMTIPI, "
    "CAST(CASE TRIM(f.GCKOD) WHEN 'G' THEN 'Giriş' WHEN 'C' THEN 'Çıkış' END AS VARCHAR(10)) as GCKOD, "
    "h.ID as HARID, h.STOKID, h.DEPOADI, h.MIKTAR, h.FIYAT, h.KDV, h.KDVGRUP, h.BRUTTUTAR, h.KDVTUTAR, h.NETTUTAR, "
    "s.STOKKODU, s.FIRMAKOD, s.STOKCINSI, s.BIRIM, s.GRUP, s.BARKOD "
    "from TBLFATURABAS f inner join TBLFATURAHAR h on (h.FATID=f.ID) inner join TBLSTOKKAYIT s on (s.ID=h.STOKID) "
    "where (f.ISLEMTIPI='SAF') Order By f.ID Desc, h.ID");

// The currency filter looks at the header's DOVIZ, not at the line's. Slip ID and line ID follow
// the date in the sort, so that several movements on one day come out in the same order at each
// reading.
const QString QryStokEkstre = QStringLiteral(
    "select f.ID, f.FATKOD, f.TARIH, f.SAAT, f.FIRMAADI, %1 as ISLEMTIPI, h.ID as HARID, h.DEPOADI, h.MIKTAR, "
    "h.FIYAT, h.BRUTTUTAR, h.ISK1, h.ISK1TUTAR, h.KDV, h.KDVTUTAR, h.NETTUTAR, h.DOVIZ, s.FIRMAKOD, s.STOKCINSI, "
    "s.GRUP, s.BARKOD, s.BIRIM, c.UNVANSIRKET, k.KASAADI, b.HESAPADI "
    "from TBLFATURAHAR h inner join TBLFATURABAS f on (f.ID=h.FATID) "
    "left outer join TBLSTOKKAYIT s on (s.ID=h.STOKID) left outer join TBLCARIKAYIT c on (c.ID=f.CARIID) "
    "left outer join TBLKASAKAYIT k on (k.ID=f.KASAID) left outer join TBLBNKHESAPKAYIT b on (b.ID=f.HSPID) "
    "where (f.DOVIZ=:DV) and (h.STOKID=:SID) Order By f.TARIH, f.ID, h.ID")
                                  .arg(ledgers::caseSql(QStringLiteral("f.ISLEMTIPI"), ledgers::stokEkstreTurleri()));

} // namespace Sql

void fisSorgulariniKaydet()
{
    // The initialiser of a function-local static runs once, so calling this function again
    // registers nothing twice.
    static const bool kayitli = [] {
        core::registerNamedQuery(Sorgu::QryFaturaList2, Sql::QryFaturaList2);
        core::registerNamedQuery(Sorgu::QryFaturaHar2, Sql::QryFaturaHar2);
        core::registerNamedQuery(Sorgu::QryStokAcilisFisleri, Sql::QryStokAcilisFisleri);
        core::registerNamedQuery(Sorgu::QryStokEkstre, Sql::QryStokEkstre);
        return true;
    }();
    (void)kayitli;
}

namespace {

using decimal::Decimal;

// Turns the grid's floating value into a decimal, ties to even, before anything is multiplied, so
// that the products and sums of the slip run in decimal arithmetic and not in binary floating
// point.
decimal::Decimal dort(const ui::MemTable::Row &r, const char *alan)
{
    return decimal::Decimal::fromDouble(r.number(QString::fromLatin1(alan)), decimal::Rounding::HalfEven);
}

SatirDegerleri degerOku(const ui::MemTable::Row &r)
{
    // The order must follow the members of SatirDegerleri. All five have the same type, so two
    // swapped values would still compile and only give wrong amounts.
    return {dort(r, "MIKTAR"), dort(r, "FIYAT"), dort(r, "ISK1"), dort(r, "ISK2"), dort(r, "KDV")};
}

SatirTutari tutarOku(const SatirDegerleri &d)
{
    return satirTutari(d.miktar, d.fiyat, d.isk1, d.isk2, d.kdv);
}

SatirTutari tutarOku(const ui::MemTable::Row &r)
{
    return tutarOku(degerOku(r));
}

} // namespace

std::vector<ui::MemTable::Field> stokFisiAlanlari()
{
    using F = ui::FieldType;
    using Fld = ui::MemTable::Field;
    // Builds the reader of one calculated field: it works out the whole line from the row's
    // current quantity, price and rates, then picks the amount the member pointer names. The five
    // amounts therefore come from the same inputs, at the price of a full calculation for each
    // field read.
    auto hesap = [](decimal::Decimal SatirTutari::*uye) {
        return [uye](const ui::MemTable::Row &r) -> QVariant { return (tutarOku(r).*uye).toDouble(); };
    };
    // Among these fields MIKTAR alone has a limit, 9999999. The last five have a calculation in
    // place of a stored value, and stokFisiYaz leaves them out of its INSERT.
    return {
        Fld{QStringLiteral("ID"), F::Int64},
        Fld{QStringLiteral("DNMID"), F::Integer},
        Fld{QStringLiteral("FATID"), F::Int64},
        Fld{QStringLiteral("STOKID"), F::Int64},
        Fld{QStringLiteral("DIGERADI"), F::Text, 30},
        Fld{QStringLiteral("DEPOADI"), F::Text, 20},
        Fld{QStringLiteral("BARKOD"), F::Text, 100},
        Fld{QStringLiteral("STOKKOD"), F::Text, 30},
        Fld{QStringLiteral("FIRMAKOD"), F::Text, 20},
        Fld{QStringLiteral("STOKCINSI"), F::Text, 100},
        Fld{QStringLiteral("GRUP"), F::Text, 30},
        Fld{QStringLiteral("ADETMIKTAR"), F::Float},
        Fld{QStringLiteral("EN"), F::Float},
        Fld{QStringLiteral("BOY"), F::Float},
        Fld{QStringLiteral("MIKTAR"), F::Float, 0, std::nullopt, 9999999.0},
        Fld{QStringLiteral("BIRIM"), F::Text, 10},
        Fld{QStringLiteral("FIYAT"), F::Float},
        Fld{QStringLiteral("ISK1"), F::Float},
        Fld{QStringLiteral("ISK2"), F::Float},
        Fld{QStringLiteral("KDV"), F::Float},
        Fld{QStringLiteral("KDVGRUP"), F::Text, 10},
        Fld{QStringLiteral("GCKOD"), F::Text, 5},
        Fld{QStringLiteral("DOVIZ"), F::Text, 20},
        Fld{QStringLiteral("DOVIZFIYAT"), F::Float},
        Fld{QStringLiteral("EMANETDRM"), F::Text, 6},
        Fld{QStringLiteral("TESLIMTARIHI"), F::Date},
        Fld{QStringLiteral("AMBALAJDURUM"), F::Text, 20},
        Fld{QStringLiteral("BRUTTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&SatirTutari::brut)},
        Fld{QStringLiteral("ISK1TUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&SatirTutari::isk1)},
        Fld{QStringLiteral("ISK2TUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&SatirTutari::isk2)},
        Fld{QStringLiteral("KDVTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&SatirTutari::kdv)},
        Fld{QStringLiteral("NETTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&SatirTutari::net)},
    };
}

// The discounts are applied one after the other, not added up. Example: 10 x 5 gives brut 50; isk1
// of 10 takes 5; isk2 of 20 takes 9 from the remaining 45; the taxable amount is 36; kdv of 18
// adds 6.48; net is 42.48. The two discounts come to 28 percent of brut, not 30.
SatirTutari satirTutari(decimal::Decimal miktar, decimal::Decimal fiyat, decimal::Decimal isk1, decimal::Decimal isk2, decimal::Decimal kdv)
{
    SatirTutari t;
    t.brut = miktar * fiyat;
    t.isk1 = t.brut * isk1 / 100;
    t.isk2 = (t.brut - t.isk1) * isk2 / 100;
    // Tax and net both start from this amount, so the order of the steps matters: both discounts
    // must be known before it is formed.
    const decimal::Decimal matrah = t.brut - t.isk1 - t.isk2;
    t.kdv = matrah * kdv / 100;
    t.net = matrah + t.kdv;
    return t;
}

// Adds the lines unrounded and rounds only the sums. Three lines of 0.0004 give 0.0012 and so
// 0.001, whereas rounding each line first would give 0. An empty list gives zero totals.
FisToplami fisToplami(const std::vector<SatirDegerleri> &satirlar)
{
    decimal::Decimal brut, isk1, isk2, kdv, net;
    for (const SatirDegerleri &d : satirlar) {
        const SatirTutari t = tutarOku(d);
        brut += t.brut;
        isk1 += t.isk1;
        isk2 += t.isk2;
        kdv += t.kdv;
        net += t.net;
    }
    // Ties go to the even digit: 2.0005 becomes 2.000 and 2.0015 becomes 2.002. The four totals
    // are rounded separately, so net can differ in the last digit from the rounded brut less
    // iskonto plus kdv.
    auto uc = [](decimal::Decimal c) { return decimal::roundHalfEven(c, 3); };
    return FisToplami{uc(brut), uc(isk1 + isk2), uc(kdv), uc(net)};
}

// Copies the rows into plain values and leaves the adding to the overload above, the same one the
// stock card uses for its opening slip. The empty result separates a table without lines from one
// whose lines add up to zero.
std::optional<FisToplami> fisToplami(const ui::MemTable &satirlar)
{
    if (satirlar.rowCount() == 0)
        return std::nullopt;
    std::vector<SatirDegerleri> d;
    d.reserve(size_t(satirlar.rowCount()));
    for (int r = 0; r < satirlar.rowCount(); ++r)
        d.push_back(degerOku(ui::MemTable::Row(satirlar, r)));
    return fisToplami(d);
}

// An invalid, NULL or zero STOKID means no item. stokFisiYaz asks this both before it deletes
// stored lines and before it inserts each line, so the two decisions must keep using the same
// test.
bool satirdaStokVar(const ui::MemTable &satirlar, int satir)
{
    const QVariant v = satirlar.value(satir, QStringLiteral("STOKID"));
    return v.isValid() && !v.isNull() && v.toLongLong() != 0;
}

// Starts from the last code of the series and hands over the search for the highest fitting code
// as a callback. The callback replaces the SQL of the shared query dm.QryKodArt and closes it
// after reading; when no row is found it returns an empty code.
QString sonrakiFaturaKodu(core::TfrmDmDac &dm)
{
    const core::KodSerisi *seri = core::TfrmDmDac::seriBul(QStringLiteral("TBLFATURABAS"), QStringLiteral("FATKOD"));
    // The series is fixed in the program, so its absence is a programming error and not something
    // the user can put right.
    if (!seri)
        throw std::logic_error("no document code series");
    return database::SonrakiFaturaKodu(dm.sonKod(*seri), [&dm] {
        core::TfrmDmDac::setGenericSql(dm.QryKodArt, QString::fromLatin1(database::FaturaKodSiraSql));
        dm.QryKodArt.open();
        const QString kod = dm.QryKodArt.next() ? dm.QryKodArt.value(QStringLiteral("KOD")).toString() : QString();
        dm.QryKodArt.close();
        return kod;
    });
}

// The steps depend on each other: the code is needed by the header, the header's ID by the lines.
// The slip `f` is changed on the way, since fatKod and id are filled in for a new slip.
void stokFisiYaz(core::SaveWriter &w, StokFisi &f, const ui::MemTable &satirlar)
{
    const core::Session &s = core::session();
    const QString baslikKolonlari = QStringLiteral(
        "DNMID,FATKOD,TARIH,SAAT,ISLEMTIPI,FIRMAADI,FIRMAADRES,FATURATARIH,FATURASAAT,FATURANO,FATTUTAR,DOVIZ,"
        "ILGILINOT,TIPI,GCKOD");
    // Null when the type is not a known slip type; the header then takes its direction from
    // f.gcKod.
    const ledgers::StokFisTuru *tur = ledgers::stokFisTuru(f.islemTipi);
    core::Params p = {
        {QStringLiteral("DNMID"), s.DonemID},
        {QStringLiteral("TARIH"), core::dateParam(f.tarih)},
        {QStringLiteral("SAAT"), core::timeParam(f.saat)},
        {QStringLiteral("ISLEMTIPI"), f.islemTipi.trimmed()},
        {QStringLiteral("FIRMAADI"), f.firmaAdi.trimmed()},
        {QStringLiteral("FIRMAADRES"), f.firmaAdres.trimmed()},
        {QStringLiteral("FATURATARIH"), core::dateParam(f.tarih)},
        // At midnight the time columns stay empty, but an opening slip keeps its second time as 00:00.
        {QStringLiteral("FATURASAAT"),
         f.islemTipi.trimmed() == ledgers::AcilisFisi && core::timeParam(f.saat).isNull()
             ? db::Value(QTime(0, 0))
             : core::timeParam(f.saat)},
        {QStringLiteral("FATURANO"), f.fisNo.trimmed()},
        {QStringLiteral("FATTUTAR"), para(f.netTutar)},
        {QStringLiteral("DOVIZ"), f.doviz},
        {QStringLiteral("ILGILINOT"), f.ilgiliNot.trimmed()},
        {QStringLiteral("TIPI"), ledgers::StokFisiTipi},
        {QStringLiteral("GCKOD"), tur ? tur->gcKod : f.gcKod.trimmed()},
    };
    // Must be taken before baslikYaz, whose result overwrites f.id. Tested afterwards, a new slip
    // would look like a stored one and go through the replacing of old lines.
    const bool yeni = f.id == 0;
    if (yeni)
        f.fatKod = sonrakiFaturaKodu(w.dm());
    // Added last because a new slip's code has only just been drawn; baslikKolonlari names the
    // column, so a value has to be there for a stored slip too.
    p.push_back({QStringLiteral("FATKOD"), f.fatKod});
    f.id = baslikYaz(w, QStringLiteral("TBLFATURABAS"), f.id, baslikKolonlari, std::move(p));
    w.wroteCard(QStringLiteral("TBLFATURABAS"), f.id);
    // One line with an item is enough to allow the replacement, so the search stops at the first.
    if (!yeni) {
        bool stokluSatir = false;
        for (int r = 0; r < satirlar.rowCount() && !stokluSatir; ++r)
            stokluSatir = satirdaStokVar(satirlar, r);
        if (!stokluSatir)
            return; // nothing on screen to put in their place: the stored lines stay
        // The old lines are deleted and written anew, not matched one by one, so a line's ID does
        // not survive a save.
        w.remove(QStringLiteral("TBLFATURAHAR"), QStringLiteral("delete from TBLFATURAHAR where (FATID=:FID)"),
                 {{QStringLiteral("FID"), f.id}});
    }

    const QString gc = f.gcKod.trimmed();
    // The lines go in from top to bottom, and QryFaturaHar2 reads them back by ID, which is how
    // the order on screen is kept.
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        if (!satirdaStokVar(satirlar, r))
            continue;
        // Direction and currency come from the slip and not from the line's own GCKOD and DOVIZ
        // cells, so all lines written here agree with each other. The calculated amounts are not
        // among the columns.
        w.update(QStringLiteral("TBLFATURAHAR"),
                 QStringLiteral("INSERT INTO TBLFATURAHAR (FATID,STOKID,DEPOADI,ADETMIKTAR,EN,BOY,MIKTAR,BIRIM,FIYAT,"
                                "ISK1,ISK2,KDV,KDVGRUP,GCKOD,DOVIZ) VALUES (:FATID,:STOKID,:DEPOADI,:ADETMIKTAR,:EN,"
                                ":BOY,:MIKTAR,:BIRIM,:FIYAT,:ISK1,:ISK2,:KDV,:KDVGRUP,:GCKOD,:DOVIZ)"),
                 {{QStringLiteral("FATID"), f.id},
                  {QStringLiteral("STOKID"), satirlar.value(r, QStringLiteral("STOKID")).toLongLong()},
                  {QStringLiteral("DEPOADI"), hucreMetni(satirlar, r, "DEPOADI")},
                  {QStringLiteral("ADETMIKTAR"), hucreDortHane(satirlar, r, "ADETMIKTAR")},
                  {QStringLiteral("EN"), hucreDortHane(satirlar, r, "EN")},
                  {QStringLiteral("BOY"), hucreDortHane(satirlar, r, "BOY")},
                  {QStringLiteral("MIKTAR"), hucreDortHane(satirlar, r, "MIKTAR")},
                  {QStringLiteral("BIRIM"), hucreMetni(satirlar, r, "BIRIM")},
                  {QStringLiteral("FIYAT"), hucreDortHane(satirlar, r, "FIYAT", false)},
                  {QStringLiteral("ISK1"), hucreDortHane(satirlar, r, "ISK1", false)},
                  {QStringLiteral("ISK2"), hucreDortHane(satirlar, r, "ISK2", false)},
                  {QStringLiteral("KDV"), hucreDortHane(satirlar, r, "KDV", false)},
                  {QStringLiteral("KDVGRUP"), hucreMetni(satirlar, r, "KDVGRUP")},
                  {QStringLiteral("GCKOD"), gc},
                  {QStringLiteral("DOVIZ"), f.doviz}});
    }
}

// The lines go first because they point to the header through FATID; deleted the other way round,
// they would for a moment belong to no slip. Both statements use the same parameter, the header's
// ID.
void stokFisiSil(core::SaveWriter &w, qint64 id)
{
    const core::Params p = {{QStringLiteral("FID"), id}};
    w.remove(QStringLiteral("TBLFATURAHAR"), QStringLiteral("delete from TBLFATURAHAR where (FATID=:FID)"), p);
    w.remove(QStringLiteral("TBLFATURABAS"), QStringLiteral("delete from TBLFATURABAS where (ID=:FID)"), p);
    w.wroteCard(QStringLiteral("TBLFATURABAS"), id);
}

} // namespace stock
