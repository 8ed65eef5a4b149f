#include "db_test_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace db;
using decimal::Decimal;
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

// A real backup and restore of a template copy, read table by table as the progress windows read it.
TEST_P(ServicesTest, TableProgressCountsEveryTableOfARealBackupAndRestore)
{
    const int tables = dataTableCount(paramsFor(tdb->path()));
    ASSERT_GT(tables, 20) << "the template's tables and M";
    const QString fbk = tdb->dataDir() + QStringLiteral("/SAYIM.fbk");
    QStringList raw;

    TableProgress backup(tables);
    QStringList texts;
    QSet<QString> seen;
    int lastDone = 0;
    backupDatabase(paramsFor(tdb->path()), fbk, [&](const QString &l) {
        raw << l;
        if (!backup.feed(l))
            return;
        EXPECT_EQ(backup.done(), lastDone + 1);
        lastDone = backup.done();
        EXPECT_FALSE(backup.restoring());
        seen.insert(backup.table());
        texts << backup.text();
    });
    EXPECT_EQ(backup.done(), tables) << raw.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(backup.total(), tables);
    EXPECT_TRUE(seen.contains(QStringLiteral("M")));
    EXPECT_TRUE(seen.contains(QStringLiteral("TBLCARIHAR")));
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().endsWith(QStringLiteral(" (%1 / %1)").arg(tables))) << texts.last().toStdString();
    for (const QString &t : texts)
        EXPECT_TRUE(t.startsWith(QStringLiteral("Tablo yedekleniyor: "))) << t.toStdString();

    // The restore knows no count beforehand: the backup's table list gives it.
    TableProgress restore;
    QStringList restoreRaw;
    int firstTotal = -1;
    restoreDatabase(paramsFor(tdb->dataDir() + QStringLiteral("/SAYIM.FDB")), fbk, RestoreMode::Create,
                    [&](const QString &l) {
                        restoreRaw << l;
                        if (restore.feed(l) && firstTotal < 0)
                            firstTotal = restore.total();
                    });
    EXPECT_TRUE(restore.restoring());
    EXPECT_EQ(restore.done(), tables) << restoreRaw.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(firstTotal, tables) << "the total is known from the first table on";
    // Only the tables with records are named; the end of the run completes the count.
    EXPECT_EQ(restore.text(), QStringLiteral("Tablo geri yükleniyor: TBLSTOKKDV (%1 / %1)").arg(tables));

    // Backup and check restore read as one run: the check counts from the start again.
    TableProgress both(tables);
    both.setRestoreLabel(QStringLiteral("Yedek denetleniyor"));
    for (const QString &l : raw)
        both.feed(l);
    EXPECT_EQ(both.done(), tables);
    for (const QString &l : restoreRaw) {
        if (both.feed(l))
            break;
    }
    EXPECT_TRUE(both.restoring());
    EXPECT_LT(both.done(), tables) << both.text().toStdString();
    EXPECT_TRUE(both.text().startsWith(QStringLiteral("Yedek denetleniyor: "))) << both.text().toStdString();
}

// Lines as a backup and a restore of a template copy print them.
TEST(ServiceLines, TablesAndTheEndAreReadOutOfTheEnginesLines)
{
    using K = ServiceLine::Kind;
    struct Case {
        const char *line;
        K kind;
        bool restore;
        const char *table;
    };
    const Case cases[] = {
        {"gbak:    writing table TBLCARIHAR ", K::Definition, false, "TBLCARIHAR"},
        {"gbak:    writing data for table TBLCARIHAR ", K::Data, false, "TBLCARIHAR"},
        {"gbak:restoring table TBLCARIHAR ", K::Definition, true, "TBLCARIHAR"},
        {"gbak:restoring data for table M ", K::Data, true, "M"},
        {"gbak:restoring data for table \"Kasa \"\"Ana\"\"\" ", K::Data, true, "Kasa \"Ana\""},
        {"gbak:closing file, committing, and finishing. 181248 bytes written ", K::End, false, ""},
        {"gbak:finishing, closing, and going home ", K::End, true, ""},
        {"gbak:writing tables ", K::Other, false, ""},
        {"gbak:    writing privilege for user SYSDBA ", K::Other, false, ""},
        {"gbak:    restoring privilege for user SYSDBA ", K::Other, false, ""},
        {"gbak:    restoring index PK_TBLCARIHAR ", K::Other, false, ""},
        {"gbak:    writing column ID ", K::Other, false, ""},
        {"gbak:   500 records restored ", K::Other, false, ""},
        {"gbak:500 records written ", K::Other, false, ""},
        {"gbak:updating ownership of packages, procedures and tables ", K::Other, false, ""},
        {"gbak:    restoring trigger TBLCARIHAR_BI ", K::Other, false, ""},
        {"", K::Other, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const ServiceLine l = parseServiceLine(QString::fromUtf8(c.line));
        EXPECT_EQ(l.kind, c.kind);
        EXPECT_EQ(l.table, QString::fromUtf8(c.table));
        if (c.kind != K::Other) {
            EXPECT_EQ(l.restore, c.restore);
        }
    }
}

// A restore names only the tables that hold records: the place of a table in the backup's list says how far
// the run has come, and the engine's last line completes it.
TEST(ServiceLines, RestoreProgressSkipsOverEmptyTables)
{
    TableProgress p;
    EXPECT_EQ(p.text(), QString());
    for (const char *t : {"A", "B", "C", "D"})
        EXPECT_FALSE(p.feed(QStringLiteral("gbak:restoring table %1 ").arg(QLatin1String(t))));
    EXPECT_EQ(p.total(), 4);
    EXPECT_FALSE(p.feed(QStringLiteral("gbak:    restoring privilege for user SYSDBA ")));
    // Records come last table first: D and C are empty.
    EXPECT_TRUE(p.feed(QStringLiteral("gbak:restoring data for table B ")));
    EXPECT_EQ(p.text(), QStringLiteral("Tablo geri yükleniyor: B (3 / 4)"));
    EXPECT_FALSE(p.feed(QStringLiteral("gbak:   4 records restored ")));
    EXPECT_TRUE(p.feed(QStringLiteral("gbak:finishing, closing, and going home ")));
    EXPECT_EQ(p.text(), QStringLiteral("Tablo geri yükleniyor: B (4 / 4)"));

    // A backup counts every table; without a known total nor a list it still says which one.
    TableProgress b;
    EXPECT_TRUE(b.feed(QStringLiteral("gbak:    writing data for table X ")));
    EXPECT_EQ(b.text(), QStringLiteral("Tablo yedekleniyor: X (1)"));
    TableProgress given(85);
    EXPECT_TRUE(given.feed(QStringLiteral("gbak:    writing data for table TBLCARIHAR ")));
    EXPECT_EQ(given.text(), QStringLiteral("Tablo yedekleniyor: TBLCARIHAR (1 / 85)"));
}
