// The test server's fixture: a run whose server could not start skips its server-mode cases, except under CI,
// where they fail; each ctest run reads the server state of its own.

#include "tests/support/db_fixture.h"
#include "tests/support/file_util.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

const QString kServerCase = QStringLiteral("ServerOnly.WrongPasswordIsRefusedAndNotRepeated");
// GoogleTest's line for a skipped case; ctest counts a test whose output shows it as skipped, so this test never
// prints it itself.
const QString kSkippedLine = QStringLiteral("[  SKIPPED ] ");

struct ChildRun {
    int exitCode = -1;
    QString out;
};

// This test binary again, on one server-mode case, in the environment given (no CI, no state unless given).
ChildRun runServerCase(const QMap<QString, QString> &vars)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"CI", "VELMORA_FB_SERVER_STATE", "VELMORA_FB_SERVER_DIR"})
        env.remove(QString::fromLatin1(name));
    for (auto it = vars.begin(); it != vars.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + kServerCase});
    ChildRun r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        r.out = QStringLiteral("did not end");
        return r;
    }
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAll());
    return r;
}

std::string shown(const QString &out)
{
    return QString(out).replace(kSkippedLine, QStringLiteral("[ skipped ] ")).toStdString();
}

QByteArray unavailableState(const char *reason)
{
    return QByteArray("[server]\navailable=false\nreason=\"") + reason + "\"\n";
}

TEST(ServerFixture, ACaseWithoutItsServerFailsUnderCiAndSkipsElsewhere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("server.ini"));
    test::writeAll(state, unavailableState("no server here"));
    const struct {
        const char *ci; // nullptr: not set
        bool fails;
    } cases[] = {{"true", true}, {"1", true}, {nullptr, false}, {"false", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ci ? c.ci : "CI not set");
        QMap<QString, QString> vars{{QStringLiteral("VELMORA_FB_SERVER_STATE"), state}};
        if (c.ci)
            vars.insert(QStringLiteral("CI"), QString::fromLatin1(c.ci));
        const ChildRun r = runServerCase(vars);
        EXPECT_TRUE(r.out.contains(QStringLiteral("no server here"))) << shown(r.out);
        if (c.fails) {
            EXPECT_NE(r.exitCode, 0) << shown(r.out);
            EXPECT_TRUE(r.out.contains(QStringLiteral("[  FAILED  ] ") + kServerCase)) << shown(r.out);
            EXPECT_FALSE(r.out.contains(kSkippedLine)) << "ctest would count it as skipped";
        } else {
            EXPECT_EQ(r.exitCode, 0) << shown(r.out);
            EXPECT_TRUE(r.out.contains(kSkippedLine + kServerCase)) << shown(r.out);
        }
    }
}

TEST(ServerFixture, EachRunReadsTheServerStateOfItsOwnCtest)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The child's parent is this process, as a test's is its ctest run.
    const QString own = dir.filePath(QStringLiteral("run-%1").arg(qint64(::getpid())));
    const QString other = dir.filePath(QStringLiteral("run-1"));
    QDir().mkpath(own);
    QDir().mkpath(other);
    test::writeAll(own + QStringLiteral("/server.ini"), unavailableState("the state of this run"));
    test::writeAll(other + QStringLiteral("/server.ini"), unavailableState("the state of another run"));
    const ChildRun r = runServerCase({{QStringLiteral("VELMORA_FB_SERVER_DIR"), dir.path()}});
    EXPECT_TRUE(r.out.contains(QStringLiteral("the state of this run"))) << shown(r.out);
    EXPECT_FALSE(r.out.contains(QStringLiteral("another run")));

    // A run whose fixture never wrote its state is told so, not given another run's server.
    QDir(own).removeRecursively();
    const ChildRun missing = runServerCase({{QStringLiteral("VELMORA_FB_SERVER_DIR"), dir.path()},
                                       {QStringLiteral("CI"), QStringLiteral("true")}});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.out.contains(QStringLiteral("fixture did not run"))) << shown(missing.out);
}

// The script itself: under CI a server that cannot start fails the fixture; the folders of ended runs go, the
// stop removes the run's own.
TEST(ServerFixture, TheServerScriptFailsUnderCiWhenNoServerStartsAndClearsEndedRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/tests/db/fbserver.sh");
    ASSERT_TRUE(QFileInfo::exists(script)) << script.toStdString();
    const QString ended = dir.filePath(QStringLiteral("run-99999999")); // above any pid the kernel hands out
    const QString own = dir.filePath(QStringLiteral("run-%1").arg(qint64(::getpid())));
    auto runScript = [&](const QString &cmd, bool ci) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("CI"));
        if (ci)
            env.insert(QStringLiteral("CI"), QStringLiteral("true"));
        env.insert(QStringLiteral("VELMORA_FB_SERVER"), dir.filePath(QStringLiteral("no-such-server")));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {script, cmd, dir.path()});
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAll()));
    };
    for (bool ci : {true, false}) {
        SCOPED_TRACE(ci ? "CI=true" : "CI not set");
        QDir().mkpath(ended);
        test::writeAll(ended + QStringLiteral("/server.ini"), unavailableState("old"));
        const auto [code, out] = runScript(QStringLiteral("start"), ci);
        EXPECT_EQ(code, ci ? 1 : 0) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("not installed"))) << out.toStdString();
        const QString state = QString::fromUtf8(test::readAll(own + QStringLiteral("/server.ini")));
        EXPECT_TRUE(state.contains(QStringLiteral("available=false"))) << state.toStdString();
        EXPECT_FALSE(QFileInfo::exists(ended)) << "the folder of a run that ended stays";
        EXPECT_EQ(runScript(QStringLiteral("stop"), ci).first, 0);
        EXPECT_FALSE(QFileInfo::exists(own));
    }
}

} // namespace
