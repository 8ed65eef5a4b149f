#include "db_test_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// A backup of a few thousand rows, cut short or damaged: every restore fails with the engine's reason and
// leaves no file behind; a file that was already there stays as it was.
TEST_P(ServicesTest, ATruncatedOrDamagedBackupFailsAndLeavesNothing)
{
    {
        Transaction tr(conn());
        Query ins(tr, QStringLiteral("INSERT INTO M (ID, AD, TUTAR) VALUES (:ID, :AD, :T)"));
        for (int i = 501; i <= 5000; ++i) {
            ins.setParam(QStringLiteral("ID"), i);
            ins.setParam(QStringLiteral("AD"), QStringLiteral("Kart %1 unvanı şğü").arg(i));
            ins.setParam(QStringLiteral("T"), Decimal{qint64(i) * 37, 2});
            ins.execute();
        }
        tr.commit();
    }
    const QString fbk = tdb->dataDir() + QStringLiteral("/TAM.fbk");
    backupDatabase(paramsFor(tdb->path()), fbk);
    QFile f(fbk);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    ASSERT_GT(whole.size(), 100000);

    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The format has no checksum: a changed byte inside a row's data restores as that data. What the engine
    // can tell is damage to the records' structure, such as a flipped first byte.
    QByteArray headerFlipped = whole;
    headerFlipped[0] = char(headerFlipped[0] ^ 0xff);
    const std::vector<Case> cases = {
        {"30%", whole.left(whole.size() * 30 / 100)}, {"60%", whole.left(whole.size() * 60 / 100)},
        {"90%", whole.left(whole.size() * 90 / 100)}, {"99%", whole.left(whole.size() * 99 / 100)},
        {"100 bytes", whole.left(100)},               {"first byte flipped", headerFlipped},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString bad = tdb->dataDir() + QStringLiteral("/BOZUK.fbk");
        QFile out(bad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        const QString target = tdb->dataDir() + QStringLiteral("/YARIM.FDB");
        QStringList lines;
        try {
            restoreDatabase(paramsFor(target), bad, RestoreMode::Create, [&](const QString &l) { lines << l; });
            ADD_FAILURE() << "a damaged backup restored";
        } catch (const Error &e) {
            EXPECT_FALSE(QString::fromUtf8(e.what()).trimmed().isEmpty());
        }
        EXPECT_FALSE(QFileInfo::exists(target)) << "the half-made database stayed";
    }

    // The whole backup still restores; a file of the target's name that was there before is never removed.
    const QString existing = tdb->dataDir() + QStringLiteral("/VAR.FDB");
    QFile keep(existing);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("önceden vardı");
    keep.close();
    const QString cut = tdb->dataDir() + QStringLiteral("/KESIK.fbk");
    QFile k(cut);
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    k.write(whole.left(whole.size() / 2));
    k.close();
    EXPECT_THROW(restoreDatabase(paramsFor(existing), cut, RestoreMode::Create), Error);
    ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
    EXPECT_EQ(keep.readAll(), QByteArray("önceden vardı"));
    keep.close();

    const QString good = tdb->dataDir() + QStringLiteral("/IYI.FDB");
    restoreDatabase(paramsFor(good), fbk, RestoreMode::Create);
    Connection c(paramsFor(good));
    Transaction tr(c);
    EXPECT_EQ(scalar(tr, QStringLiteral("SELECT COUNT(*) FROM M")).toInt(), 5000);
}

DB_INSTANTIATE(ServicesTest);
