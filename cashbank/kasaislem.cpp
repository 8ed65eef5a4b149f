#include "cashbank/kasaislem.h"

#include "accounts/cariislem.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"

#include <array>
#include <stdexcept>

namespace cashbank {

namespace {

const QString Tablo = QStringLiteral("TBLKASAHAR");

const QString InsertSql = QStringLiteral(
    "INSERT INTO TBLKASAHAR (KASAID,DNMID,CARIID,HRKKOD,TARIH,SAAT,EVRAKNO,ISLEMADI,BORC,ALACAK,DOVIZ,GCKOD,"
    "ACIKLAMA,ILGILINOT,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:KASAID,:DNMID,:CARIID,:HRKKOD,:TARIH,:SAAT,:EVRAKNO,"
    ":ISLEMADI,:BORC,:ALACAK,:DOVIZ,:GCKOD,:ACIKLAMA,:ILGILINOT,:ISLEMTIPI,:KULLANICI,:ZAMAN) RETURNING ID");
const QString UpdateSql = QStringLiteral(
    "UPDATE TBLKASAHAR SET KASAID=:KASAID,DNMID=:DNMID,CARIID=:CARIID,HRKKOD=:HRKKOD,TARIH=:TARIH,SAAT=:SAAT,"
    "EVRAKNO=:EVRAKNO,ISLEMADI=:ISLEMADI,BORC=:BORC,ALACAK=:ALACAK,DOVIZ=:DOVIZ,GCKOD=:GCKOD,ACIKLAMA=:ACIKLAMA,"
    "ILGILINOT=:ILGILINOT,ISLEMTIPI=:ISLEMTIPI,EDITUSER=:KULLANICI,EDITDATE=:ZAMAN WHERE ID=:KHID");

} // namespace

const KasaTur::HareketTuru &KasaIslemTuru::tur() const { return *KasaTur::hareketTuru(kod); }
bool KasaIslemTuru::acilis() const { return tur().taraf == KasaTur::Taraf::Secimli; }
bool KasaIslemTuru::cari() const { return !tur().cariModulAdi.isEmpty(); }

const KasaIslemTuru *kasaIslemTuru(const QString &kod)
{
    static const std::array<KasaIslemTuru, 5> turler = {{
        {QStringLiteral("KA"), QStringLiteral("KASA AÇILIŞ KARTI"), QStringLiteral("Kasa Açılış Tutarı"),
         QStringLiteral("Kasa Açılış"), 350, QStringLiteral("KASA AÇILIŞ KARTI"), 350, false},
        {QStringLiteral("KG"), QStringLiteral("KASA GİRİŞ FİŞİ"), QStringLiteral("Kasa Giriş Tutarı"),
         QStringLiteral("Giriş"), 410, QStringLiteral("KASA GİRİŞ FİŞİ"), 440, true},
        {QStringLiteral("KC"), QStringLiteral("KASA ÇIKIŞ FİŞİ"), QStringLiteral("Kasa Çıkış Tutarı"),
         QStringLiteral("Çıkış"), 410, QStringLiteral("KASA ÇIKIŞ FİŞİ"), 440, false},
        {QStringLiteral("KT"), QStringLiteral("KASA TAHSİLAT FİŞİ"), QStringLiteral("Kasa Tahsilat Tutarı"),
         QStringLiteral("Tahsilat"), 410, QStringLiteral("TAHSİLAT FİŞİ"), 440, true},
        {QStringLiteral("KO"), QStringLiteral("KASA ÖDEME FİŞİ"), QStringLiteral("Kasa Ödeme Tutarı"),
         QStringLiteral("Ödeme"), 410, QStringLiteral("ÖDEME FİŞİ"), 440, false},
    }};
    const QString k = kod.trimmed();
    for (const KasaIslemTuru &t : turler)
        if (t.kod == k)
            return &t;
    return nullptr;
}

KasaSatir kasaSatir(const QString &kod, bool toplamCikis)
{
    KasaSatir s;
    const KasaTur::HareketTuru *t = KasaTur::hareketTuru(kod);
    s.taraf = !t || t->taraf == KasaTur::Taraf::Secimli ? (toplamCikis ? KasaTur::Taraf::Borc : KasaTur::Taraf::Alacak)
                                                         : t->taraf;
    s.gcKod = KasaTur::gcKodu(s.taraf);
    return s;
}

void kasaHareketiYaz(core::SaveWriter &w, KasaHareketi &h)
{
    const KasaIslemTuru *t = kasaIslemTuru(h.kod);
    if (!t)
        throw std::logic_error("a cash movement of a kind the entry does not write");
    const core::Session &s = core::session();
    const bool cari = t->cari();
    const KasaSatir satir = kasaSatir(t->kod, h.toplamCikis);
    const double tutar = h.tutar.toDouble();
    const bool borc = satir.taraf == KasaTur::Taraf::Borc;
    const bool yeni = h.id == 0;
    if (yeni)
        h.hrkKod = w.nextCode(Tablo);
    core::Params p = {
        {QStringLiteral("KASAID"), h.kasaId},
        {QStringLiteral("DNMID"), s.DonemID},
        {QStringLiteral("CARIID"), cari ? db::Value(h.cariId) : db::Value()},
        {QStringLiteral("HRKKOD"), h.hrkKod.trimmed()},
        {QStringLiteral("TARIH"), core::dateParam(h.tarih)},
        {QStringLiteral("SAAT"), core::timeParam(h.saat)},
        {QStringLiteral("EVRAKNO"), h.evrakNo.trimmed()},
        {QStringLiteral("ISLEMADI"), h.islemAdi.trimmed()},
        {QStringLiteral("BORC"), borc ? db::Value(tutar) : db::Value()},
        {QStringLiteral("ALACAK"), borc ? db::Value() : db::Value(tutar)},
        {QStringLiteral("DOVIZ"), h.doviz},
        {QStringLiteral("GCKOD"), satir.gcKod},
        {QStringLiteral("ACIKLAMA"), h.aciklama.trimmed()},
        {QStringLiteral("ILGILINOT"), h.ilgiliNot.trimmed()},
        {QStringLiteral("ISLEMTIPI"), t->kod},
        {QStringLiteral("KULLANICI"), s.KullaniciAdi},
        {QStringLiteral("ZAMAN"), core::auditTime()},
    };
    if (yeni) {
        h.id = w.insertLarge(Tablo, InsertSql, p);
    } else {
        p.emplace_back(QStringLiteral("KHID"), h.id);
        w.updateRecord(Tablo, UpdateSql, p);
    }
    if (!cari)
        return;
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
    k.islemAdi = h.islemAdi;
    k.aciklama = h.aciklama;
    k.ilgiliNot = h.ilgiliNot;
    w.writePosting(accounts::cariKaydi(k));
}

void kasaHareketiSil(core::SaveWriter &w, qint64 id, const QString &kod)
{
    const KasaIslemTuru *t = kasaIslemTuru(kod);
    if (t && t->cari())
        w.removePostings(QStringLiteral("TBLCARIHAR"), id, t->tur().cariModulAdi);
    w.remove(Tablo, QStringLiteral("delete from TBLKASAHAR where (ID=:KHARID)"), {{QStringLiteral("KHARID"), id}});
}

std::optional<KasaHareketi> kasaHareketiOku(core::TfrmDmDac &dm, qint64 id)
{
    kasaSorgulariniKaydet();
    const db::RowSet rows = dm.okuHepsi(Sorgu::QryKasaHarBul, {{QStringLiteral("KHID"), id}});
    if (rows.isEmpty())
        return std::nullopt;
    auto v = [&rows](const char *kolon) { return rows.value(0, QString::fromLatin1(kolon)); };
    const KasaIslemTuru *t = kasaIslemTuru(v("ISLEMKODU").toString());
    if (!t)
        return std::nullopt;
    KasaHareketi h;
    h.id = id;
    h.kod = t->kod;
    h.kasaId = v("KASAID").isNull() ? 0 : v("KASAID").toInt64();
    h.cariId = !t->cari() || v("CARIID").isNull() ? 0 : v("CARIID").toInt64();
    h.hrkKod = v("HRKKOD").toString().trimmed();
    h.tarih = v("TARIH").toDate();
    h.saat = v("SAAT").toTime();
    h.toplamCikis = v("GCKOD").toString().trimmed() == QLatin1String("C");
    h.tutar = accounts::para(h.toplamCikis ? v("BORC").toDouble() : v("ALACAK").toDouble());
    h.doviz = v("DOVIZ").toString().trimmed();
    h.evrakNo = v("EVRAKNO").toString().trimmed();
    h.islemAdi = v("ISLEMADI").toString().trimmed();
    h.aciklama = v("ACIKLAMA").toString().trimmed();
    h.ilgiliNot = v("ILGILINOT").toString().trimmed();
    h.damga = core::RecordStamp::of(rows, 0);
    return h;
}

} // namespace cashbank
