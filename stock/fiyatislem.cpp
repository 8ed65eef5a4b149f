/*
 * Reads and writes the price rows of stock cards, one at a time or as a bulk list held in a memory
 * table, and works out the next in-house barcode. In the bulk path the table keeps each price
 * twice, as loaded and as edited; the difference between the two decides which rows and columns
 * are written. Each row also carries the stamp it was loaded with, which is compared with the
 * stored one under lock before a save. The order is fill, edit, write inside a save, and only
 * after the commit take over the new values as loaded.
 */
#include "stock/fiyatislem.h"

#include "core/saveprotocol.h"
#include "core/session.h"
#include "database/ledgers/doviz.h"
#include "platform/os/inifile.h"
#include "platform/ui/grid/griddata.h"

#include <QDir>

namespace stock {

namespace {

// Returns the rows as a set of their own, so callers can count and index them after the query
// object is gone.
db::RowSet oku(core::TfrmDmDac &dm, const QString &sql, const core::Params &p)
{
    db::Query q(dm.FDTransSORGU, sql);
    core::TfrmDmDac::setParams(q, p);
    return q.openAll();
}

QString iniYolu(const QString &klasor)
{
    return QDir(klasor).filePath(BarkodDosyasi);
}

db::Value para(const decimal::Decimal &c)
{
    return c.toDouble();
}

// The bulk list's columns a save may write, and the prefix of the hidden fields holding them as loaded.
const QStringList YazilanKolonlar = {QStringLiteral("ALISFIYAT"), QStringLiteral("ALISINDIRIM"),
                                     QStringLiteral("SATISFIYAT"), QStringLiteral("SATISINDIRIM"),
                                     QStringLiteral("GECERLILIKSURESI")};
// A hidden field is this prefix plus the column name, such as YUKLENEN_ALISFIYAT. A column added
// to the list above also needs its hidden field in topluFiyatTablosu, a comparison in
// topluDegisiklikler and a kolon call in topluFiyatYaz.
const QString YuklenenAlan = QStringLiteral("YUKLENEN_");

} // namespace

QString dovizKodu(int index)
{
    const QString kod = ledgers::dovizKodu(index);
    return kod.isEmpty() ? QStringLiteral("TL") : kod;
}

int dovizIndeksi(const QString &doviz) { return ledgers::dovizIndex(doviz); }

QString yeniSatirDurumu(core::TfrmDmDac &dm, qint64 stokId)
{
    const db::RowSet r = oku(dm,
                             QStringLiteral("select * from TBLSTOKFIYAT where (STOKID=:SID) and (DOVIZ=:DV) and "
                                            "(DURUM ='V')"),
                             {{QStringLiteral("SID"), stokId}, {QStringLiteral("DV"), QStringLiteral("TL")}});
    // No row in force gives "V", one gives "D", and two or more give "V" again.
    return r.rowCount() == 1 ? QStringLiteral("D") : QStringLiteral("V");
}

qint64 gecerliSatirSayisi(core::TfrmDmDac &dm, qint64 stokId)
{
    const db::RowSet r = oku(dm,
                             QStringLiteral("select Count(*) as KAYSAY from TBLSTOKFIYAT where (STOKID=:SID) and "
                                            "(DURUM ='V')"),
                             {{QStringLiteral("SID"), stokId}});
    return r.rowCount() ? r.value(0, QStringLiteral("KAYSAY")).toInt64() : 0;
}

QString kayitliDurum(core::TfrmDmDac &dm, qint64 fiyatId)
{
    const db::RowSet r = oku(dm, QStringLiteral("select DURUM from TBLSTOKFIYAT where (ID=:SID)"),
                             {{QStringLiteral("SID"), fiyatId}});
    return r.rowCount() ? r.value(0, QStringLiteral("DURUM")).toString().trimmed() : QString();
}

bool sonGecerliSatir(core::TfrmDmDac &dm, qint64 fiyatId, qint64 stokId, const QString &yeniDurum)
{
    // Setting "V" cannot take a row out of force, and a new row has no stored state to lose, so
    // neither case needs a query.
    if (yeniDurum == QLatin1String("V") || fiyatId == 0)
        return false;
    // A row stored as "D" ends the test before the count runs. The count covers all currencies: a
    // card with one row in force in TL and one in another currency counts 2, so either of them may
    // be taken out of force.
    return kayitliDurum(dm, fiyatId) == QLatin1String("V") && gecerliSatirSayisi(dm, stokId) == 1;
}

void fiyatSatiriYaz(core::SaveWriter &w, FiyatSatiri &f)
{
    const core::Session &s = core::session();
    // One parameter list serves both statements. param9 and param10 go to SAVEUSER and SAVEDATE on
    // an insert but to EDITUSER and EDITDATE on an update, so an update leaves the creation fields
    // as they were. param3 is the constant 0 for KARORANI.
    core::Params p = {{QStringLiteral("param0"), f.stokId},
                      {QStringLiteral("param1"), para(f.alisFiyat)},
                      {QStringLiteral("param2"), para(f.alisIndirim)},
                      {QStringLiteral("param3"), 0.0},
                      {QStringLiteral("param4"), para(f.satisFiyat)},
                      {QStringLiteral("param5"), para(f.satisIndirim)},
                      {QStringLiteral("param6"), f.doviz},
                      {QStringLiteral("param7"), core::dateParam(f.gecerlilik)},
                      {QStringLiteral("param8"), f.durum},
                      {QStringLiteral("param9"), s.KullaniciAdi},
                      {QStringLiteral("param10"), core::auditTime()}};
    if (f.id == 0) {
        // The new ID is stored in `f`, so writing the same object again updates this row instead
        // of inserting a second one.
        f.id = w.insertLarge(QStringLiteral("TBLSTOKFIYAT"),
                             QStringLiteral("INSERT INTO TBLSTOKFIYAT (STOKID, ALISFIYAT, ALISINDIRIM, KARORANI, "
                                            "SATISFIYAT, SATISINDIRIM, DOVIZ, GECERLILIKSURESI, DURUM, SAVEUSER, "
                                            "SAVEDATE) VALUES (:param0, :param1, :param2, :param3, :param4, "
                                            ":param5, :param6, :param7, :param8, :param9, :param10) RETURNING ID"),
                             p);
        return;
    }
    // Added only on this path, because the INSERT has no :SFID parameter.
    p.emplace_back(QStringLiteral("SFID"), db::Value(f.id));
    w.updateRecord(QStringLiteral("TBLSTOKFIYAT"),
                   QStringLiteral("UPDATE TBLSTOKFIYAT SET STOKID=:param0, ALISFIYAT=:param1, ALISINDIRIM=:param2, "
                                  "KARORANI=:param3, SATISFIYAT=:param4, SATISINDIRIM=:param5, DOVIZ=:param6, "
                                  "GECERLILIKSURESI=:param7, DURUM=:param8, EDITUSER=:param9, EDITDATE=:param10 "
                                  "WHERE ID=:SFID"),
                   p);
}

void fiyatSatiriSil(core::SaveWriter &w, qint64 fiyatId)
{
    w.remove(QStringLiteral("TBLSTOKFIYAT"), QStringLiteral("delete from TBLSTOKFIYAT where (ID=:FID)"),
             {{QStringLiteral("FID"), fiyatId}});
}

core::RecordStamp fiyatSatiriniKilitle(core::TfrmDmDac &dm, qint64 fiyatId)
{
    // The lock lasts until the transaction ends, so the stamp returned stays true for the rest of
    // the save. The read must therefore run in the same transaction as the write that relies on
    // it.
    db::Query q(dm.FDTransSORGU, QStringLiteral("select SAVEDATE, EDITDATE from TBLSTOKFIYAT where ID=:ID with lock"));
    q.setParam(QStringLiteral("ID"), fiyatId);
    q.open();
    const bool var = q.next();
    core::RecordStamp st;
    if (var)
        st = core::RecordStamp::of(q.value(0).toVariant(), q.value(1).toVariant());
    // The stamp is taken out before the close, and the close comes before the throw, so the query
    // ends closed on both paths.
    q.close();
    if (!var)
        throw core::SaveConflict(core::KayitSilinmisMesaji);
    return st;
}

QDateTime sonrakiDuzenlemeZamani(const core::RecordStamp &kayitli)
{
    // The result is always later than a valid stored EDITDATE. With 10:00:05 stored and the clock
    // at 10:00:05 it is 10:00:06; with 10:00:09 stored, as after a save from a station whose clock
    // runs ahead, it is 10:00:10. A row never edited simply gets the current time.
    const QDateTime simdi = core::auditTime();
    return kayitli.editDate.isValid() && simdi <= kayitli.editDate ? kayitli.editDate.addSecs(1) : simdi;
}

QString topluFiyatSql(bool adKosulu, bool grupKosulu)
{
    // FID, FSAVEDATE and FEDITDATE name the price row's own values; the plain ID in the result is
    // the card's. :AD and :GRUP exist in the text only when their flag is set, so the caller must
    // bind exactly the parameters that match the flags.
    QString sql = QStringLiteral(
        "select TBLSTOKKAYIT.*, TBLSTOKFIYAT.ID as FID, TBLSTOKFIYAT.ALISFIYAT, TBLSTOKFIYAT.ALISINDIRIM, "
        "TBLSTOKFIYAT.ALISFIYATNET, TBLSTOKFIYAT.SATISFIYAT, TBLSTOKFIYAT.SATISINDIRIM, TBLSTOKFIYAT.SATISFIYATNET, "
        "TBLSTOKFIYAT.DOVIZ, TBLSTOKFIYAT.GECERLILIKSURESI, TBLSTOKFIYAT.DURUM, TBLSTOKFIYAT.SAVEDATE as FSAVEDATE, "
        "TBLSTOKFIYAT.EDITDATE as FEDITDATE from TBLSTOKKAYIT, TBLSTOKFIYAT "
        "where (TBLSTOKFIYAT.STOKID=TBLSTOKKAYIT.ID) and (TBLSTOKFIYAT.DURUM='V') and (TBLSTOKFIYAT.DOVIZ=:DV)");
    if (adKosulu)
        sql += QStringLiteral(" and (UPPER(TBLSTOKKAYIT.STOKCINSI) LIKE :AD)");
    if (grupKosulu)
        sql += QStringLiteral(" and (UPPER(TBLSTOKKAYIT.GRUP) LIKE :GRUP)");
    // The price row's ID as second key keeps the order fixed when a card has several rows in force
    // in the currency.
    return sql + QStringLiteral(" Order By TBLSTOKKAYIT.ID, TBLSTOKFIYAT.ID");
}

db::RowSet topluFiyatListesi(core::TfrmDmDac &dm, int dovizIndex, const QString &ad, const QString &grup)
{
    // A filter of nothing but spaces counts as no filter. The same emptiness tests choose both the
    // parameters and the SQL conditions, which keeps the two in step.
    const QString a = ad.trimmed(), g = grup.trimmed();
    core::Params p = {{QStringLiteral("DV"), dovizKodu(dovizIndex)}};
    if (!a.isEmpty())
        p.emplace_back(QStringLiteral("AD"), db::Value(QStringLiteral("%") + a + QStringLiteral("%")));
    if (!g.isEmpty())
        p.emplace_back(QStringLiteral("GRUP"), db::Value(g));
    return oku(dm, topluFiyatSql(!a.isEmpty(), !g.isEmpty()), p);
}

void topluFiyatTablosu(ui::MemTable &t)
{
    using ui::FieldType;
    // Builds the formula of a net price field. The inner lambda copies both field names because it
    // is stored with the field definition and outlives this call.
    auto net = [](const char *fiyat, const char *indirim) {
        const QString f = QString::fromLatin1(fiyat), i = QString::fromLatin1(indirim);
        return [f, i](const ui::MemTable::Row &r) -> QVariant {
            const decimal::Decimal p = decimal::Decimal::fromDouble(r.number(f));
            const decimal::Decimal d = decimal::Decimal::fromDouble(r.number(i));
            // The discount is a percentage: a price of 200 with a discount of 15 gives 200 - 200 *
            // 15 / 100 = 170.
            return (p - p * d / decimal::Decimal::fromInteger(100)).toDouble();
        };
    };
    t.setFields({{QStringLiteral("ID"), FieldType::Int64},
                 {QStringLiteral("STOKKODU"), FieldType::Text, 20},
                 {QStringLiteral("FIRMAKOD"), FieldType::Text, 30},
                 {QStringLiteral("STOKCINSI"), FieldType::Text, 100},
                 {QStringLiteral("BIRIM"), FieldType::Text, 10},
                 {QStringLiteral("GRUP"), FieldType::Text, 30},
                 {QStringLiteral("ALISKDVGRUP"), FieldType::Text, 10},
                 {QStringLiteral("SATISKDVGRUP"), FieldType::Text, 10},
                 {QStringLiteral("BARKOD"), FieldType::Text, 50},
                 {QStringLiteral("FID"), FieldType::Int64},
                 {QStringLiteral("ALISFIYAT"), FieldType::Float},
                 {QStringLiteral("ALISINDIRIM"), FieldType::Float},
                 {QStringLiteral("SATISFIYAT"), FieldType::Float},
                 {QStringLiteral("SATISINDIRIM"), FieldType::Float},
                 {QStringLiteral("KARORANI"), FieldType::Float},
                 {QStringLiteral("DOVIZ"), FieldType::Text},
                 {QStringLiteral("DURUM"), FieldType::Text},
                 {QStringLiteral("GECERLILIKSURESI"), FieldType::Date},
                 {QStringLiteral("ALISFIYATNET"), FieldType::Float, 0, std::nullopt, std::nullopt,
                  net("ALISFIYAT", "ALISINDIRIM")},
                 {QStringLiteral("SATISFIYATNET"), FieldType::Float, 0, std::nullopt, std::nullopt,
                  net("SATISFIYAT", "SATISINDIRIM")},
                 {QStringLiteral("FSAVEDATE"), FieldType::DateTime},
                 {QStringLiteral("FEDITDATE"), FieldType::DateTime},
                 {YuklenenAlan + QStringLiteral("ALISFIYAT"), FieldType::Float},
                 {YuklenenAlan + QStringLiteral("ALISINDIRIM"), FieldType::Float},
                 {YuklenenAlan + QStringLiteral("SATISFIYAT"), FieldType::Float},
                 {YuklenenAlan + QStringLiteral("SATISINDIRIM"), FieldType::Float},
                 {YuklenenAlan + QStringLiteral("GECERLILIKSURESI"), FieldType::Date}});
}

void topluFiyatDoldur(ui::MemTable &t, const db::RowSet &rows)
{
    t.clear();
    // The query's two net price columns are not copied, since the table calculates them from price
    // and discount. The YUKLENEN_ fields are not listed either, as they are filled from the table
    // itself below.
    static const char *alanlar[] = {"ID", "STOKKODU", "FIRMAKOD", "STOKCINSI", "BIRIM", "GRUP", "ALISKDVGRUP",
                                    "SATISKDVGRUP", "BARKOD", "FID", "ALISFIYAT", "ALISINDIRIM", "SATISFIYAT",
                                    "SATISINDIRIM", "DOVIZ", "DURUM", "GECERLILIKSURESI", "FSAVEDATE", "FEDITDATE"};
    std::vector<std::pair<int, int>> eslesme; // table field, rowset column
    for (const char *a : alanlar) {
        const QString ad = QString::fromLatin1(a);
        const int c = rows.indexOf(ad);
        // Positions are looked up once for all rows. A column the row set lacks is skipped, and
        // its field stays as appendRow left it.
        if (c >= 0)
            eslesme.emplace_back(t.fieldIndex(ad), c);
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int y = t.appendRow();
        for (const auto &[f, c] : eslesme) {
            const db::Value v = rows.value(r, c);
            // A null is not stored as 0 or as an empty date: topluDegisiklikler treats an empty
            // field and a zero as different.
            if (!v.isNull())
                t.setValue(y, f, v.toVariant());
        }
        // Copied from the table and not from the row set, so both copies have been through the
        // same field conversion and a freshly loaded row shows no change.
        for (const QString &k : YazilanKolonlar)
            t.setValue(y, YuklenenAlan + k, t.value(y, k));
    }
}

std::vector<TopluDegisiklik> topluDegisiklikler(const ui::MemTable &t)
{
    auto farkli = [&](int r, const QString &k) {
        const QVariant simdi = t.value(r, k), once = t.value(r, YuklenenAlan + k);
        const bool bos = simdi.isNull() || !simdi.isValid(), onceBos = once.isNull() || !once.isValid();
        // Two empty values are equal, while an empty one and a filled one differ, even when the
        // filled one is 0.
        if (bos || onceBos)
            return bos != onceBos;
        if (simdi.typeId() == QMetaType::QDate || once.typeId() == QMetaType::QDate)
            return simdi.toDate() != once.toDate();
        // Compared as decimals, so that noise in a double too small for the decimal scale does not
        // count as a change. A price edited and then set back to its loaded value is unchanged
        // too.
        return decimal::Decimal::fromDouble(simdi.toDouble()) != decimal::Decimal::fromDouble(once.toDouble());
    };
    std::vector<TopluDegisiklik> l;
    for (int r = 0; r < t.rowCount(); ++r) {
        // The flags are filled by position, so these calls must keep the order of the members in
        // TopluDegisiklik; since all of them are bool, a swap would compile and write the wrong
        // column.
        TopluDegisiklik d{r,
                          farkli(r, QStringLiteral("ALISFIYAT")),
                          farkli(r, QStringLiteral("ALISINDIRIM")),
                          farkli(r, QStringLiteral("SATISFIYAT")),
                          farkli(r, QStringLiteral("SATISINDIRIM")),
                          farkli(r, QStringLiteral("GECERLILIKSURESI"))};
        if (d.alisFiyat || d.alisIndirim || d.satisFiyat || d.satisIndirim || d.gecerlilik)
            l.push_back(d);
    }
    return l;
}

QList<core::CardRef> topluFiyatKartlari(const ui::MemTable &t, const std::vector<TopluDegisiklik> &d)
{
    QList<core::CardRef> l;
    for (const TopluDegisiklik &x : d) {
        const core::CardRef c{QStringLiteral("TBLSTOKKAYIT"), t.value(x.satir, QStringLiteral("ID")).toLongLong()};
        // A card can have several changed price rows, but it is listed once. Rows without a card
        // ID are passed over.
        if (c.id != 0 && !l.contains(c))
            l.append(c);
    }
    return l;
}

QStringList topluFiyatEskiyenler(core::TfrmDmDac &dm, const ui::MemTable &t, const std::vector<TopluDegisiklik> &d,
                                 bool kilitle)
{
    // One query object serves all rows, with only its parameters changing. The condition on STOKID
    // makes a price row that now belongs to another card count as gone.
    db::Query q(dm.FDTransSORGU, QStringLiteral("select SAVEDATE, EDITDATE from TBLSTOKFIYAT where (ID=:ID) and "
                                                "(STOKID=:SID)") +
                                     (kilitle ? QStringLiteral(" with lock") : QString()));
    QStringList adlar;
    for (const TopluDegisiklik &x : d) {
        q.setParam(QStringLiteral("ID"), t.value(x.satir, QStringLiteral("FID")).toLongLong());
        q.setParam(QStringLiteral("SID"), t.value(x.satir, QStringLiteral("ID")).toLongLong());
        q.open();
        const bool var = q.next();
        const core::RecordStamp kayitli =
            var ? core::RecordStamp::of(q.value(0).toVariant(), q.value(1).toVariant()) : core::RecordStamp();
        q.close();
        const core::RecordStamp yuklenen = core::RecordStamp::of(t.value(x.satir, QStringLiteral("FSAVEDATE")),
                                                                 t.value(x.satir, QStringLiteral("FEDITDATE")));
        const QString ad = t.value(x.satir, QStringLiteral("STOKCINSI")).toString().trimmed();
        // A missing row is reported through `var`, not through its blank stamp, which could equal
        // a blank loaded one. The list holds names, so two changed rows of one item give a single
        // entry.
        if ((!var || !(kayitli == yuklenen)) && !adlar.contains(ad))
            adlar << ad;
    }
    return adlar;
}

QString topluFiyatDegistiMesaji(const QStringList &stoklar)
{
    return QStringLiteral("Bu stokların fiyatı, liste yüklendikten sonra başka bir kullanıcı tarafından değiştirildi "
                          "veya silindi: %1. Hiçbir fiyat kaydedilmedi; listeyi yeniden yükleyin.")
        .arg(stoklar.join(QStringLiteral(", ")));
}

bool topluIslemUygula(ui::MemTable &t, TopluIslem islem, double deger, const QDate &bugun)
{
    if (t.rowCount() == 0)
        return false;
    const decimal::Decimal p = decimal::Decimal::fromDouble(deger);
    const decimal::Decimal yuz = decimal::Decimal::fromInteger(100);
    // A rise is a percentage of the current price: 80 with 25 becomes 80 + 80 * 25 / 100 = 100,
    // and a negative value lowers it. Applying it again builds on the result, so 100 raised twice
    // by 5 is 110.25.
    auto zam = [&](int r, const QString &alan) {
        const decimal::Decimal f = decimal::Decimal::fromDouble(t.value(r, alan).toDouble());
        t.setValue(r, alan, (f + f * p / yuz).toDouble());
    };
    for (int r = 0; r < t.rowCount(); ++r) {
        switch (islem) {
        case TopluIslem::AlisZam:
            zam(r, QStringLiteral("ALISFIYAT"));
            break;
        case TopluIslem::SatisZam:
            zam(r, QStringLiteral("SATISFIYAT"));
            break;
        case TopluIslem::AlisIndirim:
            // The discount replaces the old one instead of adding to it, so applying 5 twice
            // leaves 5.
            t.setValue(r, QStringLiteral("ALISINDIRIM"), p.toDouble());
            break;
        case TopluIslem::SatisIndirim:
            t.setValue(r, QStringLiteral("SATISINDIRIM"), p.toDouble());
            break;
        case TopluIslem::Gecerlilik: {
            // The days are added to the row's own date; a row without one counts from `bugun`.
            QDate d = t.value(r, QStringLiteral("GECERLILIKSURESI")).toDate();
            if (!d.isValid())
                d = bugun;
            // The cast drops the fraction, so 30.9 adds 30 days.
            t.setValue(r, QStringLiteral("GECERLILIKSURESI"), d.addDays(qint64(deger)));
            break;
        }
        }
    }
    return true;
}

std::vector<std::pair<int, QDateTime>> topluFiyatYaz(core::SaveWriter &w, const ui::MemTable &t)
{
    // Rows without a difference are neither locked nor written, so a change made to them elsewhere
    // does not block this save. The locks taken in the check below hold until the transaction
    // ends, which keeps the compared stamps true while the updates run.
    const std::vector<TopluDegisiklik> degisen = topluDegisiklikler(t);
    // Every row checked before the first is written: all of them go in, or none.
    const QStringList eskiyen = topluFiyatEskiyenler(w.dm(), t, degisen, true);
    if (!eskiyen.isEmpty())
        throw core::SaveConflict(topluFiyatDegistiMesaji(eskiyen));
    const QString kullanici = core::session().KullaniciAdi;
    // Takes the price through Decimal, as the comparison did, so the value written is the one that
    // was found to differ.
    auto cur = [&](int r, const QString &alan) {
        return db::Value(decimal::Decimal::fromDouble(t.value(r, alan).toDouble()).toDouble());
    };
    std::vector<std::pair<int, QDateTime>> yazilan;
    for (const TopluDegisiklik &x : degisen) {
        const int r = x.satir;
        // KARORANI=0 opens the list, so the commas join up whichever columns follow. With only the
        // sales price changed the statement sets KARORANI=0, SATISFIYAT=:SATISFIYAT, EDITUSER and
        // EDITDATE.
        QStringList set{QStringLiteral("KARORANI=0")};
        core::Params p;
        // Adds the assignment and its parameter together under the column's name, so neither can
        // exist without the other. Unchanged columns stay out of the UPDATE.
        auto kolon = [&](bool yaz, const QString &ad, const db::Value &v) {
            if (!yaz)
                return;
            set << ad + QStringLiteral("=:") + ad;
            p.emplace_back(ad, v);
        };
        kolon(x.alisFiyat, QStringLiteral("ALISFIYAT"), cur(r, QStringLiteral("ALISFIYAT")));
        kolon(x.alisIndirim, QStringLiteral("ALISINDIRIM"), cur(r, QStringLiteral("ALISINDIRIM")));
        kolon(x.satisFiyat, QStringLiteral("SATISFIYAT"), cur(r, QStringLiteral("SATISFIYAT")));
        kolon(x.satisIndirim, QStringLiteral("SATISINDIRIM"), cur(r, QStringLiteral("SATISINDIRIM")));
        kolon(x.gecerlilik, QStringLiteral("GECERLILIKSURESI"),
              core::dateParam(t.value(r, QStringLiteral("GECERLILIKSURESI")).toDate()));
        // The loaded stamp can stand for the stored one here, because the check above found them
        // equal.
        const QDateTime duzenleme = sonrakiDuzenlemeZamani(core::RecordStamp::of(
            t.value(r, QStringLiteral("FSAVEDATE")), t.value(r, QStringLiteral("FEDITDATE"))));
        p.emplace_back(QStringLiteral("EDITUSER"), kullanici);
        p.emplace_back(QStringLiteral("EDITDATE"), duzenleme);
        p.emplace_back(QStringLiteral("SFID"), t.value(r, QStringLiteral("FID")).toLongLong());
        w.update(QStringLiteral("TBLSTOKFIYAT"),
                 QStringLiteral("UPDATE TBLSTOKFIYAT SET %1,EDITUSER=:EDITUSER,EDITDATE=:EDITDATE WHERE ID=:SFID")
                     .arg(set.join(QLatin1Char(','))),
                 p);
        // The update names only the price table, so the card the row belongs to is reported to the
        // writer separately.
        w.wroteCard(QStringLiteral("TBLSTOKKAYIT"), t.value(r, QStringLiteral("ID")).toLongLong());
        // The table is left alone here, as the transaction can still fail; the caller passes this
        // list to topluFiyatKaydedildi after the commit.
        yazilan.emplace_back(r, duzenleme);
    }
    return yazilan;
}

void topluFiyatKaydedildi(ui::MemTable &t, const std::vector<std::pair<int, QDateTime>> &yazilan)
{
    for (const auto &[r, duzenleme] : yazilan) {
        // Without the new stamp, the next save of this row would take the user's own write for
        // someone else's. Run before a commit that then failed, this function would mark unsaved
        // edits as loaded, and they would never be written.
        t.setValue(r, QStringLiteral("FEDITDATE"), duzenleme);
        for (const QString &k : YazilanKolonlar)
            t.setValue(r, YuklenenAlan + k, t.value(r, k));
    }
}

QString barkodOnEkiOku(const QString &programKlasoru)
{
    const os::IniFile ini(iniYolu(programKlasoru));
    return ini.value(QStringLiteral("BarKodBasSay"), QStringLiteral("Sayi"));
}

bool barkodOnEkiYaz(const QString &programKlasoru, const QString &onEk)
{
    os::IniFile ini(iniYolu(programKlasoru));
    ini.setValue(QStringLiteral("BarKodBasSay"), QStringLiteral("Sayi"), onEk);
    return ini.save();
}

bool barkodOnEkiGecerli(const QString &onEk)
{
    // Trimmed because sonrakiBarkod trims the prefix too: " 27" and "270" are refused, "127" is
    // accepted.
    return !onEk.trimmed().startsWith(QLatin1String("27"));
}

QString sayaciArttir(const QString &sayac)
{
    QString s = sayac;
    int i = s.size() - 1;
    // Counts up from the right like a written sum. A 9 turns to 0 and carries on to the left, and
    // the first digit below 9 takes the carry and ends the work: "000129" becomes "000130".
    for (; i >= 0; --i) {
        const QChar c = s.at(i);
        if (c >= u'0' && c <= u'8') {
            s[i] = QChar(c.unicode() + 1);
            return s;
        }
        if (c != u'9')
            break;
        s[i] = u'0';
    }
    // Reached when no digit took the carry. `i` is then the last character that is not a digit, or
    // -1, and the new counter goes in right behind it: "" gives "100001" and "12A" gives
    // "12A100001".
    s.insert(i + 1, QStringLiteral("100001"));
    return s;
}

QString sonrakiBarkod(core::TfrmDmDac &dm, const QString &onEk)
{
    const QString p = onEk.trimmed();
    const db::RowSet r = oku(dm,
                             QStringLiteral("select BARKOD from TBLSTOKKAYIT where UPPER(BARKOD) Like :BK "
                                            "ORDER BY BARKOD"),
                             {{QStringLiteral("BK"), QStringLiteral("%") + p + QStringLiteral("%")}});
    // The rows are sorted by barcode, so the last one is the greatest as text.
    const QString son = r.rowCount() ? r.value(r.rowCount() - 1, QStringLiteral("BARKOD")).toString().trimmed()
                                     : QString();
    // With prefix "869" and "869000129" as the greatest barcode, the last six characters "000129"
    // advance to "000130", and the result is "869000130".
    return p + sayaciArttir(son.right(6)).trimmed();
}

} // namespace stock
