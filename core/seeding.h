#pragma once
// First use of a database: the rows without which the program cannot work. A new database is a copy of the
// empty template; at every login these four checks run, and only a table that is still empty gets its row:
// the first accounting period "1.Dönem", the administrator "Admin" with one visible menu row per command,
// the default depot "MERKEZ" and the default cash box "KS00001". Each step is committed on its own; a step
// that fails is rolled back silently and the next one still runs.

#include "platform/db/transaction.h"

#include <QDate>
#include <QStringList>

namespace core {

struct PeriodRange {
    QDate start;
    QDate end;
};
// 1 January to 31 December of the year.
PeriodRange calendarYear(int year);

struct SeedResult {
    bool periodAdded = false;
    bool adminAdded = false;
    bool depotAdded = false;
    bool cashBoxAdded = false;
    qint64 adminId = 0;      // the new Admin's ID, 0 when none was written
    QStringList failedSteps; // "period", "admin", "depot", "cashbox"
};

// The four steps in their order, in the shared transaction: started when it is not active, committed with
// retaining after each step (the administrator and all its menu rows together), rolled back with retaining
// when a step fails. menuCommands are the command names in catalogue order.
SeedResult seedFirstUse(db::Transaction &tr, const QStringList &menuCommands,
                        const PeriodRange &firstPeriod = calendarYear(QDate::currentDate().year()));

// One "Göster" row per command for the user, in the given order (inside the caller's transaction; no commit).
void insertMenuRows(db::Transaction &tr, qint64 userId, const QStringList &menuCommands);

} // namespace core
