#pragma once

// Seeded account-movement-like rows, the same for our layer and for isql-fb.
#include "platform/db/db.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

namespace bench {

struct Movement {
    qint64 id;
    qint64 cariId;
    QDate tarih;
    QTime saat;
    QString hrkKod;
    decimal::Decimal borc;   // NUMERIC(18,2)
    decimal::Decimal alacak; // NUMERIC(18,2)
    decimal::Decimal kur;    // NUMERIC(18,4)
    QString doviz;
    QString aciklama;
};

// The table both sides fill.
extern const char *const kCreateTable;
extern const char *const kInsert;       // with :named parameters, for platform/db
extern const char *const kSelectAll;

QVector<Movement> generateMovements(int count, quint32 seed);
// One INSERT with literals for isql-fb (which has no parameters).
QString insertLiteral(const Movement &m);

// The benchmarks of the data layer and of the grid fill their files the same way:
// a copy of the template at `path` holding the empty BENCH_HAR table (qFatal when the copy fails),
void createBenchDatabase(const QString &templateFile, const QString &path);
// and the rows inserted through platform/db in one transaction.
void insertMovements(db::Connection &conn, const QVector<Movement> &rows);

} // namespace bench
