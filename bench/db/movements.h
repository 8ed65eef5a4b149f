#pragma once

// Seeded account-movement-like rows, the same for our layer and for isql-fb.
#include "platform/db/value.h"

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
    db::Decimal borc;   // NUMERIC(18,2)
    db::Decimal alacak; // NUMERIC(18,2)
    db::Decimal kur;    // NUMERIC(18,4)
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

} // namespace bench
