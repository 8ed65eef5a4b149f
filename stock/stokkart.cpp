/*
 * Saves and deletes a stock card with its two named price rows, and keeps its opening slip in
 * step. stokKartiYaz leads: it writes the card first, because prices and slip need its ID, then
 * both price rows, then the slip if one is asked for. StokKarti is input and result at once: IDs,
 * codes, row stamps and the values last loaded are put back into it, so that the form can save
 * again. Price rows are locked and compared with their stamps before they are changed; a clash or
 * a missing slip ends in an exception, not in a partial result.
 */
#include "stock/stokkart.h"

#include "core/numberseries.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/ledgers/stok.h"
#include "stock/fiyatislem.h"
#include "stock/stokfisi.h"
#include "stock/stoksorgu.h"

#include <stdexcept>

namespace stock {

namespace {

// Used for GRUP and KAYITDURUM, where an empty text is stored as NULL; the card's other texts are
// passed on as they are, empty or not.
db::Value metinYaDaNull(const QString &s)
{
    return s.isEmpty() ? db::Value() : db::Value(s);
}

// Passes the raw integer on with the money scale, without going through a double: at four decimals
// 12.5 travels as 125000. The value must already be in that scale, since nothing is rescaled here.
db::Value para(decimal::Decimal c)
{
    return decimal::Decimal{c.raw(), decimal::Decimal::MoneyScale};
}

// A column name cannot be bound as a parameter, so it is put into the text; the callers below pass
// fixed names. The value searched for is bound.
qint64 say(core::TfrmDmDac &dm, const QString &kolon, const QString &deger)
{
    return dm.kayitSay(QStringLiteral("select Count(*) as KaySay from TBLSTOKKAYIT where %1=:P").arg(kolon),
                       {{QStringLiteral("P"), deger}});
}

// Reads one column of the first row. NULL stands both for no row and for a row whose column is
// NULL, so callers that need the difference cannot use this. Where several rows can match, the SQL
// has to sort them, because only the first counts.
db::Value ilkDeger(core::TfrmDmDac &dm, const QString &sql, const core::Params &p, const QString &kolon)
{
    db::Query q(dm.FDTransSORGU, sql);
    core::TfrmDmDac::setParams(q, p);
    q.open();
    db::Value v;
    if (q.next())
        v = q.value(kolon);
    q.close();
    return v;
}

const core::KodSerisi &seri(const char *kolon)
{
    const core::KodSerisi *s = core::TfrmDmDac::seriBul(QStringLiteral("TBLSTOKKAYIT"), QLatin1String(kolon));
    if (!s)
        throw std::logic_error("no stock code series");
    return *s;
}

// This one list makes the columns and parameters of the INSERT and the SET part of the UPDATE. A
// name added here also needs a value in kartDegerleri, otherwise its parameter has nothing bound
// to it.
const QString KartKolonlari[] = {
    QStringLiteral("STOKKODU"),  QStringLiteral("FIRMAKOD"),     QStringLiteral("STOKCINSI"),
    QStringLiteral("BIRIM"),     QStringLiteral("KOLIICIMIKTAR"), QStringLiteral("GRUP"),
    QStringLiteral("BARKOD"),    QStringLiteral("KDVID"),        QStringLiteral("URETICIFIRMA"),
    QStringLiteral("OZELKOD1"),  QStringLiteral("OZELKOD2"),     QStringLiteral("OZELKOD3"),
    QStringLiteral("KAYITDURUM"),
};

// Takes a copy of the card's values at the moment of the call; a code drawn later is not in it.
// The order is free because values are bound by name, but the names must be those of
// KartKolonlari.
core::Params kartDegerleri(const StokKarti &k)
{
    return {{QStringLiteral("STOKKODU"), k.stokKodu},
            {QStringLiteral("FIRMAKOD"), k.firmaKod},
            {QStringLiteral("STOKCINSI"), k.stokCinsi},
            {QStringLiteral("BIRIM"), k.birim},
            {QStringLiteral("KOLIICIMIKTAR"), para(k.koliIciMiktar)},
            {QStringLiteral("GRUP"), metinYaDaNull(k.grup)},
            {QStringLiteral("BARKOD"), k.barkod},
            {QStringLiteral("KDVID"), k.kdvId},
            {QStringLiteral("URETICIFIRMA"), k.ureticiFirma},
            {QStringLiteral("OZELKOD1"), k.ozelKod1},
            {QStringLiteral("OZELKOD2"), k.ozelKod2},
            {QStringLiteral("OZELKOD3"), k.ozelKod3},
            {QStringLiteral("KAYITDURUM"), metinYaDaNull(k.kayitDurum)}};
}

// Gives "STOKKODU,FIRMAKOD,..."; parametreListesi gives ":STOKKODU,:FIRMAKOD,..." in the same
// order, which the INSERT relies on to pair each column with its value.
QString kolonListesi()
{
    QStringList l;
    for (const QString &k : KartKolonlari)
        l << k;
    return l.join(QLatin1Char(','));
}

QString parametreListesi()
{
    QStringList l;
    for (const QString &k : KartKolonlari)
        l << QLatin1Char(':') + k;
    return l.join(QLatin1Char(','));
}

// Gives "STOKKODU=:STOKKODU,FIRMAKOD=:FIRMAKOD,..." for the UPDATE, with the same parameter names
// as the INSERT, so kartDegerleri serves both.
QString setListesi()
{
    QStringList l;
    for (const QString &k : KartKolonlari)
        l << k + QStringLiteral("=:") + k;
    return l.join(QLatin1Char(','));
}

// True when the row is a price row of that card with that name.
bool satirAdiUyar(core::TfrmDmDac &dm, qint64 fiyatId, qint64 stokId, const QString &ad)
{
    return dm.kayitSay(QStringLiteral("select Count(*) as KAYSAY from TBLSTOKFIYAT where (ID=:ID) and (STOKID=:SID) "
                                      "and (FIYATADI=:FA)"),
                       {{QStringLiteral("ID"), fiyatId}, {QStringLiteral("SID"), stokId}, {QStringLiteral("FA"), ad}}) > 0;
}

// Needs k.id, so the card must have been written before. The new row's ID is returned and its
// stamp goes to `damga`.
qint64 fiyatSatiriEkle(core::SaveWriter &w, const StokKarti &k, const QString &ad, const QString &durum,
                       decimal::Decimal satis, core::RecordStamp &damga)
{
    // The same time goes into SAVEDATE and into the stamp, with no edit date yet. Reading the
    // clock twice would give a stamp that differs from the row, and the next save would take that
    // for another station's change.
    const QDateTime simdi = core::auditTime();
    damga = core::RecordStamp::of(simdi, QVariant());
    return w.insertLarge(
        QStringLiteral("TBLSTOKFIYAT"),
        QStringLiteral("INSERT INTO TBLSTOKFIYAT (FIYATADI,STOKID,ALISFIYAT,SATISFIYAT,DOVIZ,GECERLILIKSURESI,DURUM,"
                       "SAVEUSER,SAVEDATE) VALUES (:FIYATADI,:STOKID,:ALISFIYAT,:SATISFIYAT,:DOVIZ,:GECERLILIKSURESI,"
                       ":DURUM,:SAVEUSER,:SAVEDATE) RETURNING ID"),
        {{QStringLiteral("FIYATADI"), ad},
         {QStringLiteral("STOKID"), k.id},
         {QStringLiteral("ALISFIYAT"), para(k.alisFiyat)},
         {QStringLiteral("SATISFIYAT"), para(satis)},
         {QStringLiteral("DOVIZ"), k.doviz},
         {QStringLiteral("GECERLILIKSURESI"), core::dateParam(k.gecerlilik)},
         {QStringLiteral("DURUM"), durum},
         {QStringLiteral("SAVEUSER"), core::session().KullaniciAdi},
         {QStringLiteral("SAVEDATE"), simdi}});
}

// The price columns an edit sets; name and state stay as stored (the price rows form may have moved the "V" mark).
struct FiyatKolonlari
{
    // With nothing set, bos() is true and there is no column to write.
    bool alis = false, satis = false, doviz = false, gecerlilik = false;
    bool bos() const { return !alis && !satis && !doviz && !gecerlilik; }
};

// Updates those columns of the row locked with its stored stamp; the stamp it then carries comes back.
core::RecordStamp fiyatSatiriGuncelle(core::SaveWriter &w, const StokKarti &k, qint64 id, decimal::Decimal satis,
                                      const FiyatKolonlari &kolonlar, const core::RecordStamp &kayitli)
{
    // Each block adds a column and its parameter together. At least one column must be chosen,
    // because the text continues with ",EDITUSER": an empty list would leave a comma right after
    // SET. The callers see to it, returning early on bos() or passing a set that holds at least
    // the currency.
    QStringList set;
    core::Params p;
    if (kolonlar.alis) {
        set << QStringLiteral("ALISFIYAT=:ALISFIYAT");
        p.emplace_back(QStringLiteral("ALISFIYAT"), para(k.alisFiyat));
    }
    if (kolonlar.satis) {
        set << QStringLiteral("SATISFIYAT=:SATISFIYAT");
        p.emplace_back(QStringLiteral("SATISFIYAT"), para(satis));
    }
    if (kolonlar.doviz) {
        set << QStringLiteral("DOVIZ=:DOVIZ");
        p.emplace_back(QStringLiteral("DOVIZ"), k.doviz);
    }
    if (kolonlar.gecerlilik) {
        set << QStringLiteral("GECERLILIKSURESI=:GECERLILIKSURESI");
        p.emplace_back(QStringLiteral("GECERLILIKSURESI"), core::dateParam(k.gecerlilik));
    }
    // The edit time is derived from the stored stamp and goes both into the row and into the stamp
    // returned, so that the two match at the next save.
    const QDateTime duzenleme = sonrakiDuzenlemeZamani(kayitli);
    p.emplace_back(QStringLiteral("EDITUSER"), core::session().KullaniciAdi);
    p.emplace_back(QStringLiteral("EDITDATE"), duzenleme);
    p.emplace_back(QStringLiteral("FID"), id);
    w.update(QStringLiteral("TBLSTOKFIYAT"),
             QStringLiteral("UPDATE TBLSTOKFIYAT SET %1,EDITUSER=:EDITUSER,EDITDATE=:EDITDATE WHERE ID=:FID")
                 .arg(set.join(QLatin1Char(','))),
             p);
    return core::RecordStamp::of(kayitli.saveDate, duzenleme);
}

// One of the card's two rows: its name, the state of a new row, the sale price on screen and as loaded, the
// row loaded under the name (0: none) and its stamp, which comes back as the row now carries it.
qint64 fiyatSatiriYaz(core::SaveWriter &w, const StokKarti &k, const QString &ad, const QString &durum,
                      decimal::Decimal satis, decimal::Decimal yuklenenSatis, qint64 yuklenenId,
                      core::RecordStamp &damga)
{
    // A new card has no price rows yet, so there is nothing to look for or compare.
    if (!w.editing())
        return fiyatSatiriEkle(w, k, ad, durum, satis, damga);
    const YuklenenFiyatlar &y = k.yuklenen;
    // Without loaded values to compare with, all four columns count as changed. Otherwise only
    // real differences do: if the purchase price went from 10 to 12 and nothing else moved, only
    // ALISFIYAT is written, and it is written in both price rows, as each holds its own copy.
    FiyatKolonlari degisen{true, true, true, true};
    if (y.known)
        degisen = {k.alisFiyat != y.alisFiyat, satis != yuklenenSatis, k.doviz != y.doviz,
                   k.gecerlilik != y.gecerlilik};

    if (y.known && !degisen.doviz && yuklenenId != 0) {
        // The row the user saw: nothing changed on screen leaves it as it is now, whatever another station
        // wrote meanwhile; a change goes in only while the row is as it was loaded.
        if (degisen.bos())
            return yuklenenId;
        // The row is locked before its stamp is compared; compared first, it could still be
        // changed by another station before the update. A stamp that is not known skips the
        // comparison.
        const core::RecordStamp kayitli = fiyatSatiriniKilitle(w.dm(), yuklenenId);
        if (damga.known && !(kayitli == damga))
            throw core::SaveConflict(core::KayitDegistiMesaji);
        damga = fiyatSatiriGuncelle(w, k, yuklenenId, satis, degisen, kayitli);
        return yuklenenId;
    }

    // Reached when the loaded values are unknown, when the currency was changed, or when the form
    // had loaded no row under this name.
    qint64 id = fiyatSatiriBul(w.dm(), k.id, ad, k.doviz);
    if (id != 0) {
        // A row of the name in the currency on screen that the form did not load: added since (refused when the
        // user changed its prices) or, after a change of currency, the row the screen's prices are now meant for.
        if (y.known && !degisen.doviz) {
            // Still not the form's row: a later change of its prices is refused too, until the card is reopened.
            if (degisen.bos())
                return yuklenenId;
            // On this path yuklenenId is 0, because a loaded row in an unchanged currency was
            // dealt with above. The row found is therefore one the user has never seen, and the
            // prices typed must not overwrite it.
            throw core::SaveConflict(core::KayitDegistiMesaji);
        }
        const core::RecordStamp kayitli = fiyatSatiriniKilitle(w.dm(), id);
        // All four columns are written, since the differences in `degisen` were measured against
        // another row's values and say nothing about this one.
        damga = fiyatSatiriGuncelle(w, k, id, satis, FiyatKolonlari{true, true, true, true}, kayitli);
        return id;
    }
    if (yuklenenId != 0 && (y.known || satirAdiUyar(w.dm(), yuklenenId, k.id, ad))) {
        // The currency was changed on screen and that currency has no row of the name: the loaded row moves.
        const core::RecordStamp kayitli = fiyatSatiriniKilitle(w.dm(), yuklenenId);
        // The loaded row is about to change currency, so it too must still be as the form saw it.
        // Without loaded values the check of name and card in satirAdiUyar has to do.
        if (y.known && damga.known && !(kayitli == damga))
            throw core::SaveConflict(core::KayitDegistiMesaji);
        // Here `degisen` is never empty: it holds the currency change or, without loaded values,
        // all four columns.
        damga = fiyatSatiriGuncelle(w, k, yuklenenId, satis, degisen, kayitli);
        return yuklenenId;
    }
    // No row of the name exists in this currency and none was loaded that could be moved, so a new
    // one is made with the state passed in.
    return fiyatSatiriEkle(w, k, ad, durum, satis, damga);
}

// Serves both the INSERT of a new opening line and the UPDATE of a stored one, which name the same
// nine parameters. The direction is always "G", as opening stock comes in.
core::Params satirDegerleri(const StokKarti &k, qint64 fatId)
{
    // A warehouse name that is empty or only blanks falls back to the session's default.
    const QString depo = k.depoAdi.trimmed().isEmpty() ? core::session().VarsayilanDepoAdi : k.depoAdi.trimmed();
    return {{QStringLiteral("FATID"), fatId},
            {QStringLiteral("STOKID"), k.id},
            {QStringLiteral("DEPOADI"), depo},
            {QStringLiteral("MIKTAR"), para(k.acilisMiktar)},
            {QStringLiteral("FIYAT"), para(k.alisFiyat)},
            {QStringLiteral("KDV"), k.kdvOran},
            {QStringLiteral("KDVGRUP"), k.kdvGrup},
            {QStringLiteral("GCKOD"), QStringLiteral("G")},
            {QStringLiteral("DOVIZ"), k.doviz}};
}

// The card's opening line as the slip's total counts it.
SatirDegerleri satirDegeri(const StokKarti &k)
{
    // Both discounts are zero, in line with the INSERT of the opening line, which names no
    // discount columns.
    return {k.acilisMiktar, k.alisFiyat, {}, {}, decimal::Decimal::fromDouble(k.kdvOran, decimal::Rounding::HalfEven)};
}

// A NULL column counts as zero, so a line stored without discounts adds up like one with discounts
// of 0.
decimal::Decimal dort(const db::Value &v)
{
    return v.isNull() ? decimal::Decimal() : decimal::Decimal::fromDouble(v.toDouble(), decimal::Rounding::HalfEven);
}

// Writes a slip holding just this item. Its code comes from the series that stokFisiYaz uses as
// well, so opening slips made from the card and from the slip form share one numbering.
void yeniAcilisFisi(core::SaveWriter &w, StokKarti &k)
{
    const core::Session &s = core::session();
    // One reading of the clock fills the slip date, the invoice date and the save stamp, so they
    // cannot fall on different days around midnight.
    const QDateTime simdi = core::auditTime();
    // Calculated by the slip's own formula: 10 pieces at 2.50 with 20 percent tax give 25 + 5 =
    // 30.
    const decimal::Decimal tutar = fisToplami({satirDegeri(k)}).net;
    k.acilisFisId = w.insertLarge(
        QStringLiteral("TBLFATURABAS"),
        QStringLiteral("INSERT INTO TBLFATURABAS (DNMID,FATKOD,TARIH,SAAT,ISLEMTIPI,FIRMAADI,FATURATARIH,FATURASAAT,"
                       "FATTUTAR,DOVIZ,TIPI,GCKOD,SAVEUSER,SAVEDATE) VALUES (:DNMID,:FATKOD,:TARIH,:SAAT,:ISLEMTIPI,"
                       ":FIRMAADI,:FATURATARIH,:FATURASAAT,:FATTUTAR,:DOVIZ,:TIPI,:GCKOD,:SAVEUSER,:SAVEDATE) "
                       "RETURNING ID"),
        {{QStringLiteral("DNMID"), s.DonemID},
         {QStringLiteral("FATKOD"), sonrakiFaturaKodu(w.dm())},
         {QStringLiteral("TARIH"), simdi.date()},
         {QStringLiteral("SAAT"), simdi.time()},
         {QStringLiteral("ISLEMTIPI"), ledgers::AcilisFisi},
         {QStringLiteral("FIRMAADI"), ledgers::AcilisFisiAdi},
         {QStringLiteral("FATURATARIH"), simdi.date()},
         {QStringLiteral("FATURASAAT"), simdi.time()},
         {QStringLiteral("FATTUTAR"), para(tutar)},
         {QStringLiteral("DOVIZ"), k.doviz},
         {QStringLiteral("TIPI"), ledgers::StokFisiTipi},
         {QStringLiteral("GCKOD"), QStringLiteral("G")},
         {QStringLiteral("SAVEUSER"), s.KullaniciAdi},
         {QStringLiteral("SAVEDATE"), simdi}});
    // Comes after the header because FATID is the ID that insert has just returned.
    w.update(QStringLiteral("TBLFATURAHAR"),
             QStringLiteral("INSERT INTO TBLFATURAHAR (FATID,STOKID,DEPOADI,MIKTAR,FIYAT,KDV,KDVGRUP,GCKOD,DOVIZ) "
                            "VALUES (:FATID,:STOKID,:DEPOADI,:MIKTAR,:FIYAT,:KDV,:KDVGRUP,:GCKOD,:DOVIZ)"),
             satirDegerleri(k, k.acilisFisId));
}

// The slip may carry other items: only this item's line changes; the header's total and currency follow its
// lines, its code, date and name stay. The header is locked first, so that no other station's rewrite of one
// of its lines can come between the lines read here and the total written.
void acilisFisiniGuncelle(core::SaveWriter &w, StokKarti &k)
{
    const core::Session &s = core::session();
    {
        // The lock lasts until the transaction ends; closing the query does not release it. No row
        // means that the slip has been deleted since it was looked up.
        db::Query kilit(w.dm().FDTransSORGU, QStringLiteral("select ID from TBLFATURABAS where ID=:FID with lock"));
        kilit.setParam(QStringLiteral("FID"), k.acilisFisId);
        kilit.open();
        const bool var = kilit.next();
        kilit.close();
        if (!var)
            throw core::RecordNotFound("opening slip gone");
    }
    // The line is found by slip and item, not by its own ID. stokKartiYaz comes here only when it
    // has found exactly one opening line for the card.
    w.update(QStringLiteral("TBLFATURAHAR"),
             QStringLiteral("UPDATE TBLFATURAHAR SET DEPOADI=:DEPOADI,MIKTAR=:MIKTAR,FIYAT=:FIYAT,KDV=:KDV,"
                            "KDVGRUP=:KDVGRUP,GCKOD=:GCKOD,DOVIZ=:DOVIZ WHERE (FATID=:FATID) and (STOKID=:STOKID)"),
             satirDegerleri(k, k.acilisFisId));

    // The lines are read after the update and in the same transaction, so the new values are
    // included. If this item now makes 30 and another line of the slip 50, FATTUTAR becomes 80.
    std::vector<SatirDegerleri> satirlar;
    QString baskaDoviz;
    {
        // The columns are read by position below, so the order of this select and that of
        // SatirDegerleri must stay in step.
        db::Query q(w.dm().FDTransSORGU,
                    QStringLiteral("select MIKTAR, FIYAT, ISK1, ISK2, KDV, DOVIZ from TBLFATURAHAR where FATID=:FID "
                                   "Order By ID"));
        q.setParam(QStringLiteral("FID"), k.acilisFisId);
        q.open();
        while (q.next()) {
            satirlar.push_back({dort(q.value(0)), dort(q.value(1)), dort(q.value(2)), dort(q.value(3)), dort(q.value(4))});
            // A line with no currency is not held against the slip; only a different, non-empty
            // one is. By then this item's line has already been updated, so the exception that
            // follows counts on the caller giving up the transaction.
            const QString dv = q.value(5).isNull() ? QString() : q.value(5).toString().trimmed();
            if (!dv.isEmpty() && dv != k.doviz)
                baskaDoviz = dv;
        }
        q.close();
    }
    // One slip, one currency: a total over lines of two currencies would be no amount at all.
    if (!baskaDoviz.isEmpty())
        throw core::SaveConflict(AcilisFisiDovizMesaji.arg(baskaDoviz, k.doviz));
    const qint64 n = w.update(
        QStringLiteral("TBLFATURABAS"),
        QStringLiteral("UPDATE TBLFATURABAS SET FATTUTAR=:FATTUTAR,DOVIZ=:DOVIZ,EDITUSER=:EDITUSER,EDITDATE=:EDITDATE "
                       "WHERE ID=:FID"),
        {{QStringLiteral("FATTUTAR"), para(fisToplami(satirlar).net)},
         {QStringLiteral("DOVIZ"), k.doviz},
         {QStringLiteral("FID"), k.acilisFisId},
         {QStringLiteral("EDITUSER"), s.KullaniciAdi},
         {QStringLiteral("EDITDATE"), core::auditTime()}});
    // No row updated means there is no header to carry the total, so the save must not pass as
    // done.
    if (n == 0)
        throw core::RecordNotFound("opening slip gone");
}

} // namespace

qint64 firmaKodSayisi(core::TfrmDmDac &dm, const QString &kod) { return say(dm, QStringLiteral("FIRMAKOD"), kod); }
qint64 stokAdSayisi(core::TfrmDmDac &dm, const QString &ad) { return say(dm, QStringLiteral("STOKCINSI"), ad); }
qint64 barkodSayisi(core::TfrmDmDac &dm, const QString &barkod) { return say(dm, QStringLiteral("BARKOD"), barkod); }

// Returns the lowest ID when several cards share the value, and 0 when there is none.
qint64 ilkKartId(core::TfrmDmDac &dm, const QString &kolon, const QString &deger)
{
    // The column name becomes part of the SQL text, so anything outside this list is refused
    // before a statement is built.
    static const QStringList izinli = {QStringLiteral("FIRMAKOD"), QStringLiteral("STOKCINSI"), QStringLiteral("BARKOD")};
    if (!izinli.contains(kolon))
        throw std::invalid_argument("not a unique column of the card");
    const db::Value v = ilkDeger(dm, QStringLiteral("select * from TBLSTOKKAYIT where %1=:P Order By ID").arg(kolon),
                                 {{QStringLiteral("P"), deger}}, QStringLiteral("ID"));
    return v.isNull() ? 0 : v.toInt64();
}

// Counts the lines of all documents in TBLFATURAHAR, the card's own opening line included.
qint64 stokHareketSayisi(core::TfrmDmDac &dm, qint64 stokId)
{
    return dm.kayitKontrol(QStringLiteral("select count(*) as KAYKONT from TBLFATURAHAR where STOKID=:STID"),
                           {{QStringLiteral("STID"), stokId}});
}

qint64 resimliKartSayisi(core::TfrmDmDac &dm)
{
    return ilkDeger(dm, QStringLiteral("select Count(s.RESIM) as KAYITRESIM from TBLSTOKKAYIT s where s.RESIM is not null"),
                    {}, QStringLiteral("KAYITRESIM"))
        .toInt64();
}

QString sonrakiStokKodu(core::TfrmDmDac &dm) { return dm.sonrakiKod(seri("STOKKODU")); }

// Tries three sources in turn. The ordinary next code is taken if it fits the column length;
// otherwise the series goes on from the newest card whose code starts with SKF and has 15
// characters; if even that result is too long, the series starts again from an empty last code.
QString sonrakiFirmaKodu(core::TfrmDmDac &dm)
{
    const QString kod = dm.sonrakiKod(seri("FIRMAKOD"));
    if (kod.size() <= FirmaKodUzunlugu)
        return kod;
    const QString son = ilkDeger(dm,
                                 QStringLiteral("select first 1 FIRMAKOD from TBLSTOKKAYIT where (FIRMAKOD starting with "
                                                "'SKF') and (CHAR_LENGTH(FIRMAKOD) = 15) Order By ID Desc"),
                                 {}, QStringLiteral("FIRMAKOD"))
                            .toString()
                            .trimmed();
    const QString plain = core::StokFirmaKodUret(son);
    return plain.size() <= FirmaKodUzunlugu ? plain : core::StokFirmaKodUret(QString());
}

// Name and currency must both match. If there are several such rows the oldest one is used, so
// repeated saves reach the same row; 0 means none.
qint64 fiyatSatiriBul(core::TfrmDmDac &dm, qint64 stokId, const QString &fiyatAdi, const QString &doviz)
{
    const db::Value v =
        ilkDeger(dm,
                 QStringLiteral("select ID from TBLSTOKFIYAT where (STOKID=:SID) and (FIYATADI=:FA) and (DOVIZ=:DV) "
                                "Order By ID"),
                 {{QStringLiteral("SID"), stokId}, {QStringLiteral("FA"), fiyatAdi}, {QStringLiteral("DV"), doviz}},
                 QStringLiteral("ID"));
    return v.isNull() ? 0 : v.toInt64();
}

// Only the first row's values are taken, while satirSayisi reports how many there are. The caller
// has to look at the count before relying on the rest, which keeps its defaults when no row was
// found.
AcilisFisi acilisFisiBul(core::TfrmDmDac &dm, qint64 stokId)
{
    const db::RowSet rows = sorguOku(dm, Sorgu::QryStokAcilisFisBul, {{QStringLiteral("SID"), stokId}});
    AcilisFisi f;
    f.satirSayisi = rows.rowCount();
    if (f.satirSayisi > 0) {
        f.fatId = rows.value(0, QStringLiteral("FATID")).toInt64();
        f.miktar = decimal::Decimal::fromDouble(rows.value(0, QStringLiteral("MIKTAR")).toDouble());
        f.depoAdi = rows.value(0, QStringLiteral("DEPOADI")).toString().trimmed();
        f.tarih = rows.value(0, QStringLiteral("TARIH")).toDate();
    }
    return f;
}

// Whether the card is new is decided by w.editing(), not by k.id. The card must be written before
// the prices and the slip, as both store its ID.
void stokKartiYaz(core::SaveWriter &w, StokKarti &k)
{
    const core::Session &s = core::session();
    core::Params p = kartDegerleri(k);
    if (!w.editing()) {
        // A new card always gets the next STOKKODU, whatever the form showed, while a FIRMAKOD
        // that was typed in is kept and drawn only if empty.
        k.stokKodu = sonrakiStokKodu(w.dm());
        if (k.firmaKod.isEmpty())
            k.firmaKod = sonrakiFirmaKodu(w.dm());
        // Built again because the list made at the top still holds the codes from before they were
        // drawn.
        p = kartDegerleri(k);
        p.emplace_back(QStringLiteral("SAVEUSER"), s.KullaniciAdi);
        p.emplace_back(QStringLiteral("SAVEDATE"), core::auditTime());
        p.emplace_back(QStringLiteral("RESIM"), k.resim.isEmpty() ? db::Value() : db::Value(k.resim));
        k.id = w.insertLarge(QStringLiteral("TBLSTOKKAYIT"),
                             QStringLiteral("INSERT INTO TBLSTOKKAYIT (%1,SAVEUSER,SAVEDATE,RESIM) VALUES "
                                            "(%2,:SAVEUSER,:SAVEDATE,:RESIM) RETURNING ID")
                                 .arg(kolonListesi(), parametreListesi()),
                             p);
    } else {
        p.emplace_back(QStringLiteral("EDITUSER"), s.KullaniciAdi);
        p.emplace_back(QStringLiteral("EDITDATE"), core::auditTime());
        // An empty picture is stored as NULL, so an edit without one clears the stored picture.
        // resimliKartSayisi depends on this, as it counts the rows whose RESIM is not NULL.
        p.emplace_back(QStringLiteral("RESIM"), k.resim.isEmpty() ? db::Value() : db::Value(k.resim));
        p.emplace_back(QStringLiteral("STID"), k.id);
        w.updateRecord(core::CardRef{QStringLiteral("TBLSTOKKAYIT"), k.id},
                       QStringLiteral("UPDATE TBLSTOKKAYIT SET %1,EDITUSER=:EDITUSER,EDITDATE=:EDITDATE,RESIM=:RESIM "
                                      "WHERE ID=:STID")
                           .arg(setListesi()),
                       p);
    }
    // `y` refers to k.yuklenen itself, not to a copy. Both price rows have to be compared with the
    // values as loaded, so these may be replaced only after the second call; done in between, the
    // second row would see no change and stay unwritten.
    const YuklenenFiyatlar &y = k.yuklenen;
    k.toptanFiyatId = fiyatSatiriYaz(w, k, FiyatToptan, DurumGecerli, k.satisFiyat, y.satisFiyat, k.toptanFiyatId,
                                     k.yuklenen.toptan);
    k.perakendeFiyatId = fiyatSatiriYaz(w, k, FiyatPerakendeAdi, DurumDiger, k.perakendeFiyat, y.perakendeFiyat,
                                        k.perakendeFiyatId, k.yuklenen.perakende);
    // What the card holds from now on, for the form's next save.
    k.yuklenen.known = true;
    k.yuklenen.alisFiyat = k.alisFiyat;
    k.yuklenen.satisFiyat = k.satisFiyat;
    k.yuklenen.perakendeFiyat = k.perakendeFiyat;
    k.yuklenen.doviz = k.doviz;
    k.yuklenen.gecerlilik = k.gecerlilik;

    // An opening quantity of zero writes nothing: no slip is made, and one already stored keeps
    // its line.
    if (!k.acilisFisi || k.acilisMiktar.raw() == 0)
        return;
    if (!w.editing()) {
        yeniAcilisFisi(w, k);
        return;
    }
    // With no opening line a slip is made, and with one that line is updated. With two or more
    // nothing is written, because the card holds a single quantity and cannot tell which line it
    // belongs to.
    const AcilisFisi f = acilisFisiBul(w.dm(), k.id);
    if (f.satirSayisi == 0) {
        yeniAcilisFisi(w, k);
    } else if (f.satirSayisi == 1) {
        k.acilisFisId = f.fatId;
        acilisFisiniGuncelle(w, k);
    }
}

// The price rows go first because they refer to the card by STOKID. Document lines of the item are
// not touched here; stokHareketSayisi tells whether there are any.
void stokKartiSil(core::SaveWriter &w, qint64 stokId)
{
    w.remove(QStringLiteral("TBLSTOKFIYAT"), QStringLiteral("delete from TBLSTOKFIYAT where (STOKID=:SID)"),
             {{QStringLiteral("SID"), stokId}});
    w.remove(core::CardRef{QStringLiteral("TBLSTOKKAYIT"), stokId},
             QStringLiteral("delete from TBLSTOKKAYIT where (ID=:SID)"), {{QStringLiteral("SID"), stokId}});
}

} // namespace stock
