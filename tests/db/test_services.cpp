#include "db_test_util.h"

#include <QFile>

using namespace db;
using dbtest::EngineTest;

class ServicesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        exec(QStringLiteral("CREATE TABLE M (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(30), TUTAR NUMERIC(18,2))"));
        Transaction tr(conn());
        Query ins(tr, QStringLiteral("INSERT INTO M (ID, AD, TUTAR) VALUES (:ID, :AD, :T)"));
        for (int i = 1; i <= 500; ++i) {
            ins.setParam(QStringLiteral("ID"), i);
            ins.setParam(QStringLiteral("AD"), QStringLiteral("Müşteri %1 ığ").arg(i));
            ins.setParam(QStringLiteral("T"), Decimal{qint64(i) * 1001 - 250000, 2});
            ins.execute();
        }
        tr.commit();
    }

    ConnectionParams paramsFor(const QString &file) const
    {
        ConnectionParams p = tdb->onServer() ? tdb->serverParams() : tdb->params();
        p.database = file;
        return p;
    }

    // Row count, sum and the Turkish text of one row, to compare two databases.
    QString fingerprint(const QString &file)
    {
        Connection c(paramsFor(file));
        Transaction tr(c);
        Query q(tr, QStringLiteral("SELECT COUNT(*), SUM(TUTAR), MAX(AD) FROM M"));
        const RowSet rs = q.openAll();
        return rs.value(0, 0).toString() + QLatin1Char('|') + rs.value(0, 1).toString() + QLatin1Char('|')
               + rs.value(0, 2).toString();
    }
};

TEST_P(ServicesTest, BackupThenRestoreKeepsCountsAndSums)
{
    const QString expected = QStringLiteral("500|") + Decimal{1001LL * 500 * 501 / 2 - 250000LL * 500, 2}.toString()
                             + QStringLiteral("|Müşteri 99 ığ");
    ASSERT_EQ(fingerprint(tdb->path()), expected);

    // The backup runs while this program still holds its own attachment.
    ASSERT_TRUE(conn().isConnected());
    const QString fbk = tdb->dataDir() + QStringLiteral("/TEST.2026.1.5.fbk");
    QStringList lines;
    backupDatabase(paramsFor(tdb->path()), fbk, [&](const QString &l) { lines << l; });
    EXPECT_TRUE(QFile::exists(fbk));
    EXPECT_GT(lines.size(), 5);
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QLatin1String("M"))) << "progress names the table";

    const QString restored = tdb->dataDir() + QStringLiteral("/RESTORED.FDB");
    QStringList restoreLines;
    restoreDatabase(paramsFor(restored), fbk, RestoreMode::Create, [&](const QString &l) { restoreLines << l; });
    EXPECT_FALSE(restoreLines.isEmpty());
    EXPECT_EQ(fingerprint(restored), expected);

    // Create refuses an existing file; Replace overwrites it once nobody is attached.
    EXPECT_THROW(restoreDatabase(paramsFor(restored), fbk, RestoreMode::Create), Error);
    exec(QStringLiteral("DELETE FROM M WHERE ID > 10"));
    try {
        restoreDatabase(paramsFor(tdb->path()), fbk, RestoreMode::Replace);
        FAIL() << "a database in use was replaced";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::InUse) << e.what();
    }
    {
        Transaction tr(conn());
        EXPECT_EQ(scalar(tr, QStringLiteral("SELECT COUNT(*) FROM M")).toInt(), 10) << "the refused replace changed data";
    }
    conn().detach();
    restoreDatabase(paramsFor(tdb->path()), fbk, RestoreMode::Replace);
    EXPECT_EQ(fingerprint(tdb->path()), expected);
}

TEST_P(ServicesTest, FailuresAreErrorsNotHangs)
{
    const QString fbk = tdb->dataDir() + QStringLiteral("/X.fbk");
    EXPECT_THROW(backupDatabase(paramsFor(tdb->dataDir() + QStringLiteral("/YOK.FDB")), fbk), Error);

    QFile junk(tdb->dataDir() + QStringLiteral("/JUNK.fbk"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray("not a backup").repeated(100));
    junk.close();
    junk.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
    const QString target = tdb->dataDir() + QStringLiteral("/FROMJUNK.FDB");
    EXPECT_THROW(restoreDatabase(paramsFor(target), junk.fileName(), RestoreMode::Create), Error);
}

DB_INSTANTIATE(ServicesTest);
