#include "db_test_util.h"

using namespace db;
using decimal::Decimal;
using dbtest::EngineTest;

class TransactionTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        exec(QStringLiteral("CREATE TABLE H (ID INTEGER NOT NULL PRIMARY KEY, TUTAR NUMERIC(18,2))"));
        exec(QStringLiteral("INSERT INTO H (ID, TUTAR) VALUES (1, 10)"));
    }
    int count(Transaction &tr) { return scalar(tr, QStringLiteral("SELECT COUNT(*) FROM H")).toInt(); }
    void insert(Transaction &tr, int id)
    {
        Query q(tr, QStringLiteral("INSERT INTO H (ID, TUTAR) VALUES (:ID, :T)"));
        q.setParam(QStringLiteral("ID"), id);
        q.setParam(QStringLiteral("T"), Decimal{id * 100, 2});
        q.execute();
    }
};

TEST_P(TransactionTest, TwoTransactionsOnOneConnectionAreIsolatedUntilCommit)
{
    Transaction writer(conn()), reader(conn());
    writer.start();
    reader.start(true);
    insert(writer, 2);
    EXPECT_EQ(count(writer), 2);
    EXPECT_EQ(count(reader), 1) << "uncommitted row visible to the other transaction";
    writer.commit();
    EXPECT_FALSE(writer.isActive());
    EXPECT_EQ(count(reader), 2) << "read committed sees the committed row";
}

TEST_P(TransactionTest, ASnapshotReaderSeesOneMomentAndWritesNothing)
{
    // A reader of several statements while another connection writes and commits between them: read
    // committed sees the new row at its second look, the snapshot goes on seeing the moment it started.
    Transaction committed(conn()), snapshot(conn());
    committed.start(true);
    snapshot.startSnapshot(true);
    EXPECT_TRUE(snapshot.isReadOnly());
    EXPECT_EQ(count(snapshot), 1);
    db::Connection other(conn().params());
    {
        Transaction w(other);
        insert(w, 2);
        w.commit();
    }
    EXPECT_EQ(count(committed), 2);
    EXPECT_EQ(count(snapshot), 1) << "a row committed after the snapshot began is visible to it";
    EXPECT_EQ(scalar(snapshot, QStringLiteral("SELECT SUM(TUTAR) FROM H")).toDecimal(), (Decimal{1000, 2}));
    Query w(snapshot, QStringLiteral("DELETE FROM H"));
    EXPECT_THROW(w.execute(), Error) << "a read-only snapshot wrote";
    snapshot.commit();
    snapshot.startSnapshot(true);
    EXPECT_EQ(count(snapshot), 2) << "a new snapshot sees what was committed before it";
    snapshot.rollback();
    // The writing snapshot stays a writer.
    snapshot.startSnapshot();
    EXPECT_FALSE(snapshot.isReadOnly());
    insert(snapshot, 3);
    snapshot.commit();
    EXPECT_EQ(count(committed), 3);
}

TEST_P(TransactionTest, CommitRetainingKeepsTheTransactionUsable)
{
    Transaction tr(conn()), other(conn());
    tr.start();
    Query cursor(tr, QStringLiteral("SELECT ID FROM H ORDER BY ID"));
    insert(tr, 2);
    cursor.open();
    tr.commitRetaining();
    EXPECT_TRUE(tr.isActive());
    EXPECT_TRUE(cursor.next()) << "a cursor survives commit retaining";
    EXPECT_EQ(count(other), 2) << "commit retaining made the work visible";
    insert(tr, 3);
    tr.commit();
    EXPECT_EQ(count(other), 3);
}

TEST_P(TransactionTest, RollbackRetainingDropsOnlyTheLaterWork)
{
    Transaction tr(conn());
    tr.start();
    insert(tr, 2);
    tr.commitRetaining();
    insert(tr, 3);
    tr.rollbackRetaining();
    EXPECT_TRUE(tr.isActive());
    EXPECT_EQ(count(tr), 2);
    insert(tr, 4);
    tr.commit();
    Transaction check(conn());
    Query q(check, QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM H ORDER BY ID)"));
    EXPECT_EQ(q.openAll().value(0, 0).toString(), QStringLiteral("1,2,4"));
}

TEST_P(TransactionTest, GuardRollsBackUnlessCommitted)
{
    Transaction tr(conn());
    try {
        TransactionGuard guard(tr);
        insert(tr, 2);
        insert(tr, 1); // duplicate key: the save fails half-way
        guard.commit();
        FAIL() << "duplicate key accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::UniqueViolation) << e.what();
    }
    EXPECT_FALSE(tr.isActive());
    {
        TransactionGuard guard(tr);
        insert(tr, 5);
        guard.commit();
    }
    Transaction check(conn());
    EXPECT_EQ(count(check), 2) << "the first save left nothing behind, the second was kept";
}

