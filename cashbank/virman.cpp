/*
 * Writes, reads and deletes the paired ledger rows of a money transfer, with changes going through
 * a SaveWriter and reads through named queries. Two schemes stand side by side: the virman
 * functions handle two rows of one ledger, tied by a shared number and told apart by kind, while
 * the kasaBanka functions handle a cash row and a bank row that point at each other. A
 * DefterVirmani or KasaBankaYonu descriptor carries what differs between ledgers or directions. A
 * save puts new numbers and ids back into the caller's struct, and nothing here commits.
 */
#include "cashbank/virman.h"

#include "accounts/ledger.h"
#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "core/virmanno.h"
#include "database/ledgers/banka.h"
#include "database/ledgers/kasa.h"

namespace cashbank {

namespace {

namespace VirmanSorgu {
const QString QryKasaVirmanBul = QStringLiteral("QryKasaVirmanBul");
const QString QryHspVirmanBul = QStringLiteral("QryHspVirmanBul");
const QString QryKasadaHesapHarBul = QStringLiteral("QryKasadaHesapHarBul");
const QString QryHesaptaKasaHarBul = QStringLiteral("QryHesaptaKasaHarBul");
} // namespace VirmanSorgu

// Ends with a space after the table name, so a where clause can be appended directly. The
// ISLEMTIPI it returns is the result of the CASE expression, not the bare column.
QString kasaKolonlari()
{
    return QStringLiteral("select ID, KASAID, CARIID, HESAPID, HRKKOD, MODULID, MODULADI, ISLEMADI, EVRAKNO, TARIH, "
                          "SAAT, BORC, ALACAK, DOVIZ, DOVIZBRFIYAT, VADESI, VADEDRM, ACIKLAMA, ") +
           ledgers::kasa::islemTipiCaseSql(QStringLiteral("ISLEMTIPI"), ledgers::kasa::TurCevirisi::HarBul) +
           QStringLiteral(" AS ISLEMTIPI, GCKOD, SAVEDATE, EDITDATE from TBLKASAHAR ");
}

QString bankaKolonlari()
{
    return QStringLiteral("select ID, HESAPID, CARIID, HRKKOD, MODULID, MODULADI, ISLEMADI, EVRAKNO, TARIH, SAAT, "
                          "BORC, ALACAK, DOVIZ, DOVIZBRFIYAT, VADESI, VADEDRM, ACIKLAMA, ") +
           ledgers::banka::islemTipiCaseSql(QStringLiteral("ISLEMTIPI"), ledgers::banka::TurCevirisi::HarBul) +
           QStringLiteral(" AS ISLEMTIPI, GCKOD, KESORAN, KESTUTAR, SAVEDATE, EDITDATE from TBLBNKHESAPHAR ");
}

// Every named query runs on the shared transaction, so a save reads its own uncommitted rows.
db::RowSet oku(core::TfrmDmDac &dm, const QString &sorgu, const core::Params &p)
{
    // Registration must come before dm.query() looks the name up; after the first call it costs
    // only the check of a static.
    virmanSorgulariniKaydet();
    db::Query &q = dm.query(sorgu);
    // The query object is fetched by name and can be met again, so it is closed before new
    // parameters are bound and once more when the rows have been taken into rs.
    q.close();
    for (const auto &[ad, deger] : p)
        q.setParam(ad, deger);
    db::RowSet rs = q.openAll();
    q.close();
    return rs;
}

// Gives 0 for an empty set, the same value the structs use for a row not yet written. The row
// index itself is not checked, so callers pass 0 or rowCount() - 1.
qint64 kimlik(const db::RowSet &rs, int satir = 0)
{
    return rs.isEmpty() ? 0 : rs.value(satir, QStringLiteral("ID")).toInt64();
}

// The amount of a stored row: whichever of ALACAK and BORC is filled.
qint64 tutarOf(const db::RowSet &rs)
{
    // ALACAK is taken whenever it is not null, then BORC, then 0: an out row with ALACAK null and
    // BORC 12.5 gives 125000. Row 0 is read unchecked, so the set must not be empty.
    const db::Value &a = rs.value(0, QStringLiteral("ALACAK"));
    const db::Value &b = rs.value(0, QStringLiteral("BORC"));
    return accounts::para(!a.isNull() ? a.toDouble() : b.isNull() ? 0 : b.toDouble()).raw();
}

QTime saatOf(const db::RowSet &rs)
{
    // A null stays a null QTime, so a row without a time does not turn into midnight.
    const db::Value &v = rs.value(0, QStringLiteral("SAAT"));
    return v.isNull() ? QTime() : v.toTime();
}

int dovizOf(const db::RowSet &rs)
{
    // A negative index is raised to 0, so such a currency text reads as TL.
    return std::max(0, accounts::dovizIndex(rs.value(0, QStringLiteral("DOVIZ")).toString().trimmed()));
}

// The way back from tutarOf: raw 125000 is bound as 12.5.
double tutarParam(qint64 raw) { return decimal::Decimal::fromRaw(raw).toDouble(); }

} // namespace

void virmanSorgulariniKaydet()
{
    // The initializer of a local static runs once, so repeated calls do not register the names
    // again.
    static const bool kayitli = [] {
        using core::registerNamedQuery;
        const QString cift = QStringLiteral("where (MODULID=:MID) AND (MODULADI=:MADI)");
        // In a where clause ISLEMTIPI is the table's column and not the select alias, so :IT takes
        // the stored code, such as KVC. ORDER BY ID gives the first and last match a fixed meaning
        // for virmanYaz and virmanOku.
        registerNamedQuery(VirmanSorgu::QryKasaVirmanBul,
                           kasaKolonlari() + cift + QStringLiteral(" and (ISLEMTIPI=:IT) ORDER BY ID"));
        registerNamedQuery(VirmanSorgu::QryHspVirmanBul,
                           bankaKolonlari() + cift + QStringLiteral(" and (ISLEMTIPI=:IT) ORDER BY ID"));
        // No kind is needed in these two: each direction has its own MODULADI, and the partner is
        // the row in the other ledger.
        registerNamedQuery(VirmanSorgu::QryKasadaHesapHarBul, kasaKolonlari() + cift);
        registerNamedQuery(VirmanSorgu::QryHesaptaKasaHarBul, bankaKolonlari() + cift);
        return true;
    }();
    (void)kayitli;
}

const DefterVirmani &kasaVirmani()
{
    // Built on the first call and then shared by reference. It copies a query name that is a
    // constant of this file, so it must not be called while globals are still being initialized.
    static const DefterVirmani d{core::VirmanDefteri::Kasa, QStringLiteral("TBLKASAHAR"), QStringLiteral("KASAID"),
                                 QStringLiteral("TBLKASAKAYIT"),  QStringLiteral("KVC"),      QStringLiteral("KVG"),
                                 VirmanSorgu::QryKasaVirmanBul};
    return d;
}

const DefterVirmani &hesapVirmani()
{
    static const DefterVirmani d{core::VirmanDefteri::Banka,        QStringLiteral("TBLBNKHESAPHAR"),
                                 QStringLiteral("HESAPID"),         QStringLiteral("TBLBNKHESAPKAYIT"),
                                 QStringLiteral("HVC"),             QStringLiteral("HVG"),
                                 VirmanSorgu::QryHspVirmanBul};
    return d;
}

namespace {

// Both rows of a transfer carry the same number and MODULADI, so only tur separates the out side
// from the in side.
db::RowSet tarafBul(core::TfrmDmDac &dm, const DefterVirmani &d, qint64 no, const QString &tur)
{
    return oku(dm, d.bulSorgusu,
               {{QStringLiteral("MID"), no}, {QStringLiteral("MADI"), ledgers::kasa::ModulAdi::Virman},
                {QStringLiteral("IT"), tur}});
}

} // namespace

void virmanYaz(core::SaveWriter &w, const DefterVirmani &d, Virman &v)
{
    const core::Session &s = core::session();
    // Must be read before the number is assigned, because v.no is no longer 0 afterwards and both
    // calls of yaz depend on the answer.
    const bool yeni = v.no == 0;
    if (yeni)
        v.no = core::VirmanNoAl(w, d.defter);
    // Writes one side. The column name is a parameter because the out side stores the amount in
    // BORC and the in side in ALACAK; harId refers to the field in v, so the caller sees the id.
    auto yaz = [&](qint64 kartId, const QString &tur, const char *kolon, const char *gc, const QString &aciklama,
                   qint64 &harId, bool ilk) {
        if (!yeni) {
            // The out row by the first match, the in row by the last, as they were written.
            const db::RowSet rs = tarafBul(w.dm(), d, v.no, tur);
            // If rows 10 and 12 matched the same kind, the out side would take 10 and the in side
            // 12. virmanOku picks by the same rule, so the row shown is the row rewritten.
            harId = rs.isEmpty() ? 0 : kimlik(rs, ilk ? 0 : rs.rowCount() - 1);
            if (harId == 0)
                throw core::RecordNotFound("a row of the transfer is gone");
        }
        // One list serves both statements: param11 and param12 land in SAVEUSER and SAVEDATE on
        // insert, in EDITUSER and EDITDATE on update. Only the last entry differs, HRKKOD for a
        // new row and the ID for a stored one.
        core::Params p = {
            {QStringLiteral("param0"), kartId},
            {QStringLiteral("param1"), s.DonemID},
            {QStringLiteral("param2"), core::dateParam(v.tarih)},
            {QStringLiteral("param3"), core::timeParam(v.saat)},
            {QStringLiteral("param4"), tutarParam(v.tutar)},
            {QStringLiteral("param5"), accounts::dovizKodu(v.doviz)},
            {QStringLiteral("param6"), QString::fromLatin1(gc)},
            {QStringLiteral("param7"), v.no},
            {QStringLiteral("param8"), ledgers::kasa::ModulAdi::Virman},
            {QStringLiteral("param9"), aciklama.trimmed()},
            {QStringLiteral("param10"), tur},
            {QStringLiteral("param11"), s.KullaniciAdi},
            {QStringLiteral("param12"), core::auditTime()},
        };
        if (yeni) {
            // Taken just before its own insert, so the out row is already in the table when the in
            // row asks for its code.
            p.emplace_back(QStringLiteral("param13"), w.nextCode(d.tablo));
            harId = w.insertLarge(
                d.tablo,
                QStringLiteral("INSERT INTO %1 (%2,DNMID,TARIH,SAAT,%3,DOVIZ,GCKOD,MODULID,MODULADI,ACIKLAMA,ISLEMTIPI,"
                               "SAVEUSER,SAVEDATE,HRKKOD) VALUES (:param0,:param1,:param2,:param3,:param4,:param5,"
                               ":param6,:param7,:param8,:param9,:param10,:param11,:param12,:param13) RETURNING ID")
                    .arg(d.tablo, d.kartKolonu, QLatin1String(kolon)),
                p);
        } else {
            p.emplace_back(QStringLiteral("KHID"), harId);
            w.updateRecord(
                d.tablo,
                QStringLiteral("UPDATE %1 SET %2=:param0,DNMID=:param1,TARIH=:param2,SAAT=:param3,%3=:param4,"
                               "DOVIZ=:param5,GCKOD=:param6,MODULID=:param7,MODULADI=:param8,ACIKLAMA=:param9,"
                               "ISLEMTIPI=:param10,EDITUSER=:param11,EDITDATE=:param12 WHERE ID=:KHID")
                    .arg(d.tablo, d.kartKolonu, QLatin1String(kolon)),
                p);
        }
    };
    // The out row goes first, which gives it the lower code of the two.
    yaz(v.cikisKartId, d.cikisTuru, "BORC", "C", v.aciklamaCikis, v.cikisHarId, true);
    yaz(v.girisKartId, d.girisTuru, "ALACAK", "G", v.aciklamaGiris, v.girisHarId, false);
}

void virmanSil(core::SaveWriter &w, const DefterVirmani &d, qint64 no)
{
    const qint64 n =
        w.remove(d.tablo, QStringLiteral("delete from %1 where (MODULID=:MID) AND (MODULADI=:MADI)").arg(d.tablo),
                 {{QStringLiteral("MID"), no}, {QStringLiteral("MADI"), ledgers::kasa::ModulAdi::Virman}});
    // Throwing here keeps the number from being given back for a transfer that this call did not
    // delete.
    if (n == 0)
        throw core::RecordNotFound("the transfer is gone");
    core::VirmanNoBirak(w, d.defter, no);
}

// Date, time, amount and currency are taken from the out row alone; the in row adds only its id,
// stamp, card and description.
Virman virmanOku(core::TfrmDmDac &dm, const DefterVirmani &d, qint64 no)
{
    Virman v;
    const db::RowSet c = tarafBul(dm, d, no, d.cikisTuru);
    const db::RowSet g = tarafBul(dm, d, no, d.girisTuru);
    // v.no is still 0 here, which is how the caller learns that one side is missing.
    if (c.isEmpty() || g.isEmpty())
        return v;
    v.no = no;
    v.cikisHarId = kimlik(c);
    v.girisHarId = kimlik(g, g.rowCount() - 1);
    v.cikisDamga = core::RecordStamp::of(c, 0);
    // The stamp must come from the same row as girisHarId, hence the same last index.
    v.girisDamga = core::RecordStamp::of(g, g.rowCount() - 1);
    v.cikisKartId = c.value(0, d.kartKolonu).toInt64();
    v.girisKartId = g.value(g.rowCount() - 1, d.kartKolonu).toInt64();
    v.tarih = c.value(0, QStringLiteral("TARIH")).toDate();
    v.saat = saatOf(c);
    v.tutar = tutarOf(c);
    v.doviz = dovizOf(c);
    v.aciklamaCikis = c.value(0, QStringLiteral("ACIKLAMA")).toString().trimmed();
    v.aciklamaGiris = g.value(g.rowCount() - 1, QStringLiteral("ACIKLAMA")).toString().trimmed();
    return v;
}

qint64 kasaVirmanNo(core::TfrmDmDac &dm, qint64 kasaHarId)
{
    // QryKasaHarBul belongs to the cash queries, which oku does not register.
    kasaSorgulariniKaydet();
    const db::RowSet rs = oku(dm, cashbank::Sorgu::QryKasaHarBul, {{QStringLiteral("KHID"), kasaHarId}});
    // Also 0 when MODULID is null. MODULADI is not looked at, so the id should be that of a KVC or
    // KVG row; on a VKH row MODULID holds a bank row's ID.
    return rs.isEmpty() || rs.value(0, QStringLiteral("MODULID")).isNull()
               ? 0
               : rs.value(0, QStringLiteral("MODULID")).toInt64();
}

const KasaBankaYonu &kasadanHesabaYonu()
{
    static const KasaBankaYonu y{true, QStringLiteral("VKH"), ledgers::kasa::ModulAdi::KasadanHesaba};
    return y;
}

const KasaBankaYonu &hesaptanKasayaYonu()
{
    static const KasaBankaYonu y{false, QStringLiteral("VHK"), ledgers::kasa::ModulAdi::HesaptanKasaya};
    return y;
}

const KasaBankaYonu *kasaBankaYonu(const QString &tur)
{
    // The pointer leads to a function's static, so it stays valid and must not be deleted. Only
    // the argument is trimmed, and case matters.
    for (const KasaBankaYonu *y : {&kasadanHesabaYonu(), &hesaptanKasayaYonu()})
        if (y->tur == tur.trimmed())
            return y;
    return nullptr;
}

void kasaBankaVirmanYaz(core::SaveWriter &w, const KasaBankaYonu &y, KasaBankaVirmani &v)
{
    const core::Session &s = core::session();
    // Two zeros mean new. Exactly one zero means a stored transfer that lost a row, and it is
    // refused before anything is written.
    const bool yeni = v.kasaHarId == 0 && v.hesapHarId == 0;
    if (!yeni && (v.kasaHarId == 0 || v.hesapHarId == 0))
        throw core::RecordNotFound("a row of the transfer is gone");
    // The side each ledger's row takes: the cash row is the out row when the money leaves the box.
    const bool kasaCikis = y.kasadanHesaba;
    // One ledger's part of the transfer. harId and aciklama point into v, so ids from the insert
    // reach the caller at once and the linking loop can read them.
    struct Satir
    {
        QString tablo, kartKolonu;
        qint64 kartId;
        qint64 *harId;
        const QString *aciklama;
        bool cikis;
    };
    Satir kasa{QStringLiteral("TBLKASAHAR"), QStringLiteral("KASAID"), v.kasaId, &v.kasaHarId, &v.kasaAciklama,
               kasaCikis};
    Satir banka{QStringLiteral("TBLBNKHESAPHAR"), QStringLiteral("HESAPID"), v.hesapId, &v.hesapHarId,
                &v.bankaAciklama, !kasaCikis};
    // Out row first: for VKH the cash row and then the bank row, for VHK the bank row and then the
    // cash row.
    Satir *sira[2] = {kasaCikis ? &kasa : &banka, kasaCikis ? &banka : &kasa};
    // Binds by name the values both statements share; each branch adds its own, since the insert
    // needs HRKKOD and the update needs the link and the row's ID.
    auto degerler = [&](const Satir &r) {
        return core::Params{
            {QStringLiteral("KARTID"), r.kartId},
            {QStringLiteral("DNMID"), s.DonemID},
            {QStringLiteral("TARIH"), core::dateParam(v.tarih)},
            {QStringLiteral("SAAT"), core::timeParam(v.saat)},
            {QStringLiteral("TUTAR"), tutarParam(v.tutar)},
            {QStringLiteral("DOVIZ"), accounts::dovizKodu(v.doviz)},
            {QStringLiteral("GCKOD"), r.cikis ? QStringLiteral("C") : QStringLiteral("G")},
            {QStringLiteral("ACIKLAMA"), r.aciklama->trimmed()},
            {QStringLiteral("ISLEMTIPI"), y.tur},
            {QStringLiteral("KULLANICI"), s.KullaniciAdi},
            {QStringLiteral("ZAMAN"), core::auditTime()},
        };
    };
    auto kolon = [](const Satir &r) { return r.cikis ? QStringLiteral("BORC") : QStringLiteral("ALACAK"); };
    if (yeni) {
        // Each row needs the other's ID: both are inserted first, then linked, before the one commit.
        for (Satir *r : sira) {
            core::Params p = degerler(*r);
            p.emplace_back(QStringLiteral("HRKKOD"), w.nextCode(r->tablo));
            *r->harId = w.insertLarge(
                r->tablo,
                QStringLiteral("INSERT INTO %1 (%2,DNMID,HRKKOD,TARIH,SAAT,%3,DOVIZ,GCKOD,ACIKLAMA,ISLEMTIPI,SAVEUSER,"
                               "SAVEDATE) VALUES (:KARTID,:DNMID,:HRKKOD,:TARIH,:SAAT,:TUTAR,:DOVIZ,:GCKOD,:ACIKLAMA,"
                               ":ISLEMTIPI,:KULLANICI,:ZAMAN) RETURNING ID")
                    .arg(r->tablo, r->kartKolonu, kolon(*r)),
                p);
        }
        // A separate loop, because the first row's partner has no ID until the second insert is
        // done. With cash row 40 and bank row 77, the cash row gets MODULID 77 and the bank row
        // 40.
        for (Satir *r : sira) {
            const qint64 karsi = r == &kasa ? v.hesapHarId : v.kasaHarId;
            w.updateRecord(
                r->tablo,
                QStringLiteral("UPDATE %1 SET MODULID=:MODULID,MODULADI=:MODULADI WHERE ID=:VKHID").arg(r->tablo),
                {{QStringLiteral("MODULID"), karsi},
                 {QStringLiteral("MODULADI"), y.modulAdi},
                 {QStringLiteral("VKHID"), *r->harId}});
        }
        return;
    }
    for (Satir *r : sira) {
        core::Params p = degerler(*r);
        // The link is written again with the rest, so after an update both rows name each other
        // whatever they held before. HRKKOD is left out and keeps its value.
        p.emplace_back(QStringLiteral("MODULID"), r == &kasa ? v.hesapHarId : v.kasaHarId);
        p.emplace_back(QStringLiteral("MODULADI"), y.modulAdi);
        p.emplace_back(QStringLiteral("HARID"), *r->harId);
        w.updateRecord(
            r->tablo,
            QStringLiteral("UPDATE %1 SET %2=:KARTID,DNMID=:DNMID,TARIH=:TARIH,SAAT=:SAAT,%3=:TUTAR,"
                           "DOVIZ=:DOVIZ,GCKOD=:GCKOD,MODULID=:MODULID,MODULADI=:MODULADI,ACIKLAMA=:ACIKLAMA,"
                           "ISLEMTIPI=:ISLEMTIPI,EDITUSER=:KULLANICI,EDITDATE=:ZAMAN WHERE ID=:HARID")
                .arg(r->tablo, r->kartKolonu, kolon(*r)),
            p);
    }
}

void kasaBankaVirmanSil(core::SaveWriter &w, const KasaBankaYonu &y, qint64 kasaHarId, qint64 hesapHarId)
{
    auto sil = [&w](const char *tablo, qint64 id) {
        // An id of 0 counts as nothing deleted, so a transfer with one row left can still be
        // removed.
        return id == 0 ? 0
                       : w.remove(QLatin1String(tablo),
                                  QStringLiteral("delete from %1 where (ID=:VIRID)").arg(QLatin1String(tablo)),
                                  {{QStringLiteral("VIRID"), id}});
    };
    qint64 n = 0;
    // Only the order differs between the branches; the out row is deleted first in both.
    if (y.kasadanHesaba) {
        n += sil("TBLKASAHAR", kasaHarId);
        n += sil("TBLBNKHESAPHAR", hesapHarId);
    } else {
        n += sil("TBLBNKHESAPHAR", hesapHarId);
        n += sil("TBLKASAHAR", kasaHarId);
    }
    // One deleted row is enough to pass; the error comes only when both deletes found nothing.
    if (n == 0)
        throw core::RecordNotFound("the transfer is gone");
}

KasaBankaVirmani kasaBankaVirmanOku(core::TfrmDmDac &dm, const KasaBankaYonu &y, bool kasaSatiri, qint64 id)
{
    KasaBankaVirmani v;
    // The partner is found by its own link back: for cash row 40 it is the bank row with MODULID
    // 40 and this direction's MODULADI. The MODULID of row 40 itself is not used.
    const core::Params baglanti = {{QStringLiteral("MID"), id}, {QStringLiteral("MADI"), y.modulAdi}};
    db::RowSet kasa, banka;
    if (kasaSatiri) {
        kasaSorgulariniKaydet();
        kasa = oku(dm, cashbank::Sorgu::QryKasaHarBul, {{QStringLiteral("KHID"), id}});
        banka = oku(dm, VirmanSorgu::QryHesaptaKasaHarBul, baglanti);
    } else {
        bankaSorgulariniKaydet();
        banka = oku(dm, cashbank::Sorgu::QryHesapHarBul, {{QStringLiteral("HHID"), id}});
        kasa = oku(dm, VirmanSorgu::QryKasadaHesapHarBul, baglanti);
    }
    // The row the caller asked for. It supplies the shared values, since the partner may be
    // missing.
    const db::RowSet &kendi = kasaSatiri ? kasa : banka;
    // Both ids stay 0 even if a partner was found. kasaBankaVirmanYaz takes two zeros for a new
    // transfer, so check the ids before saving such a result.
    if (kendi.isEmpty())
        return v;
    // A missing partner leaves its id at 0, and a later kasaBankaVirmanYaz then throws instead of
    // rewriting half of the pair.
    v.kasaHarId = kimlik(kasa);
    v.hesapHarId = kimlik(banka);
    v.kasaDamga = core::RecordStamp::of(kasa, 0);
    v.hesapDamga = core::RecordStamp::of(banka, 0);
    if (!kasa.isEmpty()) {
        v.kasaId = kasa.value(0, QStringLiteral("KASAID")).toInt64();
        v.kasaAciklama = kasa.value(0, QStringLiteral("ACIKLAMA")).toString().trimmed();
    }
    if (!banka.isEmpty()) {
        v.hesapId = banka.value(0, QStringLiteral("HESAPID")).toInt64();
        v.bankaAciklama = banka.value(0, QStringLiteral("ACIKLAMA")).toString().trimmed();
    }
    v.tarih = kendi.value(0, QStringLiteral("TARIH")).toDate();
    v.saat = saatOf(kendi);
    v.tutar = tutarOf(kendi);
    v.doviz = dovizOf(kendi);
    return v;
}

} // namespace cashbank
