/*
 * Writes, deletes and reads back movements of the cash and bank ledgers along one path; a
 * HareketDefteri supplies what differs, namely table, card column, find query and a function that
 * turns a kind's code into side and direction. hareketYaz() stores the movement first and then,
 * for kinds tied to a current account, a posting that carries the movement's ID. hareketSil() goes
 * the other way round, and hareketOku() rebuilds the struct that hareketYaz() accepts. Writing
 * goes through the caller's SaveWriter, and nothing is committed here.
 */
#include "cashbank/defterislem.h"

#include "accounts/cariislem.h"
#include "cashbank/banka.h"
#include "cashbank/kasaislem.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"

#include <stdexcept>

namespace cashbank {

namespace {

// Only the table and the card column vary; the parameter is :KARTID in both ledgers, so
// hareketYaz() can use one parameter list. RETURNING ID delivers the new row's number.
QString insertSql(const HareketDefteri &d)
{
    return QStringLiteral("INSERT INTO %1 (%2,DNMID,CARIID,HRKKOD,TARIH,SAAT,EVRAKNO,ISLEMADI,BORC,ALACAK,DOVIZ,GCKOD,"
                          "ACIKLAMA,ILGILINOT,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:KARTID,:DNMID,:CARIID,:HRKKOD,"
                          ":TARIH,:SAAT,:EVRAKNO,:ISLEMADI,:BORC,:ALACAK,:DOVIZ,:GCKOD,:ACIKLAMA,:ILGILINOT,:ISLEMTIPI,"
                          ":KULLANICI,:ZAMAN) RETURNING ID")
        .arg(d.tablo, d.kartKolonu);
}

// Takes the same parameters as the insert plus :HARID. KULLANICI and ZAMAN go to EDITUSER and
// EDITDATE here, so the record of who created the row stays as it was.
QString updateSql(const HareketDefteri &d)
{
    return QStringLiteral("UPDATE %1 SET %2=:KARTID,DNMID=:DNMID,CARIID=:CARIID,HRKKOD=:HRKKOD,TARIH=:TARIH,"
                          "SAAT=:SAAT,EVRAKNO=:EVRAKNO,ISLEMADI=:ISLEMADI,BORC=:BORC,ALACAK=:ALACAK,DOVIZ=:DOVIZ,"
                          "GCKOD=:GCKOD,ACIKLAMA=:ACIKLAMA,ILGILINOT=:ILGILINOT,ISLEMTIPI=:ISLEMTIPI,EDITUSER=:KULLANICI,"
                          "EDITDATE=:ZAMAN WHERE ID=:HARID")
        .arg(d.tablo, d.kartKolonu);
}

} // namespace

const HareketDefteri &kasaDefteri()
{
    static const HareketDefteri d = [] {
        HareketDefteri x;
        x.tablo = QStringLiteral("TBLKASAHAR");
        x.kartKolonu = QStringLiteral("KASAID");
        x.kartTablosu = QStringLiteral("TBLKASAKAYIT");
        x.bulSorgusu = Sorgu::QryKasaHarBul;
        x.bulParametresi = QStringLiteral("KHID");
        // The result column of the find query that holds the stored kind code, not its translated
        // text.
        x.turKolonu = QStringLiteral("ISLEMKODU");
        x.satir = [](const QString &kod, bool cikis) -> std::optional<DefterSatiri> {
            const KasaIslemTuru *t = kasaIslemTuru(kod);
            if (!t)
                return std::nullopt;
            const KasaSatir s = kasaSatir(t->kod, cikis);
            return DefterSatiri{s.taraf == KasaTur::Taraf::Borc, s.gcKod, t->acilis(), t->tur().cariModulAdi};
        };
        return x;
    }();
    return d;
}

const HareketDefteri &hesapDefteri()
{
    static const HareketDefteri d = [] {
        HareketDefteri x;
        x.tablo = QStringLiteral("TBLBNKHESAPHAR");
        x.kartKolonu = QStringLiteral("HESAPID");
        x.kartTablosu = QStringLiteral("TBLBNKHESAPKAYIT");
        x.bulSorgusu = Sorgu::QryHesapHarBul;
        x.bulParametresi = QStringLiteral("HHID");
        x.turKolonu = QStringLiteral("TURKODU");
        // An opening balance in the bank ledger is stored with an empty operation name, whatever
        // the caller passes.
        x.acilisAdsiz = true;
        x.satir = [](const QString &kod, bool cikis) -> std::optional<DefterSatiri> {
            const HesapIslemTuru *t = hesapIslemTuru(kod);
            if (!t)
                return std::nullopt;
            // hesapSatiri() asks whether the amount comes in, while `cikis` says it goes out,
            // hence the negation; kasaSatir() takes `cikis` unchanged.
            const HesapSatiri s = hesapSatiri(t->kod, !cikis);
            return DefterSatiri{s.taraf == ledgers::banka::Taraf::Borc, s.gcKod, t->acilis(), t->tur().cariModulAdi};
        };
        return x;
    }();
    return d;
}

// `h` is input and output: an ID of 0 means a new movement and receives its code and ID here, any
// other ID updates that row. An unknown kind throws before anything is written.
void hareketYaz(core::SaveWriter &w, const HareketDefteri &d, DefterHareketi &h)
{
    const std::optional<DefterSatiri> satir = d.satir(h.kod, h.cikis);
    if (!satir)
        throw std::logic_error("a movement of a kind the entry does not write");
    const core::Session &s = core::session();
    const bool cari = !satir->cariModulAdi.isEmpty();
    const double tutar = h.tutar.toDouble();
    const QString islemAdi = satir->acilis && d.acilisAdsiz ? QString() : h.islemAdi.trimmed();
    const bool yeni = h.id == 0;
    // The code is drawn only for a new movement; an edited one keeps the code it was read with.
    if (yeni)
        h.hrkKod = w.nextCode(d.tablo);
    // The amount goes to one side and the other becomes NULL, not 0: 250 on the Borc side gives
    // BORC 250 and ALACAK NULL. CARIID is NULL for a kind without a posting, even if `h` carries
    // an account.
    core::Params p = {
        {QStringLiteral("KARTID"), h.kartId},
        {QStringLiteral("DNMID"), s.DonemID},
        {QStringLiteral("CARIID"), cari ? db::Value(h.cariId) : db::Value()},
        {QStringLiteral("HRKKOD"), h.hrkKod.trimmed()},
        {QStringLiteral("TARIH"), core::dateParam(h.tarih)},
        {QStringLiteral("SAAT"), core::timeParam(h.saat)},
        {QStringLiteral("EVRAKNO"), h.evrakNo.trimmed()},
        {QStringLiteral("ISLEMADI"), islemAdi},
        {QStringLiteral("BORC"), satir->borc ? db::Value(tutar) : db::Value()},
        {QStringLiteral("ALACAK"), satir->borc ? db::Value() : db::Value(tutar)},
        {QStringLiteral("DOVIZ"), h.doviz},
        {QStringLiteral("GCKOD"), satir->gcKod},
        {QStringLiteral("ACIKLAMA"), h.aciklama.trimmed()},
        {QStringLiteral("ILGILINOT"), h.ilgiliNot.trimmed()},
        {QStringLiteral("ISLEMTIPI"), h.kod.trimmed()},
        {QStringLiteral("KULLANICI"), s.KullaniciAdi},
        {QStringLiteral("ZAMAN"), core::auditTime()},
    };
    if (yeni) {
        h.id = w.insertLarge(d.tablo, insertSql(d), p);
    } else {
        // Added only for the update, as the insert has no such parameter.
        p.emplace_back(QStringLiteral("HARID"), h.id);
        w.updateRow(d.tablo, h.id, updateSql(d), p);
    }
    if (!cari)
        return;
    // Must come after the row is stored, since modulId is the ID a new movement has just received.
    // Together with modulAdi it forms the link by which hareketSil() and hareketOku() find the
    // posting.
    accounts::CariKaydi k;
    k.cariId = h.cariId;
    k.tur = h.kod.trimmed();
    k.modulId = h.id;
    k.modulAdi = satir->cariModulAdi;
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

// The posting is removed before the movement it refers to. `false` is passed for the direction
// because only cariModulAdi is used, which does not depend on it. With an unknown kind the
// movement is still deleted, but no posting is looked for.
void hareketSil(core::SaveWriter &w, const HareketDefteri &d, qint64 id, const QString &kod)
{
    const std::optional<DefterSatiri> satir = d.satir(kod, false);
    if (satir && !satir->cariModulAdi.isEmpty())
        w.removePostings(QStringLiteral("TBLCARIHAR"), id, satir->cariModulAdi);
    w.removeRow(d.tablo, id, QStringLiteral("delete from %1 where (ID=:HARID)").arg(d.tablo),
                {{QStringLiteral("HARID"), id}});
}

// Returns nothing both for a missing row and for a kind the ledger does not know. Both query sets
// are registered first because `d` may be either ledger.
std::optional<DefterHareketi> hareketOku(core::TfrmDmDac &dm, const HareketDefteri &d, qint64 id)
{
    kasaSorgulariniKaydet();
    bankaSorgulariniKaydet();
    const db::RowSet rows = dm.okuHepsi(d.bulSorgusu, {{d.bulParametresi, id}});
    if (rows.isEmpty())
        return std::nullopt;
    auto v = [&rows](const char *kolon) { return rows.value(0, QString::fromLatin1(kolon)); };
    const QString kod = rows.value(0, d.turKolonu).toString().trimmed();
    // The stored direction decides which column holds the amount: with GCKOD "C" and BORC 250 the
    // result is an outflow of 250, and ALACAK is not read.
    const bool cikis = v("GCKOD").toString().trimmed() == QLatin1String("C");
    const std::optional<DefterSatiri> satir = d.satir(kod, cikis);
    if (!satir)
        return std::nullopt;
    DefterHareketi h;
    h.id = id;
    h.kod = kod;
    const db::Value kart = rows.value(0, d.kartKolonu);
    h.kartId = kart.isNull() ? 0 : kart.toInt64();
    // 0 stands for no current account, also when the kind has no posting but the column holds a
    // value.
    h.cariId = satir->cariModulAdi.isEmpty() || v("CARIID").isNull() ? 0 : v("CARIID").toInt64();
    h.hrkKod = v("HRKKOD").toString().trimmed();
    h.tarih = v("TARIH").toDate();
    h.saat = v("SAAT").toTime();
    h.cikis = cikis;
    h.tutar = accounts::para(cikis ? v("BORC").toDouble() : v("ALACAK").toDouble());
    h.doviz = v("DOVIZ").toString().trimmed();
    h.evrakNo = v("EVRAKNO").toString().trimmed();
    h.islemAdi = v("ISLEMADI").toString().trimmed();
    h.aciklama = v("ACIKLAMA").toString().trimmed();
    h.ilgiliNot = v("ILGILINOT").toString().trimmed();
    h.damga = core::RecordStamp::of(rows, 0);
    // Fetches the ID of the linked posting within the data module's transaction. Both fields are
    // compared, as the same MODULID can occur under another MODULADI; if no posting is found,
    // cariHarId is left as it was.
    if (!satir->cariModulAdi.isEmpty()) {
        db::Query q(dm.FDTransSORGU,
                    QStringLiteral("select ID from TBLCARIHAR where (MODULID=:MID) and (MODULADI=:MAD)"));
        q.setParam(QStringLiteral("MID"), id);
        q.setParam(QStringLiteral("MAD"), satir->cariModulAdi);
        q.open();
        if (q.next())
            h.cariHarId = q.value(0).toInt64();
        q.close();
    }
    return h;
}

} // namespace cashbank