TEST_P(TransactionTest, ConcurrentWritesAreToldApart)
{
    Transaction a(conn()), b(conn());
    Query upd(a, QStringLiteral("UPDATE H SET TUTAR = TUTAR + 1 WHERE ID = 1"));
    upd.execute();
    Query upd2(b, QStringLiteral("UPDATE H SET TUTAR = TUTAR + 2 WHERE ID = 1"));
    try {
        upd2.execute();
        FAIL() << "a second writer of the same row went through";
    } catch (const Error &e) {
        // No wait: it fails at once, as the engine's update conflict, and b can still roll back.
        EXPECT_EQ(e.kind(), ErrorKind::Deadlock) << e.what();
        EXPECT_NE(e.code(), 0);
    }
    EXPECT_NO_THROW(b.rollback());
    a.commit();

    // The same new key from two transactions at once: refused at once, as a key violation.
    Transaction c1(conn()), c2(conn());
    insert(c1, 50);
    try {
        insert(c2, 50);
        FAIL() << "two uncommitted rows with one key";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::UniqueViolation) << e.what();
    }
    c2.rollback();
    c1.commit();

    // A row locked by another transaction (SELECT ... WITH LOCK) conflicts the same way.
    Transaction l1(conn()), l2(conn());
    Query lock1(l1, QStringLiteral("SELECT ID FROM H WHERE ID = 1 WITH LOCK"));
    lock1.openAll();
    Query lock2(l2, QStringLiteral("SELECT ID FROM H WHERE ID = 1 WITH LOCK"));
    try {
        lock2.openAll();
        FAIL() << "one row locked twice";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Deadlock) << e.what();
    }
    l2.rollback();

    // A table in use by another transaction cannot be dropped: a lock conflict, not a wait.
    Transaction ddl(conn());
    Query drop(ddl, QStringLiteral("DROP TABLE H"));
    try {
        drop.execute();
        ddl.commit();
        FAIL() << "a table in use was dropped";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::LockConflict) << e.what();
    }
    if (ddl.isActive())
        ddl.rollback();
    l1.rollback();
    Transaction c3(conn());
    try {
        insert(c3, 50);
        FAIL() << "duplicate key accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::UniqueViolation) << e.what();
    }


    // A read-only transaction refuses writes.
    Transaction ro(conn());
    ro.start(true);
    Query w(ro, QStringLiteral("DELETE FROM H"));
    EXPECT_THROW(w.execute(), Error);
    ro.rollback();
}

TEST_P(TransactionTest, MisuseIsAnErrorNotACrash)
{
    Transaction tr(conn());
    EXPECT_THROW(tr.commit(), Error);
    EXPECT_THROW(tr.rollbackRetaining(), Error);
    tr.start();
    EXPECT_THROW(tr.start(), Error);
    // Detaching with work open rolls it back and leaves the objects usable after reattach.
    insert(tr, 7);
    Query q(tr, QStringLiteral("SELECT COUNT(*) FROM H"));
    conn().reattach();
    EXPECT_FALSE(tr.isActive());
    EXPECT_EQ(q.openAll().value(0, 0).toInt(), 1);
}

// What the owner of a transaction is told before it ends one between events: whether work is pending (anything
// but a plain SELECT since the last commit or rollback) and when the transaction may have become idle.
TEST_P(TransactionTest, PendingWorkAndTheIdleNoticeFollowWhatRan)
{
    struct Case
    {
        const char *sql;
        bool pending;
    };
    const Case cases[] = {
        {"SELECT COUNT(*) FROM H", false},
        {"SELECT ID FROM H WHERE ID = 1 WITH LOCK", true},
        {"UPDATE H SET TUTAR = 11 WHERE ID = 1", true},
        {"INSERT INTO H (ID, TUTAR) VALUES (5, 1) RETURNING ID", true},
        {"DELETE FROM H WHERE ID = 5", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        Transaction tr(conn());
        int notices = 0;
        tr.setIdleHook([&] { ++notices; });
        tr.start();
        EXPECT_EQ(notices, 1) << "started";
        Query q(tr, QString::fromLatin1(c.sql));
        q.open();
        while (q.next()) {
        }
        EXPECT_EQ(tr.hasPendingWork(), c.pending);
        const int afterRun = notices;
        EXPECT_GE(afterRun, 1);
        tr.commitRetaining();
        EXPECT_FALSE(tr.hasPendingWork()) << "committed";
        EXPECT_EQ(notices, afterRun + 1) << "committed with retaining";
        tr.rollback();
    }
    Transaction tr(conn());
    int notices = 0;
    tr.setIdleHook([&] { ++notices; });
    tr.start();
    Query a(tr, QStringLiteral("SELECT ID FROM H")), b(tr, QStringLiteral("SELECT ID FROM H"));
    a.open();
    b.open();
    a.close();
    EXPECT_EQ(notices, 1) << "a cursor is still open";
    b.close();
    EXPECT_EQ(notices, 2) << "the last cursor closed";
    insert(tr, 7);
    EXPECT_TRUE(tr.hasPendingWork());
    tr.rollbackRetaining();
    EXPECT_FALSE(tr.hasPendingWork()) << "rolled back";
    EXPECT_EQ(notices, 3);
    tr.commit();
}

DB_INSTANTIATE(TransactionTest);
