// A logout, a shutdown or kill ends the real brenvik at once and cleanly, also after it opened a database
// (whose engine sets signal handlers of its own).

#include "platform/db/db.h"
#include "tests/support/db_fixture.h"
#include "tests/support/file_util.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/types.h>

#ifdef BRENVIK_BINARY
namespace {

TEST(BrenvikSignals, TermIntAndHupEndTheProgramWithADatabaseOpenAndLeaveTheFileFree)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        test::TempDatabase tdb(QStringLiteral("CARI2025.FDB"), false);
        // The library loaded here first: the child inherits its lock folder and the two engines see each other.
        db::Connection(tdb.params()).detach();
        const QString program = tdb.programDir() + QStringLiteral("/brenvik");
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRENVIK_BINARY), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        test::writeAll(tdb.programDir() + QStringLiteral("/SunucuTipi.ini"), "[Sunucu]\nTipi=fbembed\n");
        test::writeAll(tdb.programDir() + QStringLiteral("/Brenvik.ini"), "[Giris]\nKullaniciAdi=deneme\nSifre=deneme\n");

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(BRENVIK_PLUGINS));
        env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("brenviksurucu"));
        child.setProcessEnvironment(env);
        child.start(program, {});
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray out;
        while (!out.contains("hazir") && !out.contains("hata") && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        if (!out.contains("hazir")) {
            child.kill();
            child.waitForFinished(5000);
            FAIL() << "the database was not opened: " << out.toStdString() << child.readAllStandardError().toStdString();
        }

        ::kill(pid_t(child.processId()), sig);
        const bool ended = child.waitForFinished(5000);
        if (!ended) {
            child.kill();
            child.waitForFinished(5000);
        }
        ASSERT_TRUE(ended) << "still running after the signal";
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "ended by the signal itself, not by the program";
        EXPECT_EQ(child.exitCode(), 128 + sig);

        // Detached: the file opens at once.
        db::Connection c(tdb.params());
        EXPECT_TRUE(c.isConnected());
    }
}

} // namespace
#endif
