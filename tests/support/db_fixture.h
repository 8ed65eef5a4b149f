#pragma once

#include "platform/db/db.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace test {

// The Firebird server started for the tests by the CTest fixture (tests/db/fbserver.sh), if any.
struct TestServer {
    bool available = false;
    QString reason; // why not, when not available
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;
    QString user = QStringLiteral("SYSDBA");
    QString password;
};
// Read from the file named by VELMORA_FB_SERVER_STATE, else from this ctest run's own one:
// VELMORA_FB_SERVER_DIR/run-<pid of ctest>/server.ini (tests/db/fbserver.sh writes it).
TestServer testServer();
// Under CI (CI=true) a case that needs the test server fails when there is none, instead of skipping.
bool serverRequired();

// A temporary program folder with DATALAR/<fileName>, a fresh copy of the staged template
// (VELMORA_DIST_DIR/TV_CR_Sablon.FDB), and a connection to it on the embedded engine.
// Everything is removed again on destruction.
class TempDatabase {
public:
    explicit TempDatabase(const QString &fileName = QStringLiteral("TEST.FDB"), bool connect = true);
    ~TempDatabase();
    TempDatabase(const TempDatabase &) = delete;
    TempDatabase &operator=(const TempDatabase &) = delete;

    QString programDir() const;      // ends without '/'
    QString dataDir() const;         // programDir()/DATALAR
    QString path() const;            // the database file
    db::ConnectionParams params() const;       // embedded, SYSDBA, on path()
    db::ConnectionParams serverParams() const; // through the test server, on path()
    db::Connection &connection() { return *m_conn; }

    // Moves connection() to the test server (the file is opened by the server process, so the
    // embedded attachment goes first). False with *reason when no server runs; under CI that is
    // also a failure of the running case.
    bool useServer(QString *reason);
    bool onServer() const { return m_server; }

    // Another copy of the template in the same DATALAR (not attached).
    QString copyTemplate(const QString &fileName) const;
    static QString templatePath();

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<db::Connection> m_conn;
    bool m_server = false;
};

} // namespace test
