/*
 * Gives a database the first rows a login needs and reports which were added and which steps
 * failed. seedFirstUse drives it: isEmpty reads the tables, and runStep ends each group of reads
 * or writes with its own commit, so a failing insert leaves earlier rows in place. The steps share
 * one transaction, which retaining commits keep active. If the opening counts cannot be read,
 * nothing is written.
 */
#include "core/seeding.h"

#include "platform/db/query.h"

#include <functional>

namespace core {

namespace {

// Tries to fetch one row and looks at nothing in it. A failing query throws through to the
// surrounding runStep, so an unreadable table is never mistaken for an empty one.
bool isEmpty(db::Transaction &tr, const QString &sql)
{
    db::Query q(tr, sql);
    q.open();
    const bool empty = !q.next();
    q.close();
    return empty;
}

// Runs one step by the save protocol's simplest form. Returns false when the step failed (rolled back).
bool runStep(db::Transaction &tr, const std::function<void()> &write)
{
    try {
        // A retaining commit or rollback leaves the transaction active, so this starts it only on
        // first use or after the full rollback below.
        if (!tr.isActive())
            tr.start();
        write();
        // Inside the try, so a commit that fails counts as a failed step, just like a failed
        // write.
        tr.commitRetaining();
        return true;
    } catch (const std::exception &) {
        try {
            if (tr.isActive())
                tr.rollbackRetaining();
        } catch (const std::exception &) {
            // The transaction is beyond retaining: drop it, the next step starts a fresh one.
            try {
                tr.rollback();
            } catch (const std::exception &) {
            }
        }
        return false;
    }
}

} // namespace

PeriodRange calendarYear(int year)
{
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

// Uses one query object for the whole list and sets all three parameters before each execute; an
// empty list writes nothing. There is no catch here: an error goes to the caller, so in
// seedFirstUse the user and all the menu rows stand or fall together.
void insertMenuRows(db::Transaction &tr, qint64 userId, const QStringList &menuCommands)
{
    db::Query ins(tr, QStringLiteral("INSERT INTO TBLMENUKULLANICI (KULLANICIID,KOMUTADI,AKTIVE)"
                                     " VALUES (:KULLANICIID,:KOMUTADI,:AKTIVE)"));
    for (const QString &cmd : menuCommands) {
        ins.setParam(QStringLiteral("KULLANICIID"), db::Value(qint64(userId)));
        ins.setParam(QStringLiteral("KOMUTADI"), cmd);
        ins.setParam(QStringLiteral("AKTIVE"), QStringLiteral("Göster"));
        ins.execute();
    }
}

SeedResult seedFirstUse(db::Transaction &tr, const QStringList &menuCommands, const PeriodRange &firstPeriod)
{
    SeedResult r;

    // The row counts decide before anything is written, as the open queries of the login would.
    bool noPeriod = false, noUser = false, noDepot = false, noCashBox = false;
    const bool countsRead = runStep(tr, [&] {
        // Only rows with DURUM "Aktif" count: a table with two periods, both in another state,
        // still makes noPeriod true and gets a new one.
        noPeriod = isEmpty(tr, QStringLiteral("select * from TBLCKZPVSFDNM Where DURUM='Aktif' Order By ID"));
        noUser = isEmpty(tr, QStringLiteral("select * from TBLKULLKAYIT order by ID"));
        noCashBox = isEmpty(tr, QStringLiteral("select * from TBLKASAKAYIT Order By KASAADI"));
    });
    // The flags start as false, which would read as "nothing is missing". After a failed count
    // they prove nothing, so all four steps are reported as failed and no insert is tried.
    if (!countsRead) {
        r.failedSteps << QStringLiteral("period") << QStringLiteral("admin") << QStringLiteral("depot")
                      << QStringLiteral("cashbox");
        return r;
    }

    if (noPeriod) {
        const bool ok = runStep(tr, [&] {
            db::Query q(tr, QStringLiteral("INSERT INTO TBLCKZPVSFDNM (BASLAMA,BITIS,ACIKLAMA,DURUM)"
                                           " VALUES (:param0,:param1,:param2,:param3) RETURNING ID"));
            q.setParam(QStringLiteral("param0"), firstPeriod.start);
            q.setParam(QStringLiteral("param1"), firstPeriod.end);
            q.setParam(QStringLiteral("param2"), QStringLiteral("1.Dönem"));
            // Must stay the same text as in the count above; otherwise the new row would not be
            // found and every login would add another period.
            q.setParam(QStringLiteral("param3"), QStringLiteral("Aktif"));
            q.execute();
        });
        r.periodAdded = ok;
        if (!ok)
            r.failedSteps << QStringLiteral("period");
    }

    if (noUser) {
        qint64 id = 0;
        const bool ok = runStep(tr, [&] {
            db::Query q(tr, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI,TURU,EKLE,DUZENLE,SIL,OKUMA)"
                                           " VALUES (:KULLANICIADI,:TURU,:EKLE,:DUZENLE,:SIL,:OKUMA) RETURNING ID"));
            q.setParam(QStringLiteral("KULLANICIADI"), QStringLiteral("Admin"));
            q.setParam(QStringLiteral("TURU"), QStringLiteral("Yönetici"));
            q.setParam(QStringLiteral("EKLE"), qint16(1));
            q.setParam(QStringLiteral("DUZENLE"), qint16(1));
            q.setParam(QStringLiteral("SIL"), qint16(1));
            q.setParam(QStringLiteral("OKUMA"), qint16(1));
            q.execute();
            id = q.value(0).toInt64();
            // Menu rows left by users that no longer exist would otherwise belong to nobody, or to the next
            // user who gets their id.
            db::Query del(tr, QStringLiteral("delete from TBLMENUKULLANICI"));
            // No WHERE is needed: this step runs only when the user table was read as empty.
            del.execute();
            insertMenuRows(tr, id, menuCommands);
        });
        r.adminAdded = ok;
        // The insert may have set id before a later statement or the commit failed. That row is
        // then rolled back, so its ID must not get out.
        r.adminId = ok ? id : 0;
        if (!ok)
            r.failedSteps << QStringLiteral("admin");
    }

