// Two computers writing movements of the same account at once, through the test server: the second meets the
// first's uncommitted change of the account's totals row and adds a row of its own instead of failing or waiting;
// after both commit the totals are the full sum, and the recount folds them into one row again.

#include "database/src/indexbuild.h"
#include "tests/accounts/accounts_fixture.h"

#include <gtest/gtest.h>

namespace {

class CariBakiyeSunucuTest : public test::AccountsTest
{
};

TEST_F(CariBakiyeSunucuTest, TwoComputersWritingOneAccountKeepItsTotalsTrue)
{
    const qint64 a = kart("İKİ İSTASYON");
    QString neden;
    if (!sunucuya(&neden))
        GTEST_SKIP() << "server mode not available: " << neden.toStdString();
    hareket(a, "BD", 100, 0); // the account's totals row exists and is committed

    auto yaz = [a](db::Transaction &tr, double borc) {
        db::Query q(tr, QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, BORC, DOVIZ, ISLEMTIPI) VALUES "
                                       "(:C, 1, CURRENT_DATE, :B, 'TL', 'BD')"));
        q.setParam(QStringLiteral("C"), a);
        q.setParam(QStringLiteral("B"), borc);
        q.execute();
    };
    db::Connection birinci(tdb->serverParams()), ikinci(tdb->serverParams());
    db::Transaction t1(birinci), t2(ikinci);
    t1.start();
    t2.start();
    yaz(t1, 20.5);                     // holds the totals row until it commits
    EXPECT_NO_THROW(yaz(t2, 0.25));    // meets the held row: a row of its own, no error
    EXPECT_NO_THROW(yaz(t1, 3));       // the first one goes on with its own row
    t2.commit();
    t1.commit();

    const char *tutulan = "select SUM(BORC) from TBLCARIBAKIYE where CARIID=%1 and DOVIZ='TL'";
    const char *tam = "select SUM(CAST(BORC AS NUMERIC(18,4))) from TBLCARIHAR where CARIID=%1 and DOVIZ='TL'";
    const QString beklenen = scalar(QString::fromLatin1(tam).arg(a)).toString();
    EXPECT_EQ(beklenen, QStringLiteral("123.7500"));
    EXPECT_EQ(scalar(QString::fromLatin1(tutulan).arg(a)).toString(), beklenen);
    EXPECT_EQ(count(QStringLiteral("select SUM(ADET) from TBLCARIBAKIYE where CARIID=%1").arg(a)), 4);
    EXPECT_GE(count(QStringLiteral("select count(*) from TBLCARIBAKIYE where CARIID=%1").arg(a)), 2);

    // The recount on the server folds them into one.
    db::Connection c(tdb->serverParams());
    database::recountAccountTotals(c);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIBAKIYE where CARIID=%1").arg(a)), 1);
    EXPECT_EQ(scalar(QString::fromLatin1(tutulan).arg(a)).toString(), beklenen);
}

} // namespace
