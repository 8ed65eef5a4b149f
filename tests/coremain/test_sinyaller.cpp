// A logout, a shutdown or kill ends the program at once and cleanly, also while a dialog waits for a person.

#include "platform/db/db.h"
#include "platform/os/singleinstance.h"
#include "tests/support/db_fixture.h"
#include "tests/support/orphans.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>

#ifdef VELMORA_SIGNAL_CHILD
namespace {

TEST(Signals, TermIntAndHupEndTheProgramAtOnceWithItsWorkUndoneAndItsNameFree)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        test::TempDatabase tdb(QStringLiteral("TEST.FDB"), false);
        // The library loaded here first: the child inherits its lock folder and the two engines see each other.
        db::Connection(tdb.params()).detach();
        QTemporaryDir runtime;
        ASSERT_TRUE(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString name = QStringLiteral("VelmoraSinyal");

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(VELMORA_SIGNAL_CHILD), {tdb.path(), name});
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray out;
        while (!out.contains("hazir") && child.waitForReadyRead(20000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("hazir")) << child.readAllStandardError().toStdString();
        const QString lock = runtime.path() + u'/' + name + QStringLiteral(".lock");
        ASSERT_TRUE(QFileInfo::exists(lock));

        ::kill(pid_t(child.processId()), sig);
        const bool ended = child.waitForFinished(5000);
        if (!ended) {
            child.kill();
            child.waitForFinished(5000);
        }
        ASSERT_TRUE(ended) << "still running after the signal";
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "ended by the signal itself, not by the program";
        EXPECT_EQ(child.exitCode(), 128 + sig);

        // The name was let go, not left behind for the next start to take over.
        EXPECT_FALSE(QFileInfo::exists(lock));
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        {
            os::SingleInstance next(name);
            EXPECT_TRUE(next.isPrimary());
        }
        if (oldRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
        // The file opens at once and holds nothing of the write left uncommitted.
        db::Connection c(tdb.params());
        db::Transaction tr(c);
        tr.start(true);
        db::Query q(tr, QStringLiteral("select count(*) from TBLNOTTURU where TURADI='YARIM'"));
        q.open();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt64(), 0);
        q.close();
        tr.commit();
        EXPECT_EQ(test::orphanRows(tr), QStringList()) << "the killed write left no row without its source";
    }
}

// The last line: an exception out of an event handler is shown and logged, and the program goes on.
TEST(Signals, AnExceptionOutOfAnEventHandlerIsShownAndLoggedNotACrash)
{
    test::TempDatabase tdb(QStringLiteral("TEST.FDB"), false);
    db::Connection(tdb.params()).detach();
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(VELMORA_SIGNAL_CHILD), {tdb.path(), QStringLiteral("VelmoraHata"), QStringLiteral("firlat")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("hazir") && child.waitForReadyRead(20000))
        out += child.readAllStandardOutput();
    EXPECT_TRUE(out.contains("hazir")) << "the program went on after the failed handler";
    EXPECT_EQ(child.state(), QProcess::Running);
    ::kill(pid_t(child.processId()), SIGTERM);
    ASSERT_TRUE(child.waitForFinished(5000));
    EXPECT_EQ(child.exitCode(), 128 + SIGTERM);
    const QString err = QString::fromUtf8(child.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("an event handler failed: connection lost"))) << err.toStdString();
}

} // namespace
#endif