    // The depot is counted only now, as the login opens its query at this point.
    bool depotCounted = runStep(tr, [&] {
        noDepot = isEmpty(tr, QStringLiteral("select * from TBLSTOKDEPO Order By ID"));
    });
    // A failed count is kept apart from a filled table: the first is reported, the second simply
    // needs no row.
    if (!depotCounted) {
        r.failedSteps << QStringLiteral("depot");
    } else if (noDepot) {
        const bool ok = runStep(tr, [&] {
            db::Query q(tr, QStringLiteral("INSERT INTO TBLSTOKDEPO (DEPOADI,DEPOYERI,KAYITDURUM)"
                                           " VALUES (:param0,:param1,:param2) RETURNING ID"));
            q.setParam(QStringLiteral("param0"), QStringLiteral("MERKEZ"));
            q.setParam(QStringLiteral("param1"), QStringLiteral("MERKEZ"));
            q.setParam(QStringLiteral("param2"), QStringLiteral("Varsayılan"));
            q.execute();
        });
        r.depotAdded = ok;
        if (!ok)
            r.failedSteps << QStringLiteral("depot");
    }

    if (noCashBox) {
        const bool ok = runStep(tr, [&] {
            db::Query q(tr, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD,KASAADI,ACIKLAMA,KAYITDURUM)"
                                           " VALUES (:param0,:param1,:param2,:param3) RETURNING ID"));
            q.setParam(QStringLiteral("param0"), QStringLiteral("KS00001"));
            q.setParam(QStringLiteral("param1"), QStringLiteral("MERKEZ"));
            q.setParam(QStringLiteral("param2"), QStringLiteral("MERKEZ"));
            q.setParam(QStringLiteral("param3"), QStringLiteral("Varsayılan"));
            q.execute();
        });
        r.cashBoxAdded = ok;
        if (!ok)
            r.failedSteps << QStringLiteral("cashbox");
    }
    return r;
}

} // namespace core
