/*
 * Reads the active period, the user and the record lock from a database and copies them into the
 * Session. The single-row loads return a struct whose found flag tells whether there was a row,
 * and the matching apply function then writes the session fields. The loads start the shared
 * transaction if needed but neither commit nor catch, so a database error reaches the caller. Only
 * rehashLegacyPassword writes to the database, and it ends its own work with a commit or rollback.
 */
#include "core/sessionfill.h"

#include "platform/db/query.h"


namespace core {

namespace {

// A rights column that is NULL becomes 0, which means not allowed.
qint16 smallint(const db::Value &v)
{
    return v.isNull() ? qint16(0) : qint16(v.toInt());
}

UserRow userFrom(db::Query &q)
{
    UserRow u;
    // No row leaves the struct at its defaults: found false, ID 0, empty texts and all four rights
    // 0.
    if (!q.next())
        return u;
    u.found = true;
    u.id = q.value(QStringLiteral("ID")).toInt();
    u.name = q.value(QStringLiteral("KULLANICIADI")).toString().trimmed();
    u.type = q.value(QStringLiteral("TURU")).toString().trimmed();
    // Kept as read, unlike the name and type: spaces can belong to an old clear-text password.
    u.storedPassword = q.value(QStringLiteral("SIFRE")).toString();
    u.ekle = smallint(q.value(QStringLiteral("EKLE")));
    u.duzenle = smallint(q.value(QStringLiteral("DUZENLE")));
    u.sil = smallint(q.value(QStringLiteral("SIL")));
    u.okuma = smallint(q.value(QStringLiteral("OKUMA")));
    return u;
}

void ensureActive(db::Transaction &tr)
{
    if (!tr.isActive())
        tr.start();
}

} // namespace

ActivePeriod loadActivePeriod(db::Transaction &tr)
{
    ensureActive(tr);
    db::Query q(tr, QStringLiteral("select * from TBLCKZPVSFDNM where (DURUM=:DRM)"));
    q.setParam(QStringLiteral("DRM"), QStringLiteral("Aktif"));
    q.open();
    ActivePeriod p;
    if (q.next()) {
        p.found = true;
        p.id = q.value(QStringLiteral("ID")).toInt();
        p.start = q.value(QStringLiteral("BASLAMA")).toDate();
        p.end = q.value(QStringLiteral("BITIS")).toDate();
    }
    return p;
}

UserRow loadUser(db::Transaction &tr, const QString &name)
{
    ensureActive(tr);
    db::Query q(tr, QStringLiteral("select * from TBLKULLKAYIT where (KULLANICIADI=:ADI)"));
    q.setParam(QStringLiteral("ADI"), name.trimmed());
    q.open();
    return userFrom(q);
}

UserRow loadUserWithType(db::Transaction &tr, const QString &name, const QString &type)
{
    ensureActive(tr);
    db::Query q(tr, QStringLiteral("select * from TBLKULLKAYIT where (KULLANICIADI=:KA) and (TURU=:TUR) ORDER BY ID"));
    q.setParam(QStringLiteral("KA"), name);
    q.setParam(QStringLiteral("TUR"), type);
    q.open();
    return userFrom(q);
}

QStringList loadUserNames(db::Transaction &tr)
{
    ensureActive(tr);
    db::Query q(tr, QStringLiteral("select * from TBLKULLKAYIT ORDER BY KULLANICIADI"));
    q.open();
    QStringList names;
    while (q.next())
        names << q.value(QStringLiteral("KULLANICIADI")).toString().trimmed();
    return names;
}

bool rehashLegacyPassword(db::Transaction &tr, qint32 userId, const QString &typedPassword)
{
    try {
        // Hashed before the transaction is touched. As it is inside the try, a failure here also
        // ends in false instead of an exception.
        const QString hash = passwords::hashPassword(typedPassword);
        // The transaction is shared: the commit or rollback below also covers whatever the caller
        // left uncommitted in it.
        ensureActive(tr);
        db::Query q(tr, QStringLiteral("UPDATE TBLKULLKAYIT SET SIFRE=:SIFRE,SIFRETEKRAR=:SIFRETEKRAR WHERE ID=:KID"));
        q.setParam(QStringLiteral("SIFRE"), hash);
        q.setParam(QStringLiteral("SIFRETEKRAR"), QString());
        q.setParam(QStringLiteral("KID"), userId);
        q.execute();
        tr.commitRetaining();
        return true;
    } catch (const std::exception &) {
        try {
            if (tr.isActive())
                tr.rollbackRetaining();
        } catch (const std::exception &) {
        }
        return false;
    }
}

RecordLock loadRecordLock(db::Transaction &tr)
{
    ensureActive(tr);
    db::Query q(tr, QStringLiteral("Select Kesin.* From TBLKESINLESTIR Kesin"));
    q.open();
    RecordLock l;
    if (q.next()) {
        l.found = true;
        l.start = q.value(QStringLiteral("BASLAMATARIH")).toDate();
        l.end = q.value(QStringLiteral("BITISTARIH")).toDate();
        l.state = q.value(QStringLiteral("DURUM")).toString().trimmed();
    }
    return l;
}

void applyPeriod(Session &s, const ActivePeriod &p)
{
    // Without a row the old values are reset, so after a change of database the previous period
    // does not stay in force.
    s.DonemID = p.found ? p.id : 0;
    s.DonemBaslama = p.found ? p.start : QDate();
    s.DonemBitis = p.found ? p.end : QDate();
}

void applyUser(Session &s, const UserRow &u)
{
    // No test of found is needed: a row not found carries empty texts and zeros, so applying it
    // takes away all four rights.
    s.KullaniciAdi = u.name;
    s.KullaniciTuru = u.type;
    s.KullaniciID = u.id;
    s.YetkiEkle = u.ekle;
    s.YetkiDuzenle = u.duzenle;
    s.YetkiSil = u.sil;
    s.YetkiOkuma = u.okuma;
}

void applyRecordLock(Session &s, const RecordLock &lock)
{
    s.KesinBaslama = lock.found ? lock.start : QDate();
    s.KesinBitis = lock.found ? lock.end : QDate();
    // Without a row KesinDurum becomes empty, the state in which the lock check lets every date
    // through.
    s.KesinDurum = lock.found ? lock.state : QString();
}

} // namespace core
