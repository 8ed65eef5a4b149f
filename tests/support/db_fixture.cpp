/*
 * Gives a test its own copy of the template database in a temporary folder, with a connection that
 * starts on the embedded engine and can be moved to a server. The server's details come from an
 * ini file found through the environment; testServer() reads it afresh on each call, and
 * useServer() and serverParams() both go through it. The constructor makes the folder, then the
 * copy, then the connection, and throws if there is no folder or no copy.
 */
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <stdexcept>
#include <unistd.h>

namespace test {

namespace {

// A path given outright wins; otherwise it is built from the parent's process id: directory /x and
// parent 4321 give /x/run-4321/server.ini. The result goes back into the environment because a
// child of this test would see the test, not the run, as its parent. Empty when neither variable
// is set.
QString serverStateFile()
{
    const QString given = qEnvironmentVariable("VELMORA_FB_SERVER_STATE");
    if (!given.isEmpty())
        return given;
    const QString dir = qEnvironmentVariable("VELMORA_FB_SERVER_DIR");
    if (dir.isEmpty())
        return QString();
    // ctest starts the fixture's script and every test itself: their parent is the run.
    const QString file = dir + QStringLiteral("/run-%1/server.ini").arg(qint64(::getppid()));
    // A process this test starts finds the same server.
    qputenv("VELMORA_FB_SERVER_STATE", QFile::encodeName(file));
    return file;
}

} // namespace

bool serverRequired()
{
    const QString ci = qEnvironmentVariable("CI").trimmed().toLower();
    return ci == QLatin1String("true") || ci == QLatin1String("1");
}

TestServer testServer()
{
    TestServer s;
    const QString stateFile = serverStateFile();
    if (stateFile.isEmpty()) {
        s.reason = QStringLiteral("no test server configured (neither VELMORA_FB_SERVER_STATE nor VELMORA_FB_SERVER_DIR is set)");
        return s;
    }
    if (!QFile::exists(stateFile)) {
        s.reason = QStringLiteral("the test server fixture did not run (%1 missing)").arg(stateFile);
        return s;
    }
    QSettings ini(stateFile, QSettings::IniFormat);
    s.available = ini.value(QStringLiteral("server/available")).toBool();
    s.reason = ini.value(QStringLiteral("server/reason")).toString();
    // Host and user fall back to the defaults of TestServer when the file lacks them; a missing
    // port reads as 0 and is caught below.
    s.host = ini.value(QStringLiteral("server/host"), s.host).toString();
    s.port = ini.value(QStringLiteral("server/port")).toInt();
    s.user = ini.value(QStringLiteral("server/user"), s.user).toString();
    s.password = ini.value(QStringLiteral("server/password")).toString();
    if (s.available && s.port <= 0) {
        s.available = false;
        s.reason = QStringLiteral("the server state file names no port");
    }
    return s;
}

QString TempDatabase::templatePath()
{
    const QString dist = qEnvironmentVariable("VELMORA_DIST_DIR");
    if (dist.isEmpty())
        throw std::runtime_error("VELMORA_DIST_DIR is not set: run the tests through ctest");
    return dist + QStringLiteral("/TV_CR_Sablon.FDB");
}

TempDatabase::TempDatabase(const QString &fileName, bool connect)
    : m_dir(QDir::tempPath() + QStringLiteral("/velmora-test-XXXXXX"))
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary program folder");
    // The folder must exist before the copy, since QFile::copy makes no directories.
    QDir(m_dir.path()).mkpath(QStringLiteral("DATALAR"));
    m_path = copyTemplate(fileName);
    // Made even when connect is false, because connection() dereferences it without a check.
    m_conn = std::make_unique<db::Connection>();
    if (connect)
        m_conn->attach(params());
}

TempDatabase::~TempDatabase()
{
    m_conn.reset(); // detach before the files go
}

QString TempDatabase::programDir() const
{
    return m_dir.path();
}

QString TempDatabase::dataDir() const
{
    return m_dir.path() + QStringLiteral("/DATALAR");
}

QString TempDatabase::path() const
{
    return m_path;
}

QString TempDatabase::copyTemplate(const QString &fileName) const
{
    const QString src = templatePath();
    const QString dst = dataDir() + QLatin1Char('/') + fileName;
    // QFile::copy refuses to overwrite, so a second copy under the same name first drops the
    // earlier one.
    QFile::remove(dst);
    if (!QFile::copy(src, dst))
        throw std::runtime_error(("cannot copy the template " + src + " to " + dst).toStdString());
    // A copy takes over the permissions of its source, so a read-only template would give a
    // database nobody can write.
    QFile::setPermissions(dst, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                   | QFile::ReadOther | QFile::WriteOther);
    return dst;
}

db::ConnectionParams TempDatabase::params() const
{
    db::ConnectionParams p;
    p.engine = QStringLiteral("fbembed");
    p.database = m_path;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

db::ConnectionParams TempDatabase::serverParams() const
{
    const TestServer s = testServer();
    db::ConnectionParams p;
    p.engine = QStringLiteral("fbclient");
    p.host = s.host;
    p.port = s.port;
    p.database = m_path;
    p.user = s.user;
    p.password = s.password;
    p.connectTimeoutSeconds = 10;
    return p;
}

bool TempDatabase::useServer(QString *reason)
{
    const TestServer s = testServer();
    if (!s.available) {
        if (serverRequired())
            ADD_FAILURE() << "the test server is required under CI: " << s.reason.toStdString();
        if (reason)
            *reason = s.reason;
        return false;
    }
    // The server runs as its own user: it must reach the folder and write the file.
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
                     | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QFile::setPermissions(programDir(), all);
    QFile::setPermissions(dataDir(), all);
    m_conn->detach();
    m_conn->attach(serverParams());
    // Set only once the attach has gone through: if it throws, onServer() stays false, though the
    // embedded attachment is already gone.
    m_server = true;
    return true;
}

} // namespace test
