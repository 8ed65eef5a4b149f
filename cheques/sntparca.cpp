/*
 * Collects a customer's note into a cash box in parts, or pays an own note out of one, and takes
 * an own note's parts back. What differs between the two directions stands in one definition per
 * direction, which the checks and writes read. Each operation fills a save request: checks on the
 * input, checks repeated on the stored row under the lock, then the writes in one transaction. How
 * much is settled is summed from the cash rows, so those rows and the note's ODENEN must change
 * together. Taking parts back restores the waiting pair and, for a note outside a slip, its entry
 * posting.
 */
#include "cheques/sntparca.h"

#include "cheques/cekislem.h"
#include "core/kesinlestirme.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/kasa.h"
#include "platform/db/query.h"
#include "platform/ui/message.h"

#include <QTime>

namespace cheques {

namespace {

using namespace ledgers::cek;

const QString SenetTablosu = QStringLiteral("TBLSENETKAYIT");
const QString CariHar = QStringLiteral("TBLCARIHAR");
const QString KasaHar = QStringLiteral("TBLKASAHAR");

// An invalid date gives an empty text, and the separators around it in a description remain.
QString vadeMetni(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Shows a refusal and keeps the pressed button in the session's MesajCevap.
void uyar(const Ret &r)
{
    core::session().MesajCevap = int16_t(ui::showMessage(r.mesaj, r.baslik, QMessageBox::Warning, QMessageBox::Ok));
}

// The note's kind, pair and slip as stored now, under the lock the save holds on its row.
struct SimdikiSenet
{
    // Left unset, this compares unequal to both kinds, so the checks under the lock refuse the
    // note.
    std::optional<Tip> tip;
    Cift cift;
    bool bordrodan = false;
};

// Reads through the transaction's query, so the result is the row as the running save sees it. A
// row that is gone becomes a conflict, which ends the save instead of returning an empty state.
SimdikiSenet simdikiSenet(core::TfrmDmDac &dm, qint64 id)
{
    db::Query q(dm.FDTransSORGU,
                QStringLiteral("select TIPI, SENETYERI, SENEDINDRM, BORDROID from TBLSENETKAYIT where ID=:ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    if (!q.next()) {
        q.close();
        throw core::SaveConflict(core::KayitSilinmisMesaji);
    }
    SimdikiSenet s;
    s.tip = tipi(q.value(0).toString());
    s.cift = cift(q.value(1).toString(), q.value(2).toString());
    // NULL, blanks and "0" all mean that the note is in no slip. bordrodan() applies the same rule
    // to a loaded note, and the two must agree: the check and the write would otherwise treat the
    // entry posting differently.
    const QString bordro = q.value(3).isNull() ? QString() : q.value(3).toString().trimmed();
    s.bordrodan = !bordro.isEmpty() && bordro != QLatin1String("0");
    q.close();
    return s;
}

// A part is posted to the account the note came from when it is collected, and to the account it
// was given to when it is paid.
qint64 cariId(const Belgesi &b, Parca p)
{
    return p == Parca::Tahsilat ? b.alCariId : b.verCariId;
}

// The cash boxes the note's parts were written into.
QList<qint64> parcaKasalari(core::TfrmDmDac &dm, qint64 senetId, const QString &modul)
{
    parcaSorgulariniKaydet();
    const db::RowSet r = dm.okuHepsi(QStringLiteral("QrySntParKasalari"),
                                     {{QStringLiteral("MID"), senetId}, {QStringLiteral("MAD"), modul}});
    QList<qint64> out;
    for (int i = 0; i < r.rowCount(); ++i)
        if (!r.value(i, 0).isNull())
            out.append(r.value(i, 0).toInt64());
    return out;
}

} // namespace

const ParcaTanimi &parcaTanimi(Parca parca)
{
    using namespace ledgers::cari::ModulAdi;
    // Each definition is built on the first call and then shared, so callers may keep the
    // reference.
    static const ParcaTanimi tahsilat = [] {
        ParcaTanimi t;
        t.parca = Parca::Tahsilat;
        t.tip = Tip::Musteri;
        t.islemAdi = QStringLiteral("SENEDİ KASAYA PARÇALI TAHSİL ET");
        t.dugme = QStringLiteral("Parçalı Kasa Tahsil");
        t.modulAdi = SenetGirisPar;
        t.girisModulu = SenetGiris;
        t.islemTipi = QStringLiteral("SGP");
        t.hareketAdi = QStringLiteral("Senet Giriş Parçalı");
        t.cariKolonu = QStringLiteral("ALCARIID");
        t.tutarKolonu = QStringLiteral("ALACAK");
        t.gcKod = QStringLiteral("G");
        // This pair must be set before the next line, which copies it into the offered pairs. A
        // note is offered for a part while it waits in the portfolio or is already partly
        // collected.
        t.parcali = {Yer::Kasa, Durum::Parcali};
        t.sunulur = {{Yer::Portfoy, Durum::Bekliyor}, t.parcali};
        t.fazlaMesaji = QStringLiteral("Senet İçin Tahsilat Toplamı, Senet Tutarından Fazla Olamaz.");
        t.sifirMesaji = QStringLiteral("Yeni Tahsilat Tutarı Sıfırdan Büyük Olmalıdır.");
        return t;
    }();
    static const ParcaTanimi odeme = [] {
        ParcaTanimi t;
        t.parca = Parca::Odeme;
        t.tip = Tip::Sirket;
        t.islemAdi = QStringLiteral("ŞİRKET SENEDİNİ KASADAN PARÇALI ÖDE");
        t.dugme = QStringLiteral("Parçalı Senet Kasadan Ödeme");
        t.modulAdi = SirketSenediPar;
        t.girisModulu = SirketSenedi;
        t.islemTipi = QStringLiteral("SCP");
        t.hareketAdi = QStringLiteral("Senet Çıkış Parçalı");
        t.cariKolonu = QStringLiteral("VERCARIID");
        t.tutarKolonu = QStringLiteral("BORC");
        t.gcKod = QStringLiteral("C");
        t.parcali = {Yer::Cari, Durum::KasaParcali};
        // An own note stays at the account while it is paid, so only the state differs between the
        // two pairs offered.
        t.sunulur = {{Yer::Cari, Durum::Bekliyor}, t.parcali};
        t.fazlaMesaji = QStringLiteral("Senet İçin Ödeme Toplamı, Senet Tutarından Fazla Olamaz.");
        t.sifirMesaji = QStringLiteral("Yeni Ödeme Tutarı Sıfırdan Büyük Olmalıdır.");
        return t;
    }();
    return parca == Parca::Tahsilat ? tahsilat : odeme;
}

Parca parcasi(Tip tip)
{
    return tip == Tip::Musteri ? Parca::Tahsilat : Parca::Odeme;
}

// True for the waiting pair and for the partial one, so that a second and later part can follow
// the first.
bool parcaSunulur(Parca parca, const Cift &c)
{
    return parcaTanimi(parca).sunulur.contains(cift(c.yer, c.durum));
}

// True only once a part has been written; taking parts back requires it.
bool parcaliMi(Parca parca, const Cift &c)
{
    return parcaTanimi(parca).parcali == cift(c.yer, c.durum);
}

QString toplamSorgusu(Parca parca)
{
    return parca == Parca::Tahsilat ? QStringLiteral("QrySntParTahTut") : QStringLiteral("QrySntParOdmTut");
}

// Shares its name with the list query lookup of the cheque and note lists; the parameter types
// tell the two apart.
QString listeSorgusu(Parca parca)
{
    return parca == Parca::Tahsilat ? QStringLiteral("QrySntParTahList") : QStringLiteral("QrySntParOdmList");
}

void parcaSorgulariniKaydet()
{
    static const bool kayitli = [] {
        // Parts are found by the note's ID, the direction's module name and the currency. A cash
        // row in another currency than the note's is not counted.
        const QString kosul = QStringLiteral("where (MODULID=:MID) and (MODULADI=:MAD) and (DOVIZ=:DV)");
        // The amounts are written as doubles, so each is cast to four decimals before the sum.
        // Parts of 0.1 and 0.2 then add up to exactly 0.3 and do not exceed a note of 0.3.
        core::registerNamedQuery(toplamSorgusu(Parca::Tahsilat),
                                 QStringLiteral("select SUM(CAST(ALACAK AS NUMERIC(18,4))) as TAHTUTAR from "
                                                "TBLKASAHAR ") + kosul);
        core::registerNamedQuery(toplamSorgusu(Parca::Odeme),
                                 QStringLiteral("select SUM(CAST(BORC AS NUMERIC(18,4))) as ODMTUTAR from "
                                                "TBLKASAHAR ") + kosul);
        // Has no currency condition, unlike the sum and the list.
        core::registerNamedQuery(QStringLiteral("QrySntParKasalari"),
                                 QStringLiteral("select distinct KASAID from TBLKASAHAR where (MODULID=:MID) and "
                                                "(MODULADI=:MAD)"));
        core::registerNamedQuery(QStringLiteral("QrySntParCariUnvan"),
                                 QStringLiteral("select UNVANSIRKET from TBLCARIKAYIT where ID=:ID"));
        for (Parca p : {Parca::Tahsilat, Parca::Odeme})
            core::registerNamedQuery(listeSorgusu(p),
                                     QStringLiteral("select * from TBLKASAHAR ") + kosul + QStringLiteral(" order by ID"));
        return true;
    }();
    (void)kayitli;
}

// A SUM over no rows still returns one row, holding NULL. That case gives a default Decimal, to
// which the callers add the new part.
decimal::Decimal parcaToplami(core::TfrmDmDac &dm, Parca parca, qint64 senetId, const QString &doviz)
{
    parcaSorgulariniKaydet();
    const db::RowSet r = dm.okuHepsi(toplamSorgusu(parca), {{QStringLiteral("MID"), senetId},
                                                           {QStringLiteral("MAD"), parcaTanimi(parca).modulAdi},
                                                           {QStringLiteral("DV"), doviz}});
    if (r.rowCount() == 0 || r.value(0, 0).isNull())
        return {};
    return core::paraOku(r.value(0, 0));
}

// Returns the same rows that the sum counts, in the order they were inserted by ID.
db::RowSet parcaSatirlari(core::TfrmDmDac &dm, Parca parca, qint64 senetId, const QString &doviz)
{
    parcaSorgulariniKaydet();
    return dm.okuHepsi(listeSorgusu(parca), {{QStringLiteral("MID"), senetId},
                                             {QStringLiteral("MAD"), parcaTanimi(parca).modulAdi},
                                             {QStringLiteral("DV"), doviz}});
}

bool bordrodan(const Belgesi &b)
{
    const QString k = b.bordroId.trimmed();
    return !k.isEmpty() && k != QLatin1String("0");
}

// Writes the amount with a decimal comma for descriptions: 1250.5 becomes "1250,5".
QString tutarMetni(const decimal::Decimal &d)
{
    return d.normalized().toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

// Checks only the request itself and reads no database. The first failing point is returned in the
// order amount, cash box, date; nullopt means that all three passed.
std::optional<Ret> parcaGirdiKontrolu(const ParcaIstegi &i)
{
    const ParcaTanimi &t = parcaTanimi(i.parca);
    if (i.tutar.isZero() || i.tutar.isNegative())
        return Ret{t.sifirMesaji, QStringLiteral("Uyarı")};
    if (i.kasaId == 0)
        return Ret{QStringLiteral("İşlem yapılacak KASAYI seçmelisiniz."), QStringLiteral("Eksik Bilgi")};
    if (!i.tarih.isValid())
        return Ret{QStringLiteral("İşlem Tarihi Bilgisi Olmalıdır"), QStringLiteral("Eksik Bilgi")};
    return std::nullopt;
}

// Writes one part and must run inside the save, after the checks under the lock: it does not
// compare the total with the note's amount again. It updates the note, replaces or adds the
// account posting and inserts the cash row.
void parcaYaz(core::SaveWriter &w, const ParcaIstegi &i)
{
    core::TfrmDmDac &dm = w.dm();
    const std::optional<Belgesi> okunan = belgeOku(dm, Belge::Senet, i.senetId);
    if (!okunan)
        throw core::RecordNotFound("the note is gone");
    const Belgesi &b = *okunan;
    const ParcaTanimi &t = parcaTanimi(i.parca);
    const core::Session &s = core::session();
    const QDateTime simdi = core::auditTime();
    const QTime saat = simdi.time();
    // The sum is read before this part's cash row is inserted, so the new amount has to be added
    // by hand. With 300 stored and 200 new, ODENEN becomes 500. Reading it after the insert would
    // count the part twice.
    const decimal::Decimal toplam = parcaToplami(dm, i.parca, i.senetId, b.doviz) + i.tutar;
    const bool slip = bordrodan(b);

    // The partial pair is written for each part, including the one that reaches the full amount;
    // further parts are then stopped by the total.
    w.updateRecord(core::CardRef{SenetTablosu, i.senetId},
                   QStringLiteral("UPDATE TBLSENETKAYIT SET TAHKASAID=:KASA, SENETYERI=:YER, SENEDINDRM=:DURUM, "
                                  "ODENEN=:ODENEN, EDITUSER=:KULLANICI, EDITDATE=:ZAMAN WHERE ID=:ID"),
                   {{QStringLiteral("KASA"), i.kasaId},
                    {QStringLiteral("YER"), t.parcali.yer},
                    {QStringLiteral("DURUM"), t.parcali.durum},
                    {QStringLiteral("ODENEN"), toplam.toDouble()},
                    {QStringLiteral("KULLANICI"), s.KullaniciAdi},
                    {QStringLiteral("ZAMAN"), simdi},
                    {QStringLiteral("ID"), i.senetId}});
    w.wroteCard(SenetTablosu, i.senetId);

    // Both descriptions quote the note's whole amount; the part's own amount goes into the amount
    // column.
    const QString tutarYazisi = tutarMetni(b.tutar);
    // These values go into both the account posting and the cash row, which keeps date, time,
    // module link and amount identical in the two ledgers. Each insert works on its own copy and
    // adds its card, code and description there.
    core::Params ortak = {
        {QStringLiteral("DNMID"), s.DonemID},
        {QStringLiteral("TARIH"), core::dateParam(i.tarih)},
        {QStringLiteral("SAAT"), db::Value(saat)},
        {QStringLiteral("MODULID"), i.senetId},
        {QStringLiteral("MODULADI"), t.modulAdi},
        {QStringLiteral("ISLEMADI"), t.hareketAdi},
        {QStringLiteral("TUTAR"), i.tutar.toDouble()},
        {QStringLiteral("DOVIZ"), b.doviz},
        {QStringLiteral("GCKOD"), t.gcKod},
        {QStringLiteral("ISLEMTIPI"), t.islemTipi},
        {QStringLiteral("KULLANICI"), s.KullaniciAdi},
        {QStringLiteral("ZAMAN"), simdi},
    };

    // The account posting of the part, in place of the note's entry posting. A slip's note keeps the slip's
    // posting, which already carries its whole amount on the account.
    if (!slip) {
        // For a note of 1000 entered with a posting of 1000, a first part of 300 leaves 300 on the
        // account, and a second of 200 makes it 500. From the second part on there is no entry
        // posting left to remove.
        w.removePostings(CariHar, i.senetId, t.girisModulu);
        core::Params p = ortak;
        p.emplace_back(QStringLiteral("KART"), cariId(b, i.parca));
        p.emplace_back(QStringLiteral("HRKKOD"), w.nextCode(CariHar));
        p.emplace_back(QStringLiteral("VADESI"), core::dateParam(b.vade));
        // A note without a due date gets NULL here as well as in VADESI.
        p.emplace_back(QStringLiteral("VADEDRM"), b.vade.isValid() ? db::Value(ledgers::cari::VadeTamam) : db::Value());
        p.emplace_back(QStringLiteral("ACIKLAMA"),
                       QStringLiteral("-DİKKAT!!!- ") + b.kod + QLatin1Char(' ') + tutarYazisi +
                           (i.parca == Parca::Tahsilat ? QStringLiteral(" Senedin Parçalı Tahsili")
                                                       : QStringLiteral(" Senedin Parçalı Ödemesi")));
        // The placeholder is the amount column of the direction: ALACAK for a collection, BORC for
        // a payment. It can't be a bound parameter, because a column name can't be bound.
        w.insertLarge(CariHar,
                      QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,ISLEMADI,"
                                     "%1,DOVIZ,VADESI,VADEDRM,GCKOD,ACIKLAMA,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:KART,"
                                     ":DNMID,:HRKKOD,:TARIH,:SAAT,:MODULID,:MODULADI,:ISLEMADI,:TUTAR,:DOVIZ,:VADESI,"
                                     ":VADEDRM,:GCKOD,:ACIKLAMA,:ISLEMTIPI,:KULLANICI,:ZAMAN) RETURNING ID")
                          .arg(t.tutarKolonu),
                      p);
    }

    // The cash row of the part.
    QString kasaAciklamasi;
    // A collection names the account in the cash row; if the account isn't found, the name stays
    // empty and the part is still written.
    if (i.parca == Parca::Tahsilat) {
        const db::RowSet cari = dm.okuHepsi(QStringLiteral("QrySntParCariUnvan"), {{QStringLiteral("ID"), b.alCariId}});
        const QString unvan = cari.rowCount() ? cari.value(0, 0).toString().trimmed() : QString();
        kasaAciklamasi = unvan + QLatin1Char(' ') + b.kod + QLatin1Char(' ') + tutarYazisi +
                         QStringLiteral(" Senedin Parçalı Tahsili ");
    } else {
        kasaAciklamasi = b.kod + QStringLiteral(", ") + vadeMetni(b.vade) + QStringLiteral(", ") + b.no +
                         QStringLiteral(" Parçalı Senet Ödemesi ");
    }
    core::Params k = ortak;
    k.emplace_back(QStringLiteral("KART"), i.kasaId);
    k.emplace_back(QStringLiteral("HRKKOD"), w.nextCode(KasaHar));
    k.emplace_back(QStringLiteral("ACIKLAMA"), kasaAciklamasi);
    // This row is what later sums count. Its MODULID, MODULADI, DOVIZ and amount column must match
    // the conditions of the sum query, or the part would drop out of the total and the limit.
    w.insertLarge(KasaHar,
                  QStringLiteral("INSERT INTO TBLKASAHAR (KASAID,DNMID,HRKKOD,MODULID,MODULADI,TARIH,SAAT,ISLEMADI,%1,"
                                 "DOVIZ,GCKOD,ACIKLAMA,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:KART,:DNMID,:HRKKOD,"
                                 ":MODULID,:MODULADI,:TARIH,:SAAT,:ISLEMADI,:TUTAR,:DOVIZ,:GCKOD,:ACIKLAMA,:ISLEMTIPI,"
                                 ":KULLANICI,:ZAMAN) RETURNING ID")
                      .arg(t.tutarKolonu),
                  k);
}

// Adds one part through the save protocol. The note is read once here, before any lock, to name
// the cards and detect a missing record; the decisions on state and amount use fresh reads further
// down.
core::SaveOutcome parcaKaydet(QWidget *form, const ParcaIstegi &i)
{
    core::TfrmDmDac *dm = core::frmDmDac;
    const std::optional<Belgesi> b = dm ? belgeOku(*dm, Belge::Senet, i.senetId) : std::nullopt;

    core::SaveRequest r;
    r.form = form;
    // The operation date is checked against the record lock only, as every portfolio operation's.
    r.hasDate = false;
    // No stamp: two stations may each add a part; the sum read under the lock decides.
    r.recordId = QString::number(i.senetId);
    r.table = SenetTablosu;
    r.dateColumn.clear();
    // Only IDs above zero become cards, so an unselected cash box reaches the field checks and
    // gets its message there.
    if (b && cariId(*b, i.parca) > 0)
        r.cards.append(core::CardRef{QStringLiteral("TBLCARIKAYIT"), cariId(*b, i.parca)});
    if (i.kasaId > 0)
        r.cards.append(core::CardRef{QStringLiteral("TBLKASAKAYIT"), i.kasaId});
    // The request and the note are captured by value. A false return ends the save after the user
    // has been told; a missing note is raised as a conflict instead.
    r.fieldChecks = [i, b] {
        if (!b)
            throw core::SaveConflict(core::KayitSilinmisMesaji);
        if (const std::optional<Ret> ret = parcaGirdiKontrolu(i)) {
            uyar(*ret);
            return false;
        }
        return core::Kesinlestirme(i.tarih);
    };
    r.lockedChecks = [i] {
        const ParcaTanimi &t = parcaTanimi(i.parca);
        core::TfrmDmDac &m = *core::frmDmDac;
        const SimdikiSenet s = simdikiSenet(m, i.senetId);
        // The kind is checked as well as the pair, so a request for the wrong direction is refused
        // even if the caller chose it from stale data.
        if (s.tip != t.tip || !parcaSunulur(i.parca, s.cift))
            throw core::SaveConflict(durumUygunDegilMesaji(Belge::Senet, s.cift, t.islemAdi));
        // The amount, currency and parts as stored now: a part another station added since counts.
        const std::optional<Belgesi> simdi = belgeOku(m, Belge::Senet, i.senetId);
        if (!simdi)
            throw core::SaveConflict(core::KayitSilinmisMesaji);
        // For a note of 1000 with 500 already stored, a part of 500 gives 1000 and passes, while
        // 500.01 gives 1000.01 and is refused. Reaching the amount exactly is allowed.
        const decimal::Decimal toplam = parcaToplami(m, i.parca, i.senetId, simdi->doviz) + i.tutar;
        if (simdi->tutar < toplam) {
            uyar(Ret{t.fazlaMesaji, QStringLiteral("Uyarı")});
            return false;
        }
        // The first part removes the note's entry posting: the lock on its date.
        if (!s.bordrodan)
            for (const QDate &d : bagliTarihler(m, CariHar, i.senetId, t.girisModulu))
                if (!core::Kesinlestirme(d))
                    return false;
        return true;
    };
    r.write = [i](core::SaveWriter &w) { parcaYaz(w, i); };
    return core::saveRecord(r);
}

// Removes all parts of an own note together; single parts can't be chosen. A note that can't be
// found here passes this first check and is refused as a conflict under the lock.
core::SaveOutcome parcalariSil(QWidget *form, qint64 senetId)
{
    core::TfrmDmDac *dm = core::frmDmDac;
    if (!dm)
        return core::SaveOutcome::Refused;
    const std::optional<Belgesi> b = belgeOku(*dm, Belge::Senet, senetId);
    if (b && b->tip != Tip::Sirket) {
        uyar(Ret{QStringLiteral("Parçaları Sil yalnız Şirket Senetleri içindir; Müşteri Senedinin parçalı tahsilatı "
                                "buradan silinemez."),
                 QStringLiteral("Uyarı")});
        return core::SaveOutcome::Refused;
    }
    // Taken once, so the date checked by the protocol and the date of the posting written back are
    // the same even if midnight passes during the question.
    const QDate bugun = QDate::currentDate();
    core::session().KontrolTarihi = bugun;
    const ParcaTanimi &t = parcaTanimi(Parca::Odeme);
    // The protocol's removal: the delete right, the record lock on today (the date of the posting written back),
    // the question, the writes, the deleted note; the dialog closes after it.
    core::SaveRequest r;
    r.form = form;
    r.date = bugun;
    r.recordId = QString::number(senetId);
    r.table = SenetTablosu;
    r.dateColumn.clear();
    r.confirmText = QStringLiteral("DİKKAT - PARÇALI Senede Ait Bütün Kasa Haraket Kayıtları Silinecektir. Eminmisiniz.?");
    r.confirmTitle = QStringLiteral("Onay");
    if (b && b->verCariId > 0)
        r.cards.append(core::CardRef{QStringLiteral("TBLCARIKAYIT"), b->verCariId});
    // The cash boxes must be collected now, because after the removal no row is left to tell which
    // boxes were used.
    for (qint64 kasa : parcaKasalari(*dm, senetId, t.modulAdi))
        r.cards.append(core::CardRef{QStringLiteral("TBLKASAKAYIT"), kasa});
    r.lockedChecks = [senetId] {
        const ParcaTanimi &t = parcaTanimi(Parca::Odeme);
        core::TfrmDmDac &m = *core::frmDmDac;
        const SimdikiSenet s = simdikiSenet(m, senetId);
        // A note still waiting has no parts to take back and is refused, as is one that another
        // operation has moved on.
        if (s.tip != Tip::Sirket || !parcaliMi(Parca::Odeme, s.cift))
            throw core::SaveConflict(durumUygunDegilMesaji(Belge::Senet, s.cift, QStringLiteral("Parçaları Sil")));
        // The lock on the date of every row removed.
        QList<QDate> tarihler = bagliTarihler(m, KasaHar, senetId, t.modulAdi);
        tarihler += bagliTarihler(m, CariHar, senetId, t.modulAdi);
        for (const QDate &d : tarihler)
            if (!core::Kesinlestirme(d))
                return false;
        return true;
    };
    // The note is read before the writes, and its amount, account and slip then decide what is
    // posted back.
    r.write = [senetId, bugun](core::SaveWriter &w) {
        const ParcaTanimi &t = parcaTanimi(Parca::Odeme);
        core::TfrmDmDac &m = w.dm();
        const std::optional<Belgesi> okunan = belgeOku(m, Belge::Senet, senetId);
        if (!okunan)
            throw core::RecordNotFound("the note is gone");
        const Belgesi &n = *okunan;
        const core::Session &s = core::session();
        const QDateTime simdi = core::auditTime();
        // Both ledgers hold the parts under the same module name. A slip's note has parts only in
        // the cash ledger, since parcaYaz writes no account posting for it.
        w.removePostings(KasaHar, senetId, t.modulAdi);
        w.removePostings(CariHar, senetId, t.modulAdi);
        // Puts the note back to the waiting pair at the account, with cash box and paid amount
        // cleared to NULL rather than zero.
        w.updateRecord(core::CardRef{SenetTablosu, senetId},
                       QStringLiteral("UPDATE TBLSENETKAYIT SET TAHKASAID=NULL, ODENEN=NULL, SENETYERI=:YER, "
                                      "SENEDINDRM=:DURUM, EDITUSER=:KULLANICI, EDITDATE=:ZAMAN WHERE ID=:ID"),
                       {{QStringLiteral("YER"), Yer::Cari},
                        {QStringLiteral("DURUM"), Durum::Bekliyor},
                        {QStringLiteral("KULLANICI"), s.KullaniciAdi},
                        {QStringLiteral("ZAMAN"), simdi},
                        {QStringLiteral("ID"), senetId}});
        w.wroteCard(SenetTablosu, senetId);
        // A slip's note: the slip's posting still carries it on the account.
        if (bordrodan(n))
            return;
        // Restores one entry posting for the whole amount. A note of 1000 with parts of 300 and
        // 200 loses both account rows and gets a single BORC row of 1000, dated today. It uses the
        // entry's module name, so a later first part finds and replaces it again.
        w.insertLarge(
            CariHar,
            QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,ISLEMADI,BORC,"
                           "DOVIZ,VADESI,VADEDRM,GCKOD,ACIKLAMA,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:KART,:DNMID,"
                           ":HRKKOD,:TARIH,:SAAT,:MODULID,:MODULADI,:ISLEMADI,:TUTAR,:DOVIZ,:VADESI,:VADEDRM,'C',"
                           ":ACIKLAMA,'SC',:KULLANICI,:ZAMAN) RETURNING ID"),
            {{QStringLiteral("KART"), n.verCariId},
             {QStringLiteral("DNMID"), s.DonemID},
             {QStringLiteral("HRKKOD"), w.nextCode(CariHar)},
             {QStringLiteral("TARIH"), core::dateParam(bugun)},
             {QStringLiteral("SAAT"), db::Value(simdi.time())},
             {QStringLiteral("MODULID"), senetId},
             {QStringLiteral("MODULADI"), t.girisModulu},
             {QStringLiteral("ISLEMADI"), QStringLiteral("Şirket Senet Çıkış")},
             {QStringLiteral("TUTAR"), n.tutar.toDouble()},
             {QStringLiteral("DOVIZ"), n.doviz},
             {QStringLiteral("VADESI"), core::dateParam(n.vade)},
             {QStringLiteral("VADEDRM"), n.vade.isValid() ? db::Value(ledgers::cari::VadeDevam) : db::Value()},
             {QStringLiteral("ACIKLAMA"), n.kod + QStringLiteral(", ") + vadeMetni(n.vade) + QStringLiteral(", ") +
                                              n.no + QStringLiteral(" Nolu Senet")},
             {QStringLiteral("KULLANICI"), s.KullaniciAdi},
             {QStringLiteral("ZAMAN"), simdi}});
    };
    // The removal protocol is used for its checks and question, but the note's own row stays and
    // is only updated.
    return core::deleteRecord(r);
}

} // namespace cheques
