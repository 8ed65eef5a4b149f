// The three statements' running balance, walked in one pass, against the window sum over the same rows: the same
// rows in the same order with the same balances, on a ledger inserted out of date order, with ties on a date,
// empty amounts, fractions of a cent and other cards' and currencies' rows around, before and after the
// statements' indexes exist.

#include "accounts/ekstre.h"
#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "database/src/schema.h"
#include "tests/support/db_fixture.h"

#include <QDate>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

struct Defter
{
    const char *tablo, *kart, *kartParam;
    QString blok;
    const char *once, *sonra; // the balance columns: before the row, after it
    const char *isaret;       // the row's amount: "BORC - ALACAK" or "ALACAK - BORC"
};

QList<QStringList> satirlar(db::Transaction &tr, const QString &sql, const char *kartParam, qint64 kart,
                            const char *once, const char *sonra)
{
    db::Query q(tr, sql);
    q.setParam(QString::fromLatin1(kartParam), kart);
    q.setParam(QStringLiteral("DV"), QStringLiteral("TL"));
    const db::RowSet rs = q.openAll();
    QList<QStringList> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << QStringList{rs.value(r, QStringLiteral("ID")).toString(), rs.value(r, QString::fromLatin1(once)).toString(),
                           rs.value(r, QString::fromLatin1(sonra)).toString()};
    return out;
}

TEST(EkstreSorgusu, OnePassGivesTheWindowSumsRowsAndBalancesInEveryLedger)
{
    test::TempDatabase db;
    db::Connection &c = db.connection();
    const Defter defterler[] = {
        {"TBLCARIHAR", "CARIID", "CID", accounts::Sql::QryCariEkstre, "BAKIYE", "BAKIYEDRM", "BORC - ALACAK"},
        {"TBLKASAHAR", "KASAID", "KID", cashbank::Sql::QryKasaEkstre, "KALAN", "KALANDRM", "ALACAK - BORC"},
        {"TBLBNKHESAPHAR", "HESAPID", "HID", cashbank::Sql::QryHesapEkstre, "KALAN", "KALANDRM", "ALACAK - BORC"},
    };
    QRandomGenerator rng(20261227);
    {
        db::Transaction tr(c);
        tr.start();
        for (const Defter &d : defterler) {
            db::Query ins(tr, QStringLiteral("INSERT INTO %1 (%2, TARIH, BORC, ALACAK, DOVIZ) VALUES (:K, :T, :B, :A, :D)")
                                  .arg(QLatin1String(d.tablo), QLatin1String(d.kart)));
            for (int i = 0; i < 120; ++i) {
                const int k = int(rng.bounded(3)); // card 1 is read; 2 and the other currency are around it
                // Ten days only: many rows share a date, so the id decides between them.
                ins.setParam(QStringLiteral("K"), qint64(k == 2 ? 2 : 1));
                ins.setParam(QStringLiteral("T"), QDate(2026, 3, 1).addDays(rng.bounded(10)));
                // Empty amounts, and amounts below a cent that only the exact sum keeps.
                const double tutar = double(rng.bounded(1, 2000000)) / 10000.0;
                const int yan = int(rng.bounded(5));
                ins.setParam(QStringLiteral("B"), yan == 0 ? db::Value(tutar) : yan == 1 ? db::Value(0.005) : db::Value());
                ins.setParam(QStringLiteral("A"), yan == 2 ? db::Value(tutar) : yan == 3 ? db::Value(tutar / 3) : db::Value());
                ins.setParam(QStringLiteral("D"), k == 1 ? QStringLiteral("DOLAR") : QStringLiteral("TL"));
                ins.execute();
            }
        }
        tr.commit();
    }
    for (const bool indeksli : {false, true}) {
        if (indeksli) {
            for (const QString &sql : database::indexStatements()) {
                db::Transaction ddl(c);
                ddl.start();
                db::Query(ddl, sql).execute();
                ddl.commit();
            }
        }
        db::Transaction tr(c);
        tr.start(true);
        for (const Defter &d : defterler) {
            const QString tutar = QStringLiteral("(CAST(COALESCE(X.%1,0) AS NUMERIC(18,4)) - CAST(COALESCE(X.%2,0) AS "
                                                 "NUMERIC(18,4)))")
                                      .arg(QString::fromLatin1(d.isaret).section(u' ', 0, 0),
                                           QString::fromLatin1(d.isaret).section(u' ', 2, 2));
            const QString pencere = QStringLiteral("SUM(%1) OVER (ORDER BY X.TARIH, X.ID)").arg(tutar);
            const QString referans =
                QStringLiteral("select X.ID, CAST(TRUNC(%1 - %2, 2) AS NUMERIC(18,2)) AS %3, CAST(TRUNC(%1, 2) AS "
                               "NUMERIC(18,2)) AS %4 from %5 X where X.%6=:%7 and X.DOVIZ=:DV order by X.TARIH, X.ID")
                    .arg(pencere, tutar, QLatin1String(d.once), QLatin1String(d.sonra), QLatin1String(d.tablo),
                         QLatin1String(d.kart), QLatin1String(d.kartParam));
            const QList<QStringList> beklenen = satirlar(tr, referans, d.kartParam, 1, d.once, d.sonra);
            const QList<QStringList> bulunan = satirlar(tr, d.blok, d.kartParam, 1, d.once, d.sonra);
            ASSERT_GT(beklenen.size(), 20) << d.tablo;
            EXPECT_EQ(bulunan, beklenen) << d.tablo << (indeksli ? " with its index" : " without its index");
        }
        tr.commit();
    }
}

} // namespace
