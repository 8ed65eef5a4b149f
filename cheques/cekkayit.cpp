/*
 * Writes, reads and deletes the entry of a cheque or note together with its posting in TBLCARIHAR.
 * Customer's and own instruments of both kinds run through the same functions; a KayitFarki
 * carries the table, columns, texts and form names in which they differ. kayitYaz stores the
 * instrument first, because the posting is linked to it by its ID and by modulAdi, and kayitSil
 * removes the posting by that same link. kayitOku returns the full record, kayitYeri just where
 * the instrument stands now.
 */
#include "cheques/cekkayit.h"

#include "accounts/ledger.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/cek.h"

#include <stdexcept>

namespace cheques {

namespace {

using ledgers::cari::ModulAdi::CekGiris;
using ledgers::cari::ModulAdi::SirketCeki;
using ledgers::cari::ModulAdi::SenetGiris;
using ledgers::cari::ModulAdi::SirketSenedi;

// Describes a cheque, either received from a customer or the company's own. The table and column
// names set here are put straight into the SQL of kayitYaz, kayitSil, kayitOku and kayitYeri, so
// they must match the database exactly and must stay constants.
KayitFarki cek(bool musteri)
{
    KayitFarki f;
    f.tur = musteri ? KayitTuru::MusteriCek : KayitTuru::SirketCek;
    f.formAdi = musteri ? QStringLiteral("frmCekMusteriKayit") : QStringLiteral("frmCekSirketKayit");
    f.baslik = musteri ? QStringLiteral("MÜŞTERİ ÇEK GİRİŞİ") : QStringLiteral("ŞİRKET ÇEK ÇIKIŞI [Kendi Çekimiz]");
    f.tablo = QStringLiteral("TBLCEKKAYIT");
    f.kodKolon = QStringLiteral("CEKKOD");
    f.noKolon = QStringLiteral("CEKNO");
    f.yerKolon = QStringLiteral("CEKINYERI");
    f.durumKolon = QStringLiteral("CEKINDURUMU");
    f.musteri = musteri;
    f.tipi = ledgers::cek::tipKodu(musteri ? ledgers::cek::Tip::Musteri : ledgers::cek::Tip::Sirket);
    // Place and state are two halves of one starting pair and have to be taken for the same Tip;
    // mixing them would store a pair that does not belong together.
    f.ilkYer = ledgers::cek::baslangic(musteri ? ledgers::cek::Tip::Musteri : ledgers::cek::Tip::Sirket).yer;
    f.ilkDurum = ledgers::cek::baslangic(musteri ? ledgers::cek::Tip::Musteri : ledgers::cek::Tip::Sirket).durum;
    // On an own cheque the debtor is this fixed text, which kayitYaz stores instead of the
    // record's. For a customer's cheque it stays empty and the record's own debtor is used.
    f.kendiBorclu = musteri ? QString() : ledgers::cek::KendiCekimiz;
    f.islemTipi = musteri ? QStringLiteral("CG") : QStringLiteral("CC");
    // Half of the link between instrument and posting. Stored postings are found by this text, so
    // after a change here an edit or a delete would no longer find the older ones.
    f.modulAdi = musteri ? CekGiris : SirketCeki;
    f.islemAdi = musteri ? QStringLiteral("Çek Girişi") : QStringLiteral("Çek Çıkış");
    f.ikinciAyrac = QStringLiteral(", ");
    f.noEtiketi = QStringLiteral("Çek No");
    f.tutarEtiketi = QStringLiteral("Çek Tutarı");
    f.zorunluMesaj = musteri ? QStringLiteral("CEK NO, BANKA ADI, KEŞİDE TARİHİ ve ÇEK TUTAR Bilgileri Yazılmalıdır.")
                             : QStringLiteral("ÇEK NO, BANKA ADI, VADE TARİHİ ve ÇEK TUTAR Bilgileri Yazılmalıdır.");
    f.silmeSorusu = QStringLiteral("KAYIT ÇEK LİSTESİNDEN VE İLGİLİ CARİDEN SİLİNECEKTİR. SİLİNSİN Mİ?");
    f.devirSilmeRet = QStringLiteral("Devir yapılan ÇEKLER silinemez.");
    f.kodKutusu = QStringLiteral("txtCekKodu");
    f.noKutusu = QStringLiteral("txtCekNo");
    f.tutarKutusu = QStringLiteral("txtCekTutari");
    f.idKutusu = QStringLiteral("EditCekID");
    f.asilCiroKutusu = QStringLiteral("rbCekAsilCiro");
    f.bankaDugmesi = musteri ? QStringLiteral("btnBankaKayit") : QStringLiteral("bntBankaEkle");
    f.asilCiroSecenekleri = {QStringLiteral("Asıl Çek"), QStringLiteral("Ciro Çek")};
    f.asilCiroBasligi = QStringLiteral("Çek Durumu");
    f.vadeGeriIsaret = musteri ? "VeriAlCekMusKayit" : "VeriAlCekSirKayit";
    f.listeFormu = QStringLiteral("frmCekListesi");
    return f;
}

// Describes a note in the same fields as cek. The senet flag makes kayitYaz write KEFIL1 and
// KEFIL2 where a cheque has BANKAADI and IBANNO; bankaDugmesi is not set and keeps its default.
KayitFarki senet(bool musteri)
{
    KayitFarki f;
    f.tur = musteri ? KayitTuru::MusteriSenet : KayitTuru::SirketSenet;
    f.formAdi = musteri ? QStringLiteral("frmSntMusteriKaydi") : QStringLiteral("frmSntSirketKayit");
    f.baslik = musteri ? QStringLiteral("MÜŞTERİ SENET GİRİŞİ") : QStringLiteral("ŞİRKET SENET ÇIKIŞI [Kendi Senedimiz]");
    f.tablo = QStringLiteral("TBLSENETKAYIT");
    f.kodKolon = QStringLiteral("SENETKOD");
    f.noKolon = QStringLiteral("SENETNO");
    f.yerKolon = QStringLiteral("SENETYERI");
    f.durumKolon = QStringLiteral("SENEDINDRM");
    f.senet = true;
    f.musteri = musteri;
    f.tipi = ledgers::cek::tipKodu(musteri ? ledgers::cek::Tip::Musteri : ledgers::cek::Tip::Sirket);
    f.ilkYer = ledgers::cek::baslangic(musteri ? ledgers::cek::Tip::Musteri : ledgers::cek::Tip::Sirket).yer;
    f.ilkDurum = ledgers::cek::baslangic(musteri ? ledgers::cek::Tip::Musteri : ledgers::cek::Tip::Sirket).durum;
    f.kendiBorclu = musteri ? QString() : ledgers::cek::KendiSenedimiz;
    f.islemTipi = musteri ? QStringLiteral("SG") : QStringLiteral("SC");
    f.modulAdi = musteri ? SenetGiris : SirketSenedi;
    f.islemAdi = musteri ? QStringLiteral("Senet Giriş") : QStringLiteral("Şirket Senet Çıkış");
    // Stands between number and description in the posting text. With number 55 and description
    // "elden", a customer's note gives "15.03.2025, 55 elden" and an own one "15.03.2025, 55,
    // elden".
    f.ikinciAyrac = musteri ? QStringLiteral(" ") : QStringLiteral(", ");
    f.noEtiketi = QStringLiteral("Senet No");
    f.tutarEtiketi = QStringLiteral("Senet Tutarı");
    f.zorunluMesaj = QStringLiteral("SENET NO, VADE TARİHİ ve SENET TUTAR Bilgileri Yazılmalıdır.");
    f.silmeSorusu = QStringLiteral("KAYIT SENET LİSTESİNDEN VE İLGİLİ CARİDEN SİLİNECEKTİR. SİLİNSİN Mİ?");
    f.devirSilmeRet = QStringLiteral("Devir yapılan SENETLER silinemez.");
    f.kodKutusu = QStringLiteral("txtSenetKodu");
    f.noKutusu = QStringLiteral("txtSenetNo");
    f.tutarKutusu = QStringLiteral("txtSenetTutari");
    // The two names differ only in the case of the last letter, which a string comparison treats
    // as different, so they cannot be merged into one.
    f.idKutusu = musteri ? QStringLiteral("EditSenetID") : QStringLiteral("EditSenetId");
    f.asilCiroKutusu = QStringLiteral("rbSenetAsilCiro");
    f.asilCiroSecenekleri = {QStringLiteral("Asıl Senet"), QStringLiteral("Ciro Senet")};
    f.asilCiroBasligi = QStringLiteral("Senedin Durumu");
    f.vadeGeriIsaret = musteri ? "VeriAlSntMusKayit" : "VeriAlSntSirKayit";
    f.listeFormu = QStringLiteral("frmSenetListesi");
    // These two flags are set for notes alone, with opposite values for customer's and own; a
    // cheque keeps the defaults of KayitFarki.
    f.devirDuzenlenir = musteri;
    f.kullaniciSilemez = !musteri;
    return f;
}

// A column the row does not have gives an empty text and no error. kayitOku depends on this when
// it asks for the cheque's and the note's columns alike, whichever table it has read.
QString s(const db::RowSet &rs, const char *kolon)
{
    const int c = rs.indexOf(QString::fromLatin1(kolon));
    return c < 0 || rs.rowCount() == 0 ? QString() : rs.value(0, c).toString().trimmed();
}

db::Value metin(const QString &t)
{
    return db::Value(t);
}

} // namespace

const KayitFarki &kayitFarki(KayitTuru tur)
{
    // The enum value is the index, so the order must follow KayitTuru: customer's cheque, own
    // cheque, customer's note, own note. The array is built on the first call and lives on, so
    // callers may keep the reference.
    static const KayitFarki farklar[] = {cek(true), cek(false), senet(true), senet(false)};
    return farklar[int(tur)];
}

QString kayitAciklamasi(const KayitFarki &f, const CekKaydi &k)
{
    // Uses the due date as the ready text in vadeMetni and does not format k.vade, so whoever
    // fills the record must keep the two in step.
    return k.vadeMetni + QStringLiteral(", ") + k.no + f.ikinciAyrac + k.aciklama.trimmed();
}

// k is input and output: an id of 0 means a new instrument, and the insert then fills in k.kod and
// k.id for the caller. Both the instrument and its posting go through the same SaveWriter.
void kayitYaz(core::SaveWriter &w, const KayitFarki &f, CekKaydi &k)
{
    const core::Session &ses = core::session();
    const QDateTime simdi = core::auditTime();
    // Decided before anything is written: the insert gives k.id a value, and a later test for 0
    // would take the new instrument for an edited one.
    const bool yeni = k.id == 0;
    // The name of the parameter that carries the row's id in both updates; the column itself is ID
    // for either kind.
    const QString id = f.senet ? QStringLiteral("SENETID") : QStringLiteral("CEKID");

    if (!yeni && k.devir == DevirMetni) {
        // A carried-over instrument: its description only, no posting.
        w.updateRecord(core::CardRef{f.tablo, k.id}, QStringLiteral("UPDATE %1 SET ACIKLAMA=:ACIKLAMA WHERE ID=:%2").arg(f.tablo, id),
                       {{QStringLiteral("ACIKLAMA"), metin(k.aciklama.trimmed())}, {id, k.id}});
        // Leaving here keeps the amount, dates, place and posting as stored, even if k holds other
        // values for them.
        return;
    }

    const QString asilBorclu = f.musteri ? k.asilBorclu.trimmed() : f.kendiBorclu;
    // An own instrument is stored with "A" whatever k holds, just as its debtor is the fixed text
    // chosen above.
    const QString asilCiro = f.musteri ? k.asilCiro : QStringLiteral("A");
    core::Params p{
        {QStringLiteral("DNMID"), qint32(ses.DonemID)},
        {QStringLiteral("NO"), metin(k.no.trimmed())},
        {QStringLiteral("TIPI"), metin(f.tipi)},
        {QStringLiteral("ASILCIRO"), metin(asilCiro)},
        {QStringLiteral("ASILBORCLU"), metin(asilBorclu)},
        {QStringLiteral("CARIID"), k.cariId},
        {QStringLiteral("TARIH"), core::dateParam(k.tarih)},
        {QStringLiteral("SAAT"), core::timeParam(k.saat)},
        {QStringLiteral("VADETARIHI"), core::dateParam(k.vade)},
        {QStringLiteral("TUTAR"), k.tutar.toDouble()},
        {QStringLiteral("DOVIZ"), metin(k.doviz)},
        {QStringLiteral("YER"), metin(f.ilkYer)},
        {QStringLiteral("DURUM"), metin(f.ilkDurum)},
        {QStringLiteral("ACIKLAMA"), metin(k.aciklama.trimmed())},
    };
    // EK1 and EK2 are neutral parameter names for the two columns that depend on the kind, so the
    // INSERT and the UPDATE need no second version for notes.
    const QString ek1 = f.senet ? QStringLiteral("KEFIL1") : QStringLiteral("BANKAADI");
    const QString ek2 = f.senet ? QStringLiteral("KEFIL2") : QStringLiteral("IBANNO");
    p.emplace_back(QStringLiteral("EK1"), metin(f.senet ? k.kefil1.trimmed() : k.bankaAdi.trimmed()));
    p.emplace_back(QStringLiteral("EK2"), metin(f.senet ? k.kefil2.trimmed() : k.ibanNo.trimmed()));

    if (yeni) {
        // Taken inside the save, just before the insert that uses it. The UPDATE below does not
        // list the code column, so an instrument keeps its first code.
        k.kod = w.nextCode(f.tablo, f.kodKolon);
        p.emplace_back(QStringLiteral("KOD"), metin(k.kod));
        p.emplace_back(QStringLiteral("SAVEUSER"), metin(ses.KullaniciAdi));
        p.emplace_back(QStringLiteral("SAVEDATE"), simdi);
        // The first arg call fills %1 to %9 and leaves %10 standing; the second one puts the state
        // column there. The column list and the value list run in the same order, so a new column
        // has to go into both at the same place.
        const QString sql =
            QStringLiteral("INSERT INTO %1 (DNMID, %2, %3, TIPI, ASILCIRO, ASILBORCLU, %4, %5, %6, VADETARIHI, %7, %8, "
                           "TUTAR, DOVIZ, %9, %10, ACIKLAMA, SAVEUSER, SAVEDATE) VALUES (:DNMID, :KOD, :NO, :TIPI, "
                           ":ASILCIRO, :ASILBORCLU, :CARIID, :TARIH, :SAAT, :VADETARIHI, :EK1, :EK2, :TUTAR, :DOVIZ, "
                           ":YER, :DURUM, :ACIKLAMA, :SAVEUSER, :SAVEDATE) RETURNING ID")
                .arg(f.tablo, f.kodKolon, f.noKolon, f.cariKolon(), f.tarihKolon(), f.saatKolon(), ek1, ek2,
                     f.yerKolon)
                .arg(f.durumKolon);
        k.id = w.insertLarge(f.tablo, sql, p);
    } else {
        p.emplace_back(QStringLiteral("EDITUSER"), metin(ses.KullaniciAdi));
        p.emplace_back(QStringLiteral("EDITDATE"), simdi);
        p.emplace_back(id, k.id);
        // Place and state are written too, with the starting pair of the kind, so this update
        // suits an instrument that still stands in that pair; kayitYeri reads the pair it has now.
        const QString sql = QStringLiteral("UPDATE ") + f.tablo + QStringLiteral(" SET DNMID=:DNMID, ") + f.noKolon +
                            QStringLiteral("=:NO, TIPI=:TIPI, ASILCIRO=:ASILCIRO, ASILBORCLU=:ASILBORCLU, ") +
                            f.cariKolon() + QStringLiteral("=:CARIID, ") + f.tarihKolon() + QStringLiteral("=:TARIH, ") +
                            f.saatKolon() + QStringLiteral("=:SAAT, VADETARIHI=:VADETARIHI, ") + ek1 +
                            QStringLiteral("=:EK1, ") + ek2 + QStringLiteral("=:EK2, TUTAR=:TUTAR, DOVIZ=:DOVIZ, ") +
                            f.yerKolon + QStringLiteral("=:YER, ") + f.durumKolon +
                            QStringLiteral("=:DURUM, ACIKLAMA=:ACIKLAMA, EDITUSER=:EDITUSER, EDITDATE=:EDITDATE WHERE "
                                           "ID=:") +
                            id;
        w.updateRecord(core::CardRef{f.tablo, k.id}, sql, p);
    }

    // The entry posting, found again by its link.
    const QString tutarKolon = f.musteri ? QStringLiteral("ALACAK") : QStringLiteral("BORC");
    // Goes with the amount column above: a customer's cheque of 1000 is posted as ALACAK 1000 with
    // "G", an own one as BORC 1000 with "C".
    const QString gcKod = f.musteri ? QStringLiteral("G") : QStringLiteral("C");
    // Governs VADESI and VADEDRM together: without a valid due date both are NULL, so a posting
    // has no due state without a date to go with it.
    const bool vadeli = k.vade.isValid();
    const QString aciklama = kayitAciklamasi(f, k);
    core::Params ortak{
        {QStringLiteral("CARIID"), k.cariId},
        {QStringLiteral("DNMID"), qint32(ses.DonemID)},
        {QStringLiteral("TARIH"), core::dateParam(k.tarih)},
        {QStringLiteral("SAAT"), core::timeParam(k.saat)},
        {QStringLiteral("MODULADI"), metin(f.modulAdi)},
        {QStringLiteral("ISLEMADI"), metin(f.islemAdi)},
        {QStringLiteral("TUTAR"), k.tutar.toDouble()},
        {QStringLiteral("DOVIZ"), metin(k.doviz)},
        {QStringLiteral("VADESI"), vadeli ? db::Value(k.vade) : db::Value()},
        {QStringLiteral("VADEDRM"), vadeli ? metin(QStringLiteral("D")) : db::Value()},
        {QStringLiteral("GCKOD"), metin(gcKod)},
        {QStringLiteral("HACIKLAMA"), metin(aciklama)},
        {QStringLiteral("ISLEMTIPI"), metin(f.islemTipi)},
        {QStringLiteral("KULLANICI"), metin(ses.KullaniciAdi)},
        {QStringLiteral("ZAMAN"), simdi},
    };
    // The count has to come before writePosting, which would insert the row when it finds none. A
    // new instrument skips the test, as its first posting is still to be written.
    if (!yeni && w.countPostings(QStringLiteral("TBLCARIHAR"), k.id, f.modulAdi) == 0)
        return; // a posting removed by hand is not written again by an edit
    core::PostingWrite pw;
    pw.table = QStringLiteral("TBLCARIHAR");
    pw.moduleId = k.id;
    pw.moduleName = f.modulAdi;
    // The same parameters serve update and insert, but KULLANICI and ZAMAN go to EDITUSER and
    // EDITDATE here and to SAVEUSER and SAVEDATE there. HRKKOD is not set, so an edited posting
    // keeps its code.
    pw.updateSql = QStringLiteral("UPDATE TBLCARIHAR SET CARIID=:CARIID, DNMID=:DNMID, TARIH=:TARIH, SAAT=:SAAT, "
                                  "MODULID=:MDLID, MODULADI=:MODULADI, ISLEMADI=:ISLEMADI, %1=:TUTAR, DOVIZ=:DOVIZ, "
                                  "VADESI=:VADESI, VADEDRM=:VADEDRM, GCKOD=:GCKOD, ACIKLAMA=:HACIKLAMA, "
                                  "ISLEMTIPI=:ISLEMTIPI, EDITUSER=:KULLANICI, EDITDATE=:ZAMAN "
                                  "WHERE (MODULID=:MDLID) and (MODULADI=:MDLAD)")
                          .arg(tutarKolon);
    pw.updateParams = ortak;
    // Copied out so that the callback captures the number itself and not k, which is a reference
    // to the caller's record.
    const qint64 kayitId = k.id;
    pw.insert = [ortak, tutarKolon, kayitId](core::SaveWriter &sw, const QString &kod) {
        core::Params ip = ortak;
        ip.emplace_back(QStringLiteral("HRKKOD"), db::Value(kod));
        // Added for the insert alone: the UPDATE sets MODULID from :MDLID, so the shared
        // parameters do not contain it.
        ip.emplace_back(QStringLiteral("MODULID"), kayitId);
        sw.insertLarge(QStringLiteral("TBLCARIHAR"),
                       QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DNMID, HRKKOD, TARIH, SAAT, MODULID, MODULADI, "
                                      "ISLEMADI, %1, DOVIZ, VADESI, VADEDRM, GCKOD, ACIKLAMA, ISLEMTIPI, SAVEUSER, "
                                      "SAVEDATE) VALUES (:CARIID, :DNMID, :HRKKOD, :TARIH, :SAAT, :MODULID, :MODULADI, "
                                      ":ISLEMADI, :TUTAR, :DOVIZ, :VADESI, :VADEDRM, :GCKOD, :HACIKLAMA, :ISLEMTIPI, "
                                      ":KULLANICI, :ZAMAN) RETURNING ID")
                           .arg(tutarKolon),
                       ip);
    };
    w.writePosting(pw);
}

