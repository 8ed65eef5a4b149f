/*
 * Writes, reads back and deletes rows of TBLCARIHAR and works out whether an amount takes an
 * account over its balance limit. A manual row passes through elleSatir, which turns its kind into
 * side, direction letter and name, and then cariHareketiYaz inserts it or updates it by ID. For
 * cash and bank rows cariKaydi only describes the write; the save code runs it later. The limit
 * check goes from the kind to the card's limits to the balance without the replaced row, and hands
 * back a text rather than refusing the save.
 */
#include "accounts/cariislem.h"

#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"

#include <stdexcept>

namespace accounts {

namespace {

const QString Tablo = QStringLiteral("TBLCARIHAR");

// The user and time parameters carry the same names here and in UpdateSql, so cariHareketiYaz can
// fill both from one list. Here they land in SAVEUSER and SAVEDATE, in the update in EDITUSER and
// EDITDATE. The returned ID becomes the row's id.
const QString InsertSql = QStringLiteral(
    "INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,BORC,ALACAK,DOVIZ,GCKOD,EVRAKNO,ISLEMADI,ACIKLAMA,"
    "ILGILINOT,VADESI,VADEDRM,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:CARIID,:DNMID,:HRKKOD,:TARIH,:SAAT,:BORC,"
    ":ALACAK,:DOVIZ,:GCKOD,:EVRAKNO,:ISLEMADI,:ACIKLAMA,:ILGILINOT,:VADESI,:VADEDRM,:ISLEMTIPI,:KULLANICI,"
    ":ZAMAN) RETURNING ID");
const QString UpdateSql = QStringLiteral(
    "UPDATE TBLCARIHAR SET CARIID=:CARIID,DNMID=:DNMID,HRKKOD=:HRKKOD,TARIH=:TARIH,SAAT=:SAAT,BORC=:BORC,"
    "ALACAK=:ALACAK,DOVIZ=:DOVIZ,GCKOD=:GCKOD,EVRAKNO=:EVRAKNO,ISLEMADI=:ISLEMADI,ACIKLAMA=:ACIKLAMA,"
    "ILGILINOT=:ILGILINOT,VADESI=:VADESI,VADEDRM=:VADEDRM,ISLEMTIPI=:ISLEMTIPI,EDITUSER=:KULLANICI,"
    "EDITDATE=:ZAMAN WHERE ID=:CHID");
// DNMID and VADEDRM are not read back, because a save takes the first from the session and works
// the second out again from the due date.
const QString OkuSql = QStringLiteral(
    "select ID, CARIID, HRKKOD, TARIH, SAAT, BORC, ALACAK, DOVIZ, GCKOD, EVRAKNO, ISLEMADI, ACIKLAMA, ILGILINOT, "
    "VADESI, ISLEMTIPI, SAVEDATE, EDITDATE from TBLCARIHAR where ID=:CHID");

// Unlike InsertSql this one fills the link columns MODULID and MODULADI, by which the posting is
// found again, and it has no due date.
const QString KayitInsertSql = QStringLiteral(
    "INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,EVRAKNO,ISLEMADI,BORC,ALACAK,DOVIZ,"
    "GCKOD,ACIKLAMA,ILGILINOT,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:CARIID,:DNMID,:HRKKOD,:TARIH,:SAAT,:MODULID,"
    ":MODULADI,:EVRAKNO,:ISLEMADI,:BORC,:ALACAK,:DOVIZ,:GCKOD,:ACIKLAMA,:ILGILINOT,:ISLEMTIPI,:KULLANICI,:ZAMAN) "
    "RETURNING ID");
// The posting keeps its code; the editing user and time go into SAVEUSER/SAVEDATE, as the ledger has it.
const QString KayitUpdateSql = QStringLiteral(
    "UPDATE TBLCARIHAR SET CARIID=:CARIID,DNMID=:DNMID,TARIH=:TARIH,SAAT=:SAAT,MODULID=:MODULID,"
    "MODULADI=:MODULADI,EVRAKNO=:EVRAKNO,ISLEMADI=:ISLEMADI,BORC=:BORC,ALACAK=:ALACAK,DOVIZ=:DOVIZ,GCKOD=:GCKOD,"
    "ACIKLAMA=:ACIKLAMA,ILGILINOT=:ILGILINOT,ISLEMTIPI=:ISLEMTIPI,SAVEUSER=:KULLANICI,SAVEDATE=:ZAMAN "
    "WHERE (MODULID=:MDLID) and (MODULADI=:MDLAD)");

// True for a kind whose side the user chooses. A kind that was not found (null) counts as false,
// so callers can pass the result of hareketTuru straight in.
bool acilisTuru(const HareketTuru *t) { return t && t->taraf == Taraf::Secimli; }

} // namespace

// Looks the trimmed code up in a fixed table. The match is case-sensitive, so "ca" finds nothing.
// The pointer refers to a static array and stays valid until the program ends; callers must not
// delete it.
const ElleTur *elleTur(const QString &kod)
{
    static const std::array<ElleTur, 3> turler = {{
        {QStringLiteral("CA"), QStringLiteral("CARİ AÇILIŞ KARTI"), QStringLiteral("Cari Açılış Tutarı"),
         QStringLiteral("Cari Açılış"), 350, 560},
        {QStringLiteral("BD"), QStringLiteral("BORÇ DEKONTU"), QStringLiteral("Borç Tutarı"), QStringLiteral("Cari Borç"),
         410, 560, true},
        {QStringLiteral("AD"), QStringLiteral("ALACAK DEKONTU"), QStringLiteral("Alacak Tutarı"),
         QStringLiteral("Cari Alacak"), 410, 560},
    }};
    const QString k = kod.trimmed();
    for (const ElleTur &t : turler)
        if (t.kod == k)
            return &t;
    return nullptr;
}

// Derives what a manual row stores from its kind. With CA and toplamBorc true the result is the
// debit side, letter "C" and "Toplam Çıkış"; with false it is the credit side, "G" and "Toplam
// Giriş". Both ignore the typed name and the due date.
ElleSatir elleSatir(const QString &kod, bool toplamBorc, const QString &secilenIslemAdi, const QDate &vade)
{
    ElleSatir s;
    const QString k = kod.trimmed();
    const HareketTuru *t = hareketTuru(k);
    if (acilisTuru(t)) {
        s.taraf = toplamBorc ? Taraf::Borc : Taraf::Alacak;
        s.gcKod = toplamBorc ? QStringLiteral("C") : QStringLiteral("G");
        s.islemAdi = toplamBorc ? QStringLiteral("Toplam Çıkış") : QStringLiteral("Toplam Giriş");
        return s;
    }
    // A fixed kind brings its own side, and toplamBorc has no effect. An unknown kind falls back
    // to the debit side with an empty direction letter.
    s.taraf = t ? t->taraf : Taraf::Borc;
    s.gcKod = t ? gcKodu(*t, s.taraf) : QString();
    s.islemAdi = secilenIslemAdi.trimmed();
    // The state follows from the date alone: a valid due date gives VadeDevam, none gives an empty
    // text, which the save stores as NULL.
    s.vadeDurumu = vade.isValid() ? VadeDevam : QString();
    return s;
}

// The comparison is strict, so a note due today still passes and one due yesterday does not. A
// missing date is never past.
bool vadeGecmis(const QDate &vade, const QDate &bugun) { return vade.isValid() && vade < bugun; }

BakiyeLimitleri cariLimitleri(core::TfrmDmDac &dm, qint64 cariId)
{
    // The named query has to be registered before dm.query can find it.
    sorgulariKaydet();
    db::Query &q = dm.query(Sorgu::QryCariKayitBul);
    // The query object belongs to the data module and is reused, so it is closed before the new
    // parameter is set and again once the row is read.
    q.close();
    q.setParam(QStringLiteral("CID"), cariId);
    q.open();
    BakiyeLimitleri l;
    if (q.next()) {
        l.tl = para(q.value(QStringLiteral("BAKIYELIMITTL")).toDouble());
        l.dolar = para(q.value(QStringLiteral("BAKIYELIMITDOLAR")).toDouble());
        l.euro = para(q.value(QStringLiteral("BAKIYELIMITEURO")).toDouble());
    }
    q.close();
    return l;
}

// Equality is still within the limit: with a limit of 1000 and a balance of 800, an amount of 200
// gives no warning and 201 does. Once one limit is set, the other currencies are checked too, even
// at 0: with only a TL limit, a dollar amount of 50 on an empty balance warns.
std::optional<QString> limitUyarisi(const BakiyeLimitleri &limit, int dovizIndex, decimal::Decimal bakiye,
                                    decimal::Decimal tutar)
{
    if (limit.hicbiri())
        return std::nullopt;
    // An index below 0 means TL on both sides: doviz() falls through to tl for it, and the text is
    // given index 0.
    if (limit.doviz(dovizIndex) < bakiye + tutar)
        return QStringLiteral("!!! DİKKAT !!! Cari İçin Belirlenen %1 Bakiye Limiti Aşılmıştır.")
            .arg(dovizKodu(dovizIndex < 0 ? 0 : dovizIndex));
    return std::nullopt;
}

// Takes the stored row's own effect back out of the balance. With a balance of 500, a stored debit
// of 200 leaves 500 - 200 + 0 = 300, and a stored credit of 200 leaves 500 - 0 + 200 = 700.
decimal::Decimal bakiyeSatirHaric(core::TfrmDmDac &dm, qint64 cariId, const QString &doviz, qint64 haricId)
{
    decimal::Decimal b = cariBakiye(dm, cariId, doviz);
    if (haricId == 0)
        return b;
    db::Query q(dm.FDTransSORGU,
                QStringLiteral("select CARIID, DOVIZ, BORC, ALACAK from TBLCARIHAR where ID=:CHID"));
    q.setParam(QStringLiteral("CHID"), haricId);
    q.open();
    // The row is taken out only if it is stored under this same account and currency. When an edit
    // moves a row to another account or currency, the old row was never part of this balance and
    // must not be subtracted. A row that is gone changes nothing either.
    if (q.next() && q.value(0).toInt64() == cariId && q.value(1).toString().trimmed() == doviz.trimmed())
        b = b - para(q.value(2).toDouble()) + para(q.value(3).toDouble());
    q.close();
    return b;
}

// Changes `h` as it goes: the code is set before the write and the id after the insert. Callers
// that go on using `h` therefore hold the stored row's identity.
void cariHareketiYaz(core::SaveWriter &w, CariHareketi &h)
{
    const core::Session &s = core::session();
    // elleSatir already ignores the date for an opening row, but VADESI is bound separately below,
    // so the date has to be dropped here as well.
    const QDate vade = acilisTuru(hareketTuru(h.kod)) ? QDate() : h.vade;
    const ElleSatir satir = elleSatir(h.kod, h.toplamBorc, h.islemAdi, vade);
    const double tutar = h.tutar.toDouble();
    // Remembered now, because h.id stops being 0 after the insert.
    const bool yeni = h.id == 0;
    if (yeni)
        h.hrkKod = w.nextCode(Tablo);
    // The amount goes to one side and the other is bound as NULL. That matters on an update: when
    // an opening row changes from debit to credit, the old BORC value is cleared instead of
    // standing beside the new ALACAK.
    core::Params p = {
        {QStringLiteral("CARIID"), h.cariId},
        {QStringLiteral("DNMID"), s.DonemID},
        {QStringLiteral("HRKKOD"), h.hrkKod.trimmed()},
        {QStringLiteral("TARIH"), core::dateParam(h.tarih)},
        {QStringLiteral("SAAT"), core::timeParam(h.saat)},
        {QStringLiteral("BORC"), satir.taraf == Taraf::Borc ? db::Value(tutar) : db::Value()},
        {QStringLiteral("ALACAK"), satir.taraf == Taraf::Alacak ? db::Value(tutar) : db::Value()},
        {QStringLiteral("DOVIZ"), h.doviz},
        {QStringLiteral("GCKOD"), satir.gcKod},
        {QStringLiteral("EVRAKNO"), h.evrakNo.trimmed()},
        {QStringLiteral("ISLEMADI"), satir.islemAdi},
        {QStringLiteral("ACIKLAMA"), h.aciklama.trimmed()},
        {QStringLiteral("ILGILINOT"), h.ilgiliNot.trimmed()},
        {QStringLiteral("VADESI"), core::dateParam(vade)},
        {QStringLiteral("VADEDRM"), satir.vadeDurumu.isEmpty() ? db::Value() : db::Value(satir.vadeDurumu)},
        {QStringLiteral("ISLEMTIPI"), h.kod.trimmed()},
        {QStringLiteral("KULLANICI"), s.KullaniciAdi},
        {QStringLiteral("ZAMAN"), core::auditTime()},
    };
    if (yeni) {
        h.id = w.insertLarge(Tablo, InsertSql, p);
    } else {
        // Only the update has a :CHID parameter, so it is added on this branch alone.
        p.emplace_back(QStringLiteral("CHID"), h.id);
        w.updateRow(Tablo, h.id, UpdateSql, p);
    }
}

void cariHareketiSil(core::SaveWriter &w, qint64 id)
{
    w.removeRow(Tablo, id, QStringLiteral("delete from TBLCARIHAR where (ID=:CHARID)"), {{QStringLiteral("CHARID"), id}});
}

std::optional<CariHareketi> cariHareketiOku(core::TfrmDmDac &dm, qint64 id)
{
    db::Query q(dm.FDTransSORGU, OkuSql);
    q.setParam(QStringLiteral("CHID"), id);
    // The rows are copied out in one go, which lets the query be closed before the values are
    // read.
    const db::RowSet rows = q.openAll();
    q.close();
    if (rows.isEmpty())
        return std::nullopt;
    auto v = [&rows](const char *kolon) { return rows.value(0, QString::fromLatin1(kolon)); };
    CariHareketi h;
    h.id = id;
    h.kod = v("ISLEMTIPI").toString().trimmed();
    h.cariId = v("CARIID").toInt64();
    h.hrkKod = v("HRKKOD").toString().trimmed();
    h.tarih = v("TARIH").toDate();
    h.saat = v("SAAT").toTime();
    // The side is found from the amounts: a debit that is neither NULL nor 0 wins, otherwise the
    // credit is taken. A debit of 0 with a credit of 75 gives 75.
    const bool borc = !v("BORC").isNull() && v("BORC").toDouble() != 0;
    h.tutar = para(borc ? v("BORC").toDouble() : v("ALACAK").toDouble());
    h.doviz = v("DOVIZ").toString().trimmed();
    // Reverses the letters elleSatir writes for an opening row. Anything but "G", an empty value
    // included, reads as debit. For BD and AD the flag is not used when the row is saved again.
    h.toplamBorc = v("GCKOD").toString().trimmed() != QLatin1String("G");
    h.islemAdi = v("ISLEMADI").toString().trimmed();
    h.evrakNo = v("EVRAKNO").toString().trimmed();
    h.aciklama = v("ACIKLAMA").toString().trimmed();
    h.ilgiliNot = v("ILGILINOT").toString().trimmed();
    h.vade = v("VADESI").toDate();
    h.damga = core::RecordStamp::of(rows, 0);
    return h;
}

// Builds the description of the write without touching the database, so the session's user and the
// audit time are those of this call and not of the later write.
core::PostingWrite cariKaydi(const CariKaydi &k)
{
    const HareketTuru *t = hareketTuru(k.tur);
    // A kind with a chosen side would match neither comparison below and leave both BORC and
    // ALACAK NULL, so it stops here.
    if (!t || t->taraf == Taraf::Secimli)
        throw std::logic_error("an account posting of a kind without a fixed side");
    const core::Session &s = core::session();
    const double tutar = k.tutar.toDouble();
    core::PostingWrite pw;
    pw.table = Tablo;
    pw.moduleId = k.modulId;
    pw.moduleName = k.modulAdi;
    pw.updateSql = KayitUpdateSql;
    // HRKKOD is missing on purpose, since the update keeps the stored code. The WHERE parameters
    // MDLID and MDLAD are not bound here either; the link travels in moduleId and moduleName.
    pw.updateParams = {
        {QStringLiteral("CARIID"), k.cariId},
        {QStringLiteral("DNMID"), s.DonemID},
        {QStringLiteral("TARIH"), core::dateParam(k.tarih)},
        {QStringLiteral("SAAT"), core::timeParam(k.saat)},
        {QStringLiteral("MODULID"), k.modulId},
        {QStringLiteral("MODULADI"), k.modulAdi},
        {QStringLiteral("EVRAKNO"), k.evrakNo.trimmed()},
        {QStringLiteral("ISLEMADI"), k.islemAdi.trimmed()},
        {QStringLiteral("BORC"), t->taraf == Taraf::Borc ? db::Value(tutar) : db::Value()},
        {QStringLiteral("ALACAK"), t->taraf == Taraf::Alacak ? db::Value(tutar) : db::Value()},
        {QStringLiteral("DOVIZ"), k.doviz},
        {QStringLiteral("GCKOD"), gcKodu(*t, t->taraf)},
        {QStringLiteral("ACIKLAMA"), k.aciklama.trimmed()},
        {QStringLiteral("ILGILINOT"), k.ilgiliNot.trimmed()},
        {QStringLiteral("ISLEMTIPI"), t->kod},
        {QStringLiteral("KULLANICI"), s.KullaniciAdi},
        {QStringLiteral("ZAMAN"), core::auditTime()},
    };
    // Holds its own copy of the parameters, because it may run after this function has returned.
    // The code is added only here, as only the insert writes HRKKOD.
    pw.insert = [p = pw.updateParams](core::SaveWriter &w, const QString &kod) {
        core::Params ins = p;
        ins.emplace_back(QStringLiteral("HRKKOD"), kod);
        w.insertLarge(Tablo, KayitInsertSql, ins);
    };
    return pw;
}

std::optional<QString> bakiyeLimitiUyarisi(core::TfrmDmDac &dm, const QString &tur, qint64 cariId, int dovizIndex,
                                           decimal::Decimal tutar, const HaricKayit &haric)
{
    const HareketTuru *t = hareketTuru(tur);
    // These tests need no database, so a kind that does not warn, or an entry without an account,
    // costs no query.
    if (!t || !t->limitUyarir || cariId == 0)
        return std::nullopt;
    const BakiyeLimitleri limit = cariLimitleri(dm, cariId);
    // limitUyarisi tests this again; asking here spares the link lookup and the balance query for
    // accounts without limits.
    if (limit.hicbiri())
        return std::nullopt;
    qint64 haricId = haric.id;
    // A known row ID goes before the link. If neither is given, or the link finds no row, haricId
    // stays 0 and the full balance is used.
    if (haricId == 0 && haric.modulId != 0) {
        db::Query q(dm.FDTransSORGU,
                    QStringLiteral("select ID from TBLCARIHAR where (MODULID=:MID) and (MODULADI=:MAD)"));
        q.setParam(QStringLiteral("MID"), haric.modulId);
        q.setParam(QStringLiteral("MAD"), haric.modulAdi);
        q.open();
        if (q.next())
            haricId = q.value(0).toInt64();
        q.close();
    }
    const decimal::Decimal bakiye = bakiyeSatirHaric(dm, cariId, dovizKodu(dovizIndex), haricId);
    return limitUyarisi(limit, dovizIndex, bakiye, tutar);
}

} // namespace accounts
