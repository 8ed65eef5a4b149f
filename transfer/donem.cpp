/*
 * Reads the active period in a read-only transaction, works out an end date one year later without
 * touching the database, and writes the lengthened dates back in a transaction of its own.
 */
#include "transfer/donem.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace transfer {

AktifDonem aktifDonemOku(db::Connection &connection)
{
    db::Transaction tr(connection);
    tr.start(true);
    db::Query q(tr, QStringLiteral("select * from TBLCKZPVSFDNM Where DURUM='Aktif' Order By ID"));
    AktifDonem d;
    q.open();
    if (q.next()) {
        d.bulundu = true;
        d.id = q.value(QStringLiteral("ID")).toInt();
        d.baslama = q.value(QStringLiteral("BASLAMA")).toDate();
        d.bitis = q.value(QStringLiteral("BITIS")).toDate();
    }
    tr.commit();
    return d;
}

std::optional<QDate> donemArtir(const QDate &baslama, const QDate &bitis)
{
    // The span is measured before lengthening: 1.1.2012 to 31.12.2014 is 1095 days, below 1831, so
    // the end becomes 31.12.2015.
    if (!baslama.isValid() || !bitis.isValid() || baslama.daysTo(bitis) >= kDonemSiniri)
        return std::nullopt;
    return bitis.addMonths(12);
}

int donemYaz(db::Connection &connection, qint32 id, const QDate &baslama, const QDate &bitis)
{
    db::Transaction tr(connection);
    // The guard covers an exception from the update: when commit is not reached, the row keeps its
    // old dates.
    db::TransactionGuard guard(tr);
    db::Query q(tr, QStringLiteral("UPDATE TBLCKZPVSFDNM SET BASLAMA=:param0,BITIS=:param1,ACIKLAMA=:param2,"
                                   "DURUM=:param3 WHERE ID=:DID"));
    q.setParam(QStringLiteral("param0"), baslama);
    q.setParam(QStringLiteral("param1"), bitis);
    q.setParam(QStringLiteral("param2"), QStringLiteral("1.Dönem"));
    q.setParam(QStringLiteral("param3"), QStringLiteral("Aktif"));
    q.setParam(QStringLiteral("DID"), id);
    const int rows = int(q.execute());
    guard.commit();
    return rows;
}

} // namespace transfer
