/*
 * Writes, deletes and reads one row of TBLBNKHESAPHAR together with its account posting in
 * TBLCARIHAR. The two are tied by MODULID, the bank row's ID, and MODULADI, the module name of the
 * kind. hesapIslemTuru decides whether a kind has a posting at all. Writing and deleting go
 * through the caller's SaveWriter, so row and posting belong to one transaction.
 */
#include "cashbank/hesapislem.h"

#include "accounts/cariislem.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"

#include <stdexcept>

namespace cashbank {

namespace {

using ledgers::banka::Taraf;

const QString Tablo = QStringLiteral("TBLBNKHESAPHAR");

// Shares its parameter names with UpdateSql, so one list serves both; a renamed parameter must
// change in both. KULLANICI and ZAMAN fill the SAVE columns here and the EDIT columns there, which
// leaves the creation stamp untouched by an edit.
const QString InsertSql = QStringLiteral(
    "INSERT INTO TBLBNKHESAPHAR (HESAPID,DNMID,CARIID,HRKKOD,TARIH,SAAT,EVRAKNO,BORC,ALACAK,DOVIZ,GCKOD,ISLEMADI,"
    "ACIKLAMA,ILGILINOT,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:HESAPID,:DNMID,:CARIID,:HRKKOD,:TARIH,:SAAT,:EVRAKNO,"
    ":BORC,:ALACAK,:DOVIZ,:GCKOD,:ISLEMADI,:ACIKLAMA,:ILGILINOT,:ISLEMTIPI,:KULLANICI,:ZAMAN) RETURNING ID");
const QString UpdateSql = QStringLiteral(
    "UPDATE TBLBNKHESAPHAR SET HESAPID=:HESAPID,DNMID=:DNMID,CARIID=:CARIID,HRKKOD=:HRKKOD,TARIH=:TARIH,"
    "SAAT=:SAAT,EVRAKNO=:EVRAKNO,BORC=:BORC,ALACAK=:ALACAK,DOVIZ=:DOVIZ,GCKOD=:GCKOD,ISLEMADI=:ISLEMADI,"
    "ACIKLAMA=:ACIKLAMA,ILGILINOT=:ILGILINOT,ISLEMTIPI=:ISLEMTIPI,EDITUSER=:KULLANICI,EDITDATE=:ZAMAN "
    "WHERE ID=:HHID");

} // namespace

void hesapHareketiYaz(core::SaveWriter &w, HesapHareketi &h)
{
    const HesapIslemTuru *t = hesapIslemTuru(h.kod);
    // An unknown kind is a programming error and stops here, before a code is drawn or a row
    // written.
    if (!t)
        throw std::logic_error("a bank movement of a kind the entry does not write");
    const core::Session &s = core::session();
    const bool cari = t->cari();
    const HesapSatiri satir = hesapSatiri(t->kod, h.toplamGiris);
    const double tutar = h.tutar.toDouble();
    const QString islemAdi = t->acilis() ? QString() : h.islemAdi.trimmed();
    // Fixed before the insert, because insertLarge fills `h.id` and a later test for 0 would take
    // the new row for an old one.
    const bool yeni = h.id == 0;
    if (yeni)
        h.hrkKod = w.nextCode(Tablo);
    // The amount goes to one side and the other gets an empty value: 250 on the Borc side gives
    // BORC 250 and no ALACAK. CARIID is likewise left empty for a kind without an account, even
    // when `h.cariId` is set.
    core::Params p = {
        {QStringLiteral("HESAPID"), h.hesapId},
        {QStringLiteral("DNMID"), s.DonemID},
        {QStringLiteral("CARIID"), cari ? db::Value(h.cariId) : db::Value()},
        {QStringLiteral("HRKKOD"), h.hrkKod.trimmed()},
        {QStringLiteral("TARIH"), core::dateParam(h.tarih)},
        {QStringLiteral("SAAT"), core::timeParam(h.saat)},
        {QStringLiteral("EVRAKNO"), h.evrakNo.trimmed()},
        {QStringLiteral("BORC"), satir.taraf == Taraf::Borc ? db::Value(tutar) : db::Value()},
        {QStringLiteral("ALACAK"), satir.taraf == Taraf::Alacak ? db::Value(tutar) : db::Value()},
        {QStringLiteral("DOVIZ"), h.doviz},
        {QStringLiteral("GCKOD"), satir.gcKod},
        {QStringLiteral("ISLEMADI"), islemAdi},
        {QStringLiteral("ACIKLAMA"), h.aciklama.trimmed()},
        {QStringLiteral("ILGILINOT"), h.ilgiliNot.trimmed()},
        {QStringLiteral("ISLEMTIPI"), t->kod},
        {QStringLiteral("KULLANICI"), s.KullaniciAdi},
        {QStringLiteral("ZAMAN"), core::auditTime()},
    };
    if (yeni) {
        h.id = w.insertLarge(Tablo, InsertSql, p);
    } else {
        // Added only for the UPDATE, since the INSERT has no :HHID.
        p.emplace_back(QStringLiteral("HHID"), h.id);
        w.updateRecord(Tablo, UpdateSql, p);
    }
    if (!cari)
        return;
    // Built after the row is written because `modulId` needs the row's ID, which a new movement
    // only has from the insert. The amount is passed on as Currency, not as the double used for
    // the row.
    accounts::CariKaydi k;
    k.cariId = h.cariId;
    k.tur = t->kod;
    k.modulId = h.id;
    k.modulAdi = t->tur().cariModulAdi;
    k.tarih = h.tarih;
    k.saat = h.saat;
    k.tutar = h.tutar;
    k.doviz = h.doviz;
    k.evrakNo = h.evrakNo;
    k.islemAdi = islemAdi;
    k.aciklama = h.aciklama;
    k.ilgiliNot = h.ilgiliNot;
    w.writePosting(accounts::cariKaydi(k));
}

void hesapHareketiSil(core::SaveWriter &w, qint64 id, const QString &kod)
{
    // `kod` must be the stored kind: its module name is half of the link to the posting. With an
    // unknown kind only the bank row is removed.
    const HesapIslemTuru *t = hesapIslemTuru(kod);
    if (t && t->cari())
        w.removePostings(QStringLiteral("TBLCARIHAR"), id, t->tur().cariModulAdi);
    w.remove(Tablo, QStringLiteral("delete from TBLBNKHESAPHAR where (ID=:HHARID)"), {{QStringLiteral("HHARID"), id}});
}

std::optional<HesapHareketi> hesapHareketiOku(core::TfrmDmDac &dm, qint64 id)
{
    // Registers the bank queries first, since okuHepsi below asks for one of them by name.
    bankaSorgulariniKaydet();
    const db::RowSet rows = dm.okuHepsi(Sorgu::QryHesapHarBul, {{QStringLiteral("HHID"), id}});
    if (rows.isEmpty())
        return std::nullopt;
    auto v = [&rows](const char *kolon) { return rows.value(0, QString::fromLatin1(kolon)); };
    const HesapIslemTuru *t = hesapIslemTuru(v("TURKODU").toString());
    if (!t)
        return std::nullopt;
    HesapHareketi h;
    h.id = id;
    h.kod = t->kod;
    h.hesapId = v("HESAPID").toInt64();
    // Mirrors the write: a kind without an account reads as 0, whatever CARIID holds.
    h.cariId = t->cari() ? v("CARIID").toInt64() : 0;
    h.hrkKod = v("HRKKOD").toString().trimmed();
    h.tarih = v("TARIH").toDate();
    h.saat = v("SAAT").toTime();
    // The direction letter tells which column holds the amount. GCKOD "C" with BORC 250 gives
    // toplamGiris false and tutar 250; another letter takes the amount from ALACAK.
    const bool cikis = v("GCKOD").toString().trimmed() == QLatin1String("C");
    h.toplamGiris = !cikis;
    h.tutar = accounts::para(cikis ? v("BORC").toDouble() : v("ALACAK").toDouble());
    h.doviz = v("DOVIZ").toString().trimmed();
    h.evrakNo = v("EVRAKNO").toString().trimmed();
    h.islemAdi = v("ISLEMADI").toString().trimmed();
    h.aciklama = v("ACIKLAMA").toString().trimmed();
    h.ilgiliNot = v("ILGILINOT").toString().trimmed();
    h.damga = core::RecordStamp::of(rows, 0);
    // Looks the posting up by the same pair the write stores, row ID and module name. Without a
    // match `cariHarId` stays 0.
    if (t->cari()) {
        db::Query q(dm.FDTransSORGU,
                    QStringLiteral("select ID from TBLCARIHAR where (MODULID=:MID) and (MODULADI=:MAD)"));
        q.setParam(QStringLiteral("MID"), id);
        q.setParam(QStringLiteral("MAD"), t->tur().cariModulAdi);
        q.open();
        if (q.next())
            h.cariHarId = q.value(0).toInt64();
        q.close();
    }
    return h;
}

} // namespace cashbank
