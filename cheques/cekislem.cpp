/*
 * Carries out one portfolio operation on a stored cheque or note, or takes it back, as a single
 * save. islemKaydet checks the rights, reads the instrument and hands core::saveRecord three
 * callbacks: the input checks, the checks under the row lock and the writes. What gets written
 * follows a table with one entry per operation, while the allowed pairs and the target come from
 * the operation's definition in ledgers::cek. Rows in the account, cash and bank ledgers are found
 * again by MODULID and MODULADI, so checking, writing and removing must use the same link text.
 */
#include "cheques/cekislem.h"

#include "cheques/ceksorgu.h"
#include "core/kesinlestirme.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/ledgers/cari.h"
#include "platform/ui/message.h"

#include <QLineEdit>
#include <QTime>

namespace cheques {

namespace {

using namespace ledgers::cek;

// How an operation writes: the ledger of its own row, the instrument's date and time columns it sets (or
// empties when taken back), whether it marks the entry posting's due state, whether it keeps the amount paid of
// a note, and the posting texts of each kind.
struct Metinler
{
    QString tur;       // ISLEMTIPI
    QString islemAdi;  // ISLEMADI
    QString ortaMetin; // between the number and the description in ACIKLAMA
};

// Matters for notes alone: islemYaz tests for Belge::Senet before it looks at this value. For a
// note of 500, Tutar and Sifir both store 500 when carried out; taken back, Tutar leaves NULL and
// Sifir leaves 0.
enum class Odenen {
    Dokunmaz, // not a collection or payment
    Tutar,    // carried out: ODENEN = TUTAR; taken back: empty
    Sifir,    // as Tutar, but taken back: 0 (the collection into a bank account)
};

// An empty defter or tarihKolonu works as a switch: islemYaz and kilitliKontroller then skip the
// ledger or the date. saatKolonu has no test of its own, so it must be filled whenever tarihKolonu
// is.
struct IslemYazimi
{
    Islem islem;
    QString defter;      // TBLCARIHAR (the endorsement), TBLKASAHAR, TBLBNKHESAPHAR; empty: none
    QString kartKolonu;  // the ledger row's card column
    QString tarihKolonu; // the instrument's date column the operation sets; empty: none
    QString saatKolonu;
    bool vadeIsareti = false;
    Odenen odenen = Odenen::Dokunmaz;
    Metinler cek, senet;
    const Metinler &metin(Belge b) const { return b == Belge::Cek ? cek : senet; }
};

// The texts hold Turkish letters, which take two bytes each in UTF-8; read as Latin-1, "Ç" would
// be stored as two wrong characters.
Metinler mt(const char *tur, const char *ad, const char *orta)
{
    return {QString::fromUtf8(tur), QString::fromUtf8(ad), QString::fromUtf8(orta)};
}

// Built on the first call and constant afterwards, so the references that yazim hands out stay
// valid. The entries are filled by position, so a field put in the middle of IslemYazimi shifts
// the values of every row here.
const QVector<IslemYazimi> &yazimlar()
{
    static const QString cari = QStringLiteral("TBLCARIHAR"), kasa = QStringLiteral("TBLKASAHAR"),
                         banka = QStringLiteral("TBLBNKHESAPHAR");
    static const QString cariId = QStringLiteral("CARIID"), kasaId = QStringLiteral("KASAID"),
                         hesapId = QStringLiteral("HESAPID");
    static const QString verCariT = QStringLiteral("VERCARITARIH"), verCariS = QStringLiteral("VERCARISAAT"),
                         verBankaT = QStringLiteral("VERBANKATARIH"), verBankaS = QStringLiteral("VERBANKASAAT");
    // Entries with empty texts insert no posting: CaridenIadeAl removes the one the endorsement
    // wrote, and BankayaVer and CarideTahsil have no ledger at all and change the instrument's row
    // alone.
    static const QVector<IslemYazimi> t = {
        {Islem::CariyeCik, cari, cariId, verCariT, verCariS, false, Odenen::Dokunmaz,
         mt("CC", "Çek Çıkış", " Nolu Çek,"), mt("SC", "Senet Çıkış", " Nolu Senet,")},
        {Islem::CaridenIadeAl, cari, cariId, verCariT, verCariS, false, Odenen::Dokunmaz, {}, {}},
        {Islem::BankayaVer, {}, {}, verBankaT, verBankaS, false, Odenen::Dokunmaz, {}, {}},
        {Islem::KasayaTahsil, kasa, kasaId, {}, {}, true, Odenen::Tutar, mt("CG", "Çek Girişi", " Nolu Çek,"),
         mt("SG", "Senet Giriş", " Nolu Senet Tahsilat,")},
        {Islem::HesabaTahsil, banka, hesapId, {}, {}, true, Odenen::Sifir, mt("CG", "Çek Girişi", " Nolu Çek,"),
         mt("SG", "Senet Girişi", " Nolu Senet Tahsilat,")},
        {Islem::CarideTahsil, {}, {}, {}, {}, false, Odenen::Dokunmaz, {}, {}},
        {Islem::KasadanOde, kasa, kasaId, {}, {}, true, Odenen::Tutar, mt("CO", "Şirket Çek Çıkış", " Nolu Çek,"),
         mt("SO", "Şirket Senet Çıkış", " Nolu Senet Ödeme,")},
        {Islem::HesaptanOde, banka, hesapId, {}, {}, true, Odenen::Tutar,
         mt("CO", "Şirket Çek Çıkış", " Nolu Çek,"), mt("SO", "Şirket Senet Çıkış", " Nolu Senet Ödeme")},
    };
    return t;
}

// Searches by value, so the entries may stand in any order. Reaching Q_UNREACHABLE is undefined
// behaviour, so a new Islem needs its entry in yazimlar before anything asks for it.
const IslemYazimi &yazim(Islem islem)
{
    for (const IslemYazimi &y : yazimlar())
        if (y.islem == islem)
            return y;
    Q_UNREACHABLE();
}

// The link text of the operation's own rows.
QString baglanti(const IslemTanimi &t, Belge belge)
{
    const Tablo &tb = tablo(belge);
    // The endorsement lies in TBLCARIHAR beside the entry posting, with the same MODULID, and
    // MODULADI alone tells them apart. Giving out and taking back must both use cikisModulu; with
    // the entry's text, the return would remove the entry posting.
    if (t.islem == Islem::CariyeCik || t.islem == Islem::CaridenIadeAl)
        return tb.cikisModulu;
    // Collections and payments share the link text of the entry posting without a clash, because
    // their own rows stand in TBLKASAHAR or TBLBNKHESAPHAR.
    return t.tip == Tip::Musteri ? tb.girisModulu : tb.sirketModulu;
}

// The link text of the instrument's entry posting.
QString girisBaglantisi(const IslemTanimi &t, Belge belge)
{
    const Tablo &tb = tablo(belge);
    return t.tip == Tip::Musteri ? tb.girisModulu : tb.sirketModulu;
}

// Turns NULL into 0, the value that a request and the input checks read as "none".
qint64 kimlik(const db::Value &v)
{
    return v.isNull() ? 0 : v.toInt64();
}

// The empty name for Hedef::Yok is not meant for use: islemKaydet tests for Yok before it builds a
// card. Without a default label the compiler can warn when a new Hedef is not handled.
QString hedefTablosu(Hedef h)
{
    switch (h) {
    case Hedef::Cari:
        return QStringLiteral("TBLCARIKAYIT");
    case Hedef::Kasa:
        return QStringLiteral("TBLKASAKAYIT");
    case Hedef::Banka:
        return QStringLiteral("TBLBNKHESAPKAYIT");
    case Hedef::Yok:
        break;
    }
    return {};
}

QString vadeMetni(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A table name cannot be bound as a parameter, so it is put into the SQL text and has to be one of
// the program's own constants. All ids are collected and the query closed before returning, so the
// caller's updates do not run over an open result.
QList<qint64> bagliSatirlar(core::TfrmDmDac &dm, const QString &tablo, qint64 id, const QString &modul)
{
    db::Query q(dm.FDTransSORGU,
                QStringLiteral("select ID from %1 where (MODULID=:MID) and (MODULADI=:MAD)").arg(tablo));
    q.setParam(QStringLiteral("MID"), id);
    q.setParam(QStringLiteral("MAD"), modul);
    q.open();
    QList<qint64> out;
    while (q.next())
        out.append(q.value(0).toInt64());
    q.close();
    return out;
}

QString belgeAdi(Belge b)
{
    return b == Belge::Cek ? QStringLiteral("Çek") : QStringLiteral("Senet");
}

} // namespace

QList<QDate> bagliTarihler(core::TfrmDmDac &dm, const QString &tablo, qint64 id, const QString &modul)
{
    db::Query q(dm.FDTransSORGU,
                QStringLiteral("select TARIH from %1 where (MODULID=:MID) and (MODULADI=:MAD)").arg(tablo));
    q.setParam(QStringLiteral("MID"), id);
    q.setParam(QStringLiteral("MAD"), modul);
    q.open();
    QList<QDate> out;
    // A linked row without a date adds nothing, so the record lock is not asked about it.
    while (q.next())
        if (!q.value(0).isNull())
            out.append(q.value(0).toDate());
    q.close();
    return out;
}

std::optional<Belgesi> belgeOku(core::TfrmDmDac &dm, Belge belge, qint64 id)
{
    cekSorgulariniKaydet();
    const Tablo &tb = tablo(belge);
    const db::RowSet rows = dm.okuHepsi(tb.bulSorgusu, {{QStringLiteral("IDC"), id}});
    if (rows.isEmpty())
        return std::nullopt;
    auto v = [&rows](const QString &kolon) { return rows.value(0, kolon); };
    auto s = [&v](const char *kolon) { return v(QString::fromLatin1(kolon)).toString().trimmed(); };
    Belgesi b;
    b.belge = belge;
    b.id = id;
    const std::optional<Tip> tip = tipi(s("TIPI"));
    // An unrecognised TIPI still leaves Musteri in tip, because the field needs a value;
    // tipBilinir is what tells a real customer's instrument from this fallback.
    b.tipBilinir = tip.has_value();
    b.tip = tip.value_or(Tip::Musteri);
    b.kod = v(tb.kodKolonu).toString().trimmed();
    b.no = v(tb.noKolonu).toString().trimmed();
    b.cift = cift(v(tb.yerKolonu).toString(), v(tb.durumKolonu).toString());
    b.aciklama = s("ACIKLAMA");
    b.asilCiro = s("ASILCIRO");
    b.asilBorclu = s("ASILBORCLU");
    b.bankaAdi = s("BANKAADI");
    b.ibanNo = s("IBANNO");
    b.doviz = s("DOVIZ");
    b.bordroId = s("BORDROID");
    b.devir = s("DEVIR");
    // A NULL ODENEN leaves the optional empty, which keeps "nothing recorded" apart from a stored
    // 0, the value that taking back a collection into a bank account leaves behind.
    if (belge == Belge::Senet) {
        b.kefil1 = s("KEFIL1");
        b.kefil2 = s("KEFIL2");
        if (!v(QStringLiteral("ODENEN")).isNull())
            b.odenen = core::paraOku(v(QStringLiteral("ODENEN")));
    }
    b.alCariId = kimlik(v(QStringLiteral("ALCARIID")));
    b.verCariId = kimlik(v(QStringLiteral("VERCARIID")));
    b.verBankaId = kimlik(v(QStringLiteral("VERBANKAID")));
    b.tahKasaId = kimlik(v(QStringLiteral("TAHKASAID")));
    b.alCariTarih = v(QStringLiteral("ALCARITARIH")).toDate();
    b.verCariTarih = v(QStringLiteral("VERCARITARIH")).toDate();
    b.verBankaTarih = v(QStringLiteral("VERBANKATARIH")).toDate();
    b.vade = v(QStringLiteral("VADETARIHI")).toDate();
    b.tutar = core::paraOku(v(QStringLiteral("TUTAR")));
    // Taken from the same row as the fields above, so the stamp belongs to exactly the state that
    // was read.
    b.damga = core::RecordStamp::of(rows, 0);
    return b;
}

bool geriAlir(const IslemIstegi &i)
{
    const IslemTanimi &t = islem(i.islem);
    return t.geriAlma || (t.secimli && i.geri);
}

Cift sonrakiCift(const IslemIstegi &i)
{
    const IslemTanimi &t = islem(i.islem);
    // A request that is not reversed, or an operation without a geriSonra, ends in sonra. The
    // return from the account is an operation of its own, so its result is its own sonra, though
    // geriAlir is true for it.
    return t.secimli && i.geri && t.geriSonra ? *t.geriSonra : t.sonra;
}

QString durumUygunDegilMesaji(Belge belge, const Cift &c, const QString &islemAdi)
{
    // A code that has no display text is shown as stored, and an empty one as "-", so the sentence
    // has no gap when the row holds an unexpected pair.
    auto metin = [](const QString &m, const QString &kod) { return m.isEmpty() ? kod : m; };
    const QString yer = c.yer.isEmpty() ? QStringLiteral("-") : metin(yerMetni(c.yer), c.yer);
    const QString durum = c.durum.isEmpty() ? QStringLiteral("-") : metin(durumMetni(belge, c.durum), c.durum);
    return QStringLiteral("%1 şu an %2 / %3 durumunda; \"%4\" bu durumda yapılamaz. Listeyi yenileyip yeniden "
                          "deneyin.")
        .arg(belgeAdi(belge), yer, durum, islemAdi);
}

// Returns the first refusal found, so the order of the tests decides which message the user sees.
// It shows nothing itself; islemKaydet puts the Ret into a message box.
std::optional<Ret> girdiKontrolu(const IslemIstegi &i, const Belgesi &b)
{
    const IslemTanimi &t = islem(i.islem);
    const bool cek = i.belge == Belge::Cek;
    if (i.islem == Islem::CariyeCik) {
        // The test against 0 matters when the instrument has no ALCARIID, which is read as 0: with
        // nothing chosen, 0 would equal 0 and the user would be told that the accounts are the
        // same instead of being asked to choose one.
        if (i.hedefId != 0 && i.hedefId == b.alCariId)
            return Ret{QStringLiteral("ALINAN CARİ ile VERİLEN CARİ aynı olamaz.."), QStringLiteral("Uyarı")};
        if (i.hedefId == 0)
            return Ret{cek ? QStringLiteral("ÇEKİ çıkıcağınız CARİYİ seçmelisiniz.")
                           : QStringLiteral("SENEDİ çıkıcağınız CARİYİ seçmelisiniz."),
                       QStringLiteral("Eksik Bilgi")};
    }
    if (!i.tarih.isValid())
        return Ret{QStringLiteral("İşlem Tarihi Bilgisi Olmalıdır"), QStringLiteral("Eksik Bilgi")};
    // A reversal needs no target from the user: the target column is emptied and the ledger rows
    // are found by their link. Hedef::Cari passes here because the endorsement's account was
    // tested above.
    if (!geriAlir(i) && i.hedefId == 0) {
        switch (t.hedef) {
        case Hedef::Kasa:
            return Ret{QStringLiteral("İşlem yapılacak KASAYI seçmelisiniz."), QStringLiteral("Eksik Bilgi")};
        case Hedef::Banka:
            return Ret{QStringLiteral("İşlem yapılacak HESABI seçmelisiniz."), QStringLiteral("Eksik Bilgi")};
        case Hedef::Cari:
        case Hedef::Yok:
            break;
        }
    }
    return std::nullopt;
}

bool kilitliKontroller(core::TfrmDmDac &dm, const IslemIstegi &i)
{
    const IslemTanimi &t = islem(i.islem);
    const IslemYazimi &y = yazim(i.islem);
    const Tablo &tb = tablo(i.belge);
    // The pair as stored now, under the lock the save holds on the row.
    QString sutunlar = QStringLiteral("TIPI, %1, %2").arg(tb.yerKolonu, tb.durumKolonu);
    // Appended last, so the date is value(3) below, after TIPI, the place and the state at 0 to 2.
    // A column added before it would shift these numbers.
    if (!y.tarihKolonu.isEmpty())
        sutunlar += QStringLiteral(", ") + y.tarihKolonu;
    db::Query q(dm.FDTransSORGU, QStringLiteral("select %1 from %2 where ID=:ID").arg(sutunlar, tb.tablo));
    q.setParam(QStringLiteral("ID"), i.belgeId);
    q.open();
    if (!q.next()) {
        q.close();
        throw core::SaveConflict(core::KayitSilinmisMesaji);
    }
    const std::optional<Tip> tip = tipi(q.value(0).toString());
    const Cift simdi = cift(q.value(1).toString(), q.value(2).toString());
    const QDate belgeTarihi = y.tarihKolonu.isEmpty() ? QDate() : q.value(3).toDate();
    q.close();
    // An unknown TIPI is refused here as well, since sunulur needs a type and no fallback is
    // wanted when deciding what may be written.
    if (!tip || !sunulur(i.islem, *tip, simdi))
        throw core::SaveConflict(durumUygunDegilMesaji(i.belge, simdi, t.adlar(i.belge).ad));

    // The record lock on every stored date the operation changes, deletes or marks.
    QList<QDate> tarihler;
    if (belgeTarihi.isValid())
        tarihler.append(belgeTarihi);
    // The endorsement inserts a new posting and leaves existing ones alone, so it has no stored
    // date to ask about. A cash or bank operation is asked about when carried out too, because
    // islemYaz rewrites a row it finds by its link.
    if (!y.defter.isEmpty() && i.islem != Islem::CariyeCik)
        tarihler += bagliTarihler(dm, y.defter, i.belgeId, baglanti(t, i.belge));
    if (y.vadeIsareti)
        tarihler += bagliTarihler(dm, QStringLiteral("TBLCARIHAR"), i.belgeId, girisBaglantisi(t, i.belge));
    // Stops at the first refused date, so the user gets one message even when several linked rows
    // are locked.
    for (const QDate &d : tarihler)
        if (!core::Kesinlestirme(d))
            return false;
    return true;
}

QString kayitAciklamasi(const IslemIstegi &i, const Belgesi &b)
{
    // A cheque numbered 123, due on 15.03.2025 and collected in cash with the description " elden
    // ", gives "15.03.2025, 123 Nolu Çek,elden". Without a valid due date the text starts with the
    // comma.
    return vadeMetni(b.vade) + QStringLiteral(", ") + b.no + yazim(i.islem).metin(i.belge).ortaMetin +
           i.aciklama.trimmed();
}

// Relies on kilitliKontroller having passed in the same save, as it does not test the pair or the
// dates again. The instrument comes first, then the due state of the entry posting, then the
// operation's own ledger row, with an early return once nothing is left to write.
void islemYaz(core::SaveWriter &w, const IslemIstegi &i)
{
    core::TfrmDmDac &dm = w.dm();
    const std::optional<Belgesi> okunan = belgeOku(dm, i.belge, i.belgeId);
    if (!okunan)
        throw core::RecordNotFound("the instrument is gone");
    const Belgesi &b = *okunan;
    const IslemTanimi &t = islem(i.islem);
    const IslemYazimi &y = yazim(i.islem);
    const Tablo &tb = tablo(i.belge);
    const core::Session &s = core::session();
    const bool geri = geriAlir(i);
    const Cift sonra = sonrakiCift(i);
    // Read once, so the instrument, the marked postings and the new ledger row of one operation
    // carry the same moment.
    const QDateTime simdi = core::auditTime();
    const QTime saat = simdi.time();
    const double tutar = b.tutar.toDouble();

    // The instrument row.
    QStringList atamalar = {QStringLiteral("%1=:YER").arg(tb.yerKolonu), QStringLiteral("%1=:DURUM").arg(tb.durumKolonu),
                            QStringLiteral("EDITUSER=:KULLANICI"), QStringLiteral("EDITDATE=:ZAMAN")};
    // Grows side by side with atamalar: each clause added below needs its parameter here under the
    // same name.
    core::Params p = {{QStringLiteral("YER"), sonra.yer},
                      {QStringLiteral("DURUM"), sonra.durum},
                      {QStringLiteral("KULLANICI"), s.KullaniciAdi},
                      {QStringLiteral("ZAMAN"), simdi},
                      {QStringLiteral("ID"), i.belgeId}};
    if (!t.hedefKolonu.isEmpty()) {
        atamalar.append(QStringLiteral("%1=:HEDEF").arg(t.hedefKolonu));
        // A reversal binds an empty db::Value, so the column becomes NULL instead of holding an id
        // of 0.
        p.emplace_back(QStringLiteral("HEDEF"), geri ? db::Value() : db::Value(i.hedefId));
    }
    if (!y.tarihKolonu.isEmpty()) {
        atamalar.append(QStringLiteral("%1=:TARIH").arg(y.tarihKolonu));
        atamalar.append(QStringLiteral("%1=:SAAT").arg(y.saatKolonu));
        p.emplace_back(QStringLiteral("TARIH"), geri ? db::Value() : core::dateParam(i.tarih));
        p.emplace_back(QStringLiteral("SAAT"), geri ? db::Value() : db::Value(saat));
    }
    if (i.belge == Belge::Senet && y.odenen != Odenen::Dokunmaz) {
        atamalar.append(QStringLiteral("ODENEN=:ODENEN"));
        p.emplace_back(QStringLiteral("ODENEN"), !geri                     ? db::Value(tutar)
                                                 : y.odenen == Odenen::Sifir ? db::Value(0.0)
                                                                             : db::Value());
    }
    w.updateRecord(core::CardRef{tb.tablo, i.belgeId},
                   QStringLiteral("UPDATE %1 SET %2 WHERE ID=:ID").arg(tb.tablo, atamalar.join(QLatin1Char(','))), p);
    w.wroteCard(tb.tablo, i.belgeId);

    // The due state of the entry posting: settled by a collection or payment, open again when taken back.
    if (y.vadeIsareti) {
        const QString cari = QStringLiteral("TBLCARIHAR");
        // Finding no linked row is not an error: the loop then does nothing, and the operation
        // goes on without a posting to mark.
        for (qint64 satir : bagliSatirlar(dm, cari, i.belgeId, girisBaglantisi(t, i.belge)))
            w.updateRow(cari, satir,
                        QStringLiteral("UPDATE TBLCARIHAR SET VADEDRM=:VD, EDITUSER=:KULLANICI, EDITDATE=:ZAMAN "
                                       "WHERE ID=:SATIR"),
                        {{QStringLiteral("VD"), geri ? ledgers::cari::VadeDevam : ledgers::cari::VadeTamam},
                         {QStringLiteral("KULLANICI"), s.KullaniciAdi},
                         {QStringLiteral("ZAMAN"), simdi},
                         {QStringLiteral("SATIR"), satir}});
    }

    if (y.defter.isEmpty())
        return;
    const QString modul = baglanti(t, i.belge);
    // Everything below builds a row, so a reversal ends here. The instrument's own columns were
    // emptied further up.
    if (geri) {
        w.removePostings(y.defter, i.belgeId, modul);
        return;
    }
    const Metinler &m = y.metin(i.belge);
    // True when value leaves: an own instrument being paid, or one endorsed to an account. A
    // customer's cheque of 1000 collected in cash gives GCKOD "G" and ALACAK 1000; an own cheque
    // of 1000 paid from cash gives "C" and BORC 1000.
    const bool borc = t.tip == Tip::Sirket || i.islem == Islem::CariyeCik;
    core::Params satir = {
        {QStringLiteral("KART"), i.hedefId},
        {QStringLiteral("DNMID"), s.DonemID},
        {QStringLiteral("TARIH"), core::dateParam(i.tarih)},
        {QStringLiteral("SAAT"), db::Value(saat)},
        {QStringLiteral("MODULID"), i.belgeId},
        {QStringLiteral("MODULADI"), modul},
        {QStringLiteral("ISLEMADI"), m.islemAdi},
        {QStringLiteral("TUTAR"), tutar},
        {QStringLiteral("DOVIZ"), b.doviz},
        {QStringLiteral("GCKOD"), borc ? QStringLiteral("C") : QStringLiteral("G")},
        {QStringLiteral("ACIKLAMA"), kayitAciklamasi(i, b)},
        {QStringLiteral("ISLEMTIPI"), m.tur},
        {QStringLiteral("KULLANICI"), s.KullaniciAdi},
        {QStringLiteral("ZAMAN"), simdi},
    };
    const QString tutarKolonu = borc ? QStringLiteral("BORC") : QStringLiteral("ALACAK");
    if (i.islem == Islem::CariyeCik) {
        // The endorsement is always a new posting on the account that receives the instrument.
        satir.emplace_back(QStringLiteral("HRKKOD"), w.nextCode(y.defter));
        satir.emplace_back(QStringLiteral("VADESI"), core::dateParam(b.vade));
        // A fresh endorsement starts with an open due state; without a valid due date nothing can
        // fall due, so the state stays NULL.
        satir.emplace_back(QStringLiteral("VADEDRM"), b.vade.isValid() ? db::Value(ledgers::cari::VadeDevam)
                                                                       : db::Value());
        w.insertLarge(y.defter,
                      QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,ISLEMADI,"
                                     "BORC,DOVIZ,VADESI,VADEDRM,GCKOD,ACIKLAMA,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES "
                                     "(:KART,:DNMID,:HRKKOD,:TARIH,:SAAT,:MODULID,:MODULADI,:ISLEMADI,:TUTAR,:DOVIZ,"
                                     ":VADESI,:VADEDRM,:GCKOD,:ACIKLAMA,:ISLEMTIPI,:KULLANICI,:ZAMAN) RETURNING ID"),
                      satir);
        return;
    }
    // A cash or bank row found by its link is rewritten (its code kept), else inserted with the ledger's next code.
    core::PostingWrite pw;
    pw.table = y.defter;
    pw.moduleId = i.belgeId;
    pw.moduleName = modul;
    // %2 and %3 take the card and amount columns, so one text serves both the cash and the bank
    // ledger. HRKKOD is left out of the SET list, which is how the row keeps its code. :MDLID and
    // :MDLAD are not in satir; they stand for the link given in moduleId and moduleName.
    pw.updateSql = QStringLiteral("UPDATE %1 SET %2=:KART,DNMID=:DNMID,MODULID=:MODULID,MODULADI=:MODULADI,"
                                  "TARIH=:TARIH,SAAT=:SAAT,ISLEMADI=:ISLEMADI,%3=:TUTAR,DOVIZ=:DOVIZ,GCKOD=:GCKOD,"
                                  "ACIKLAMA=:ACIKLAMA,ISLEMTIPI=:ISLEMTIPI,SAVEUSER=:KULLANICI,SAVEDATE=:ZAMAN "
                                  "WHERE (MODULID=:MDLID) and (MODULADI=:MDLAD)")
                       .arg(y.defter, y.kartKolonu, tutarKolonu);
    pw.updateParams = satir;
    // Everything is captured by copy, even y, which is a reference here, so the callback does not
    // depend on this function's locals. The code comes in as an argument because only an inserted
    // row needs one.
    pw.insert = [satir, y, tutarKolonu](core::SaveWriter &yazan, const QString &kod) {
        core::Params ins = satir;
        ins.emplace_back(QStringLiteral("HRKKOD"), kod);
        yazan.insertLarge(y.defter,
                          QStringLiteral("INSERT INTO %1 (%2,DNMID,HRKKOD,MODULID,MODULADI,TARIH,SAAT,ISLEMADI,%3,DOVIZ,"
                                         "GCKOD,ACIKLAMA,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:KART,:DNMID,:HRKKOD,"
                                         ":MODULID,:MODULADI,:TARIH,:SAAT,:ISLEMADI,:TUTAR,:DOVIZ,:GCKOD,:ACIKLAMA,"
                                         ":ISLEMTIPI,:KULLANICI,:ZAMAN) RETURNING ID")
                              .arg(y.defter, y.kartKolonu, tutarKolonu),
                          ins);
    };
    w.writePosting(pw);
}

core::SaveOutcome islemKaydet(QWidget *form, QLineEdit *idEdit, const IslemIstegi &i)
{
    // A stored record is changed: the edit right, as every save of one asks; taking an operation back removes or
    // empties what it wrote, so it needs the delete right as well.
    if (!core::yazmaYetkisi(true))
        return core::SaveOutcome::Refused;
    if (geriAlir(i) && !core::silmeYetkisi())
        return core::SaveOutcome::Refused;
    core::TfrmDmDac *dm = core::frmDmDac;
    const IslemTanimi &t = islem(i.islem);

    core::SaveRequest r;
    r.form = form;
    // The operation date is checked against the record lock only, not against the active period.
    r.hasDate = false;
    r.idEdit = idEdit;
    // Without an edit box to read, the save learns the record's id from this text.
    if (!idEdit)
        r.recordId = QString::number(i.belgeId);
    r.table = tablo(i.belge).tablo;
    r.dateColumn.clear();
    // The card the operation writes into, or (taken back) the one it wrote into.
    qint64 kart = i.hedefId;
    // Read ahead of the save for the card below and for the input checks; islemYaz reads it again
    // for the writes. If it is gone, b stays empty and the refusal comes from fieldChecks.
    std::optional<Belgesi> b = dm ? belgeOku(*dm, i.belge, i.belgeId) : std::nullopt;
    // A reversal takes the card from the instrument and not from the request: undoing a collection
    // into cash box 4 names card 4, even if the request holds 7. It has to be read now, since the
    // write empties the column.
    if (geriAlir(i) && b && !t.hedefKolonu.isEmpty()) {
        if (t.hedefKolonu == QLatin1String("VERCARIID"))
            kart = b->verCariId;
        else if (t.hedefKolonu == QLatin1String("VERBANKAID"))
            kart = b->verBankaId;
        else
            kart = b->tahKasaId;
    }
    // An id of 0, for example from a column that was NULL, names no card and is left out.
    if (t.hedef != Hedef::Yok && kart > 0)
        r.cards.append(core::CardRef{hedefTablosu(t.hedef), kart});
    r.fieldChecks = [i, b] {
        if (!b)
            throw core::SaveConflict(core::KayitSilinmisMesaji);
        if (const std::optional<Ret> ret = girdiKontrolu(i, *b)) {
            core::session().MesajCevap =
                int16_t(ui::showMessage(ret->mesaj, ret->baslik, QMessageBox::Warning, QMessageBox::Ok));
            return false;
        }
        return core::Kesinlestirme(i.tarih);
    };
    r.lockedChecks = [i] { return kilitliKontroller(*core::frmDmDac, i); };
    r.write = [i](core::SaveWriter &w) { islemYaz(w, i); };
    return core::saveRecord(r);
}

} // namespace cheques
