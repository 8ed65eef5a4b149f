#pragma once
// What the login and the change of database read from a database into the session: the active period, the
// user's row and the record lock. (The defaults come from the data module.)

#include "platform/passwords/passwords.h"
#include "core/session.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace core {

struct ActivePeriod {
    bool found = false;
    qint32 id = 0;
    QDate start;
    QDate end;
};
// "select * from TBLCKZPVSFDNM where (DURUM=:DRM)" with "Aktif": the first row.
ActivePeriod loadActivePeriod(db::Transaction &tr);

struct UserRow {
    bool found = false;
    qint32 id = 0;
    QString name;           // trimmed
    QString type;           // trimmed
    QString storedPassword; // SIFRE as stored: a hash, empty, or an old clear text
    qint16 ekle = 0, duzenle = 0, sil = 0, okuma = 0;
    bool hasPassword() const { return !storedPassword.trimmed().isEmpty(); }
};
// The user of that (trimmed) name.
UserRow loadUser(db::Transaction &tr, const QString &name);
// The first user of that name and type, by ID (the change of database).
UserRow loadUserWithType(db::Transaction &tr, const QString &name, const QString &type);
// "select * from TBLKULLKAYIT ORDER BY KULLANICIADI": the names the login's user box lists.
QStringList loadUserNames(db::Transaction &tr);

// A clear-text password that just matched is replaced by its hash (and the repeat column, which old versions
// filled with the same clear text, is emptied); committed with retaining. False when the write failed (rolled
// back; the login goes on).
bool rehashLegacyPassword(db::Transaction &tr, qint32 userId, const QString &typedPassword);

struct RecordLock {
    bool found = false;
    QDate start;
    QDate end;
    QString state; // trimmed
};
// "Select Kesin.* From TBLKESINLESTIR Kesin": the first row.
RecordLock loadRecordLock(db::Transaction &tr);

// Session values from what was read.
void applyPeriod(Session &s, const ActivePeriod &p);
void applyUser(Session &s, const UserRow &u);
void applyRecordLock(Session &s, const RecordLock &lock);

} // namespace core