// Removes the posting first and then the instrument it points to. Place, state and DEVIR are not
// looked at here, so the caller has to settle beforehand whether the record may be deleted.
void kayitSil(core::SaveWriter &w, const KayitFarki &f, qint64 id)
{
    w.removePostings(QStringLiteral("TBLCARIHAR"), id, f.modulAdi);
    w.remove(core::CardRef{f.tablo, id}, QStringLiteral("delete from %1 where (ID=:IDC)").arg(f.tablo),
             {{QStringLiteral("IDC"), id}});
}

std::optional<CekKaydi> kayitOku(core::TfrmDmDac &dm, const KayitFarki &f, qint64 id)
{
    // Selecting all columns lets one query text serve both tables; a column that one of them lacks
    // is caught by v and s below, not by the database.
    db::Query q(dm.FDTransSORGU, QStringLiteral("select * from %1 where (ID=:IDC)").arg(f.tablo));
    q.setParam(QStringLiteral("IDC"), id);
    const db::RowSet rs = q.openAll();
    q.close();
    if (rs.rowCount() == 0)
        return std::nullopt;
    auto v = [&rs](const QString &kolon) {
        const int c = rs.indexOf(kolon);
        return c < 0 ? db::Value() : rs.value(0, c);
    };
    CekKaydi k;
    k.id = id;
    k.kod = v(f.kodKolon).toString().trimmed();
    k.no = v(f.noKolon).toString().trimmed();
    k.cariId = v(f.cariKolon()).toInt64();
    k.tarih = v(f.tarihKolon()).toDate();
    // A NULL time becomes an invalid QTime, which stays distinct from a stored midnight.
    k.saat = v(f.saatKolon()).isNull() ? QTime() : v(f.saatKolon()).toTime();
    k.vade = v(QStringLiteral("VADETARIHI")).toDate();
    const db::Value t = v(QStringLiteral("TUTAR"));
    // A NULL amount is read as 0, so the record always holds a number.
    k.tutar = accounts::para(t.isNull() ? 0.0 : t.toDouble());
    k.doviz = s(rs, "DOVIZ");
    k.aciklama = s(rs, "ACIKLAMA");
    k.asilCiro = s(rs, "ASILCIRO");
    k.asilBorclu = s(rs, "ASILBORCLU");
    k.bankaAdi = s(rs, "BANKAADI");
    k.ibanNo = s(rs, "IBANNO");
    k.kefil1 = s(rs, "KEFIL1");
    k.kefil2 = s(rs, "KEFIL2");
    k.devir = s(rs, "DEVIR");
    k.yer = v(f.yerKolon).toString().trimmed();
    k.durum = v(f.durumKolon).toString().trimmed();
    k.bordroId = s(rs, "BORDROID");
    k.damga = core::RecordStamp::of(rs, 0);
    return k;
}

// A narrow read of four columns for callers that need just the current position; nullopt means
// that the row is gone.
std::optional<KayitYeri> kayitYeri(core::TfrmDmDac &dm, const KayitFarki &f, qint64 id)
{
    db::Query q(dm.FDTransSORGU,
                QStringLiteral("select %1, %2, BORDROID, DEVIR from %3 where ID=:IDC").arg(f.yerKolon, f.durumKolon, f.tablo));
    q.setParam(QStringLiteral("IDC"), id);
    q.open();
    if (!q.next()) {
        q.close();
        return std::nullopt;
    }
    // The values fill KayitYeri by position, so the order of the columns in the SELECT and of the
    // fields in the struct must change together.
    KayitYeri y{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                q.value(3).toString().trimmed()};
    q.close();
    return y;
}

} // namespace cheques
