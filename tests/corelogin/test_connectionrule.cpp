/*
 * Checks how a program folder, a computer role, a library type, an address and a file name become
 * a ConnectionPlan, and how the ini files that supply those values are read and written. Tests
 * that need files put them in a temporary program folder, call a function with that folder and
 * compare the result. The plan checks look at paths and strings without opening anything; the test
 * with the shipped server type carries its plan through to a real connection. The rest cover
 * message texts, the rules for new names and the listing of DATALAR.
 */
#include "core/connectionrule.h"
#include "platform/db/query.h"
#include "platform/os/inifile.h"
#include "tests/corelogin/corelogin_util.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;
using corelogin::writeFile;

namespace {

enum class Lib { None, Embedded, Client }; // which private library folder the expected plan uses

// Rows are filled by position, so a field added in the middle shifts the values of every row. In a
// row with ok false the fields after it are not looked at, because the loop moves on after the
// failure code.
struct RuleCase {
    const char *role;
    const char *serverType;
    bool privateLibraries; // Firebird259/ and the program folder both hold the library
    const char *address;
    bool ok;
    bool embedded;
    Lib lib;
    bool remote; // target "address:path"
};

// The engine is embedded when the trimmed type is exactly fbembed and the role is not the
// terminal's. An empty role counts as ServerPC. Example: TerminalPC with fbembed and private files
// still takes the library from Firebird259, yet embedded is false and the target is srv:path.
// FBEMBED in capitals falls to the client library.
const RuleCase kRuleCases[] = {
    // role           library       private  address      ok     embedded lib           remote
    {"", "fbembed", false, "", true, true, Lib::None, false},
    {"", "fbembed", true, "", true, true, Lib::Embedded, false},
    {"ServerPC", "fbembed", true, "10.0.0.5", true, true, Lib::Embedded, false},
    {"ServerPC", " fbembed ", true, "", true, true, Lib::Embedded, false},
    {"ServerPC", "FBEMBED", true, "", true, false, Lib::Client, false},
    {"ServerPC", "fbclient", false, "", true, false, Lib::None, false},
    {"ServerPC", "fbclient", true, "", true, false, Lib::Client, false},
    {"ServerPC", "", true, "", true, false, Lib::Client, false}, // no SunucuTipi.ini: the client library
    {"TerminalPC", "fbclient", false, "10.0.0.5", true, false, Lib::None, true},
    {" TerminalPC ", "fbclient", true, " srv ", true, false, Lib::Client, true},
    {"TerminalPC", "fbembed", true, "srv", true, false, Lib::Embedded, true}, // always over the network
    {"TerminalPC", "fbclient", true, "", false, false, Lib::None, false},    // no address: no path
    {"terminalpc", "fbclient", false, "srv", false, false, Lib::None, false}, // roles keep their case
    {"Sunucu", "fbembed", true, "srv", false, false, Lib::None, false},
};

class ConnectionRule : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString prog() const { return dir.path(); }
    // The library files hold one byte. Their presence and place are what count, since no test here
    // loads them.
    void addPrivateLibraries()
    {
        QDir(prog()).mkpath(QStringLiteral("Firebird259"));
        writeFile(prog() + QStringLiteral("/Firebird259/libfbclient.so.2"), "x");
        writeFile(prog() + QStringLiteral("/libfbclient.so.2"), "x");
    }
    QTemporaryDir dir;
};

TEST_F(ConnectionRule, RoleLibraryAndLibraryFileDecideEnginePathAndTarget)
{
    for (const RuleCase &c : kRuleCases) {
        // Each row gets its own folder; in a shared one the library files of one row would still
        // be there for a later row that expects none.
        QTemporaryDir d;
        const QString p = d.path();
        if (c.privateLibraries) {
            QDir(p).mkpath(QStringLiteral("Firebird259"));
            writeFile(p + QStringLiteral("/Firebird259/libfbclient.so.2"), "x");
            writeFile(p + QStringLiteral("/libfbclient.so.2"), "x");
        }
        SCOPED_TRACE(QStringLiteral("role '%1' library '%2' private %3 address '%4'")
                         .arg(QString::fromUtf8(c.role), QString::fromUtf8(c.serverType))
                         .arg(c.privateLibraries)
                         .arg(QString::fromUtf8(c.address))
                         .toStdString());
        // The file name is passed with blanks on both sides while the expected path below has
        // none, so each row that is ok also checks the trimming.
        const ConnectionPlan plan = planConnection({p, QString::fromUtf8(c.role), QString::fromUtf8(c.serverType),
                                                    QString::fromUtf8(c.address), QStringLiteral(" CARI2026.FDB "),
                                                    QStringLiteral("gizli")});
        ASSERT_EQ(plan.ok(), c.ok);
        if (!c.ok) {
            EXPECT_EQ(plan.failure, PlanFailure::NoPath);
            continue;
        }
        // DATALAR is never created in this folder, so the plan has to be formed without the
        // database being there.
        const QString path = p + QStringLiteral("/DATALAR/CARI2026.FDB");
        EXPECT_EQ(plan.path, path);
        EXPECT_EQ(plan.embedded, c.embedded);
        EXPECT_EQ(plan.params.embedded(), c.embedded);
        const QString lib = c.lib == Lib::Embedded ? p + QStringLiteral("/Firebird259")
                            : c.lib == Lib::Client ? QDir::cleanPath(p)
                                                   : QString();
        EXPECT_EQ(plan.libraryDir, lib);
        EXPECT_EQ(plan.params.libraryDir, lib);
        EXPECT_EQ(plan.target, c.remote ? QString::fromUtf8(c.address).trimmed() + QLatin1Char(':') + path : path);
        // A terminal connects with address:path, the embedded engine with the bare path, and a
        // local client library with localhost: before the path. In that last case target still
        // holds the bare path, so the two strings differ.
        EXPECT_EQ(plan.params.connectString(), c.remote ? plan.target
                                               : c.embedded ? path
                                                            : QStringLiteral("localhost:") + path);
        EXPECT_EQ(plan.params.user, QStringLiteral("SYSDBA"));
        EXPECT_EQ(plan.params.password, QStringLiteral("gizli"));
    }
}

TEST_F(ConnectionRule, NamesThatLeaveDatalarAreRefusedBeforeAnyPathIsFormed)
{
    addPrivateLibraries();
    // A name must be one plain file name ending in .fdb. The list tries parent steps, both
    // slashes, a drive letter, leading and doubled dots, a wrong or absent extension, a line
    // break, a wildcard, a blank and a host prefix.
    const char *bad[] = {"", "../X.FDB", "..\\X.FDB", "SUB/X.FDB", "/etc/x.fdb", "X.FDB/..", "C:X.FDB",
                         ".X.FDB", "A..FDB", "X.TXT", "X", ".fdb", "X\n.FDB", "X*.FDB", "X Y.FDB", "srv:X.FDB"};
    for (const char *name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(checkDatabaseFileName(QString::fromUtf8(name)).isEmpty());
        // Role and address are both usable here, so the name alone can cause the failure, for a
        // local plan as well as a terminal's.
        for (const char *role : {"", "TerminalPC"}) {
            const ConnectionPlan plan = planConnection({prog(), QString::fromUtf8(role), QStringLiteral("fbembed"),
                                                        QStringLiteral("srv"), QString::fromUtf8(name), {}});
            EXPECT_EQ(plan.failure, PlanFailure::BadName);
            EXPECT_TRUE(plan.path.isEmpty());
        }
    }
    for (const char *good : {"CARIDATA2026.FDB", "test.fdb", "ŞİRKET_2026.Fdb", "A-B.C.FDB"}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(checkDatabaseFileName(QString::fromUtf8(good)).isEmpty());
    }
}

TEST_F(ConnectionRule, ShippedServerTypeOpensADatabaseOnTheEmbeddedEngine)
{
    // The installation's SunucuTipi.ini: a single computer runs embedded out of the box.
    const QString shipped = qEnvironmentVariable("VELMORA_DIST_DIR") + QStringLiteral("/SunucuTipi.ini");
    // With VELMORA_DIST_DIR unset the path shrinks to /SunucuTipi.ini, and this assert stops the
    // test unless such a file exists.
    ASSERT_TRUE(QFile::exists(shipped));
    test::TempDatabase tdb(QStringLiteral("ILK.FDB"), false);
    ASSERT_TRUE(QFile::copy(shipped, tdb.programDir() + QStringLiteral("/SunucuTipi.ini")));
    const QString type = readServerType(tdb.programDir());
    EXPECT_EQ(type, QStringLiteral("fbembed"));
    EXPECT_EQ(databasePassword(tdb.programDir()), QStringLiteral("plumtoast"));

    const ConnectionPlan plan = planConnection({tdb.programDir(), readConnectionSettings(tdb.programDir()).role, type,
                                                {}, QStringLiteral("ILK.FDB"), databasePassword(tdb.programDir())});
    ASSERT_TRUE(plan.ok());
    EXPECT_TRUE(plan.embedded);
    db::Connection c(plan.params);
    // Reading a row count shows that the engine really opened the file, which the plan alone can't
    // prove.
    EXPECT_GT(corelogin::count(c, QStringLiteral("TBLSTOKKDV")), 0);
}

TEST_F(ConnectionRule, SettingsFilesIgnoreLetterCaseOfSectionsAndKeys)
{
    ConnectionSettings none = readConnectionSettings(prog());
    EXPECT_FALSE(none.fileExists);
    EXPECT_TRUE(none.role.isEmpty());
    EXPECT_TRUE(readServerType(prog()).isEmpty());

    writeFile(prog() + QStringLiteral("/DataBaseAyar.ini"),
              "[pctipi]\r\nTIP= TerminalPC \r\n[SERVERIP]\r\nip=192.168.1.9\r\n[ServerDataBase]\r\nDataBase=CARI.FDB\r\n");
    writeFile(prog() + QStringLiteral("/SunucuTipi.ini"), "[SUNUCU]\ntipi=FBEMBED\nSYSDBASIFRE=baska\n");
    const ConnectionSettings s = readConnectionSettings(prog());
    EXPECT_TRUE(s.fileExists);
    EXPECT_EQ(s.role, QStringLiteral("TerminalPC"));
    EXPECT_EQ(s.serverAddress, QStringLiteral("192.168.1.9"));
    EXPECT_EQ(s.database, QStringLiteral("CARI.FDB")); // written as DataBase, read as Database
    // The value comes back in its own letter case. By the rule table, FBEMBED then selects the
    // client library and not the embedded engine.
    EXPECT_EQ(readServerType(prog()), QStringLiteral("FBEMBED"));
    EXPECT_EQ(databasePassword(prog()), QStringLiteral("baska"));
}

TEST_F(ConnectionRule, LoginWritesTheRoleItKnowsAndTheTerminalsAddress)
{
    // An empty role is written as ServerPC, and the address passed along is dropped because that
    // role has no use for one.
    ASSERT_TRUE(writeConnectionSettings(prog(), QString(), QStringLiteral("1.2.3.4"), QStringLiteral("A.FDB")));
    os::IniFile ini(prog() + QStringLiteral("/DataBaseAyar.ini"));
    EXPECT_EQ(ini.value(QStringLiteral("PcTipi"), QStringLiteral("Tip")), QStringLiteral("ServerPC"));
    EXPECT_FALSE(ini.contains(QStringLiteral("ServerIP"), QStringLiteral("IP")));
    EXPECT_EQ(ini.value(QStringLiteral("ServerDataBase"), QStringLiteral("DataBase")), QStringLiteral("A.FDB"));

    ASSERT_TRUE(writeConnectionSettings(prog(), QStringLiteral("TerminalPC"), QStringLiteral("srv"),
                                        QStringLiteral("B.FDB")));
    const ConnectionSettings s = readConnectionSettings(prog());
    EXPECT_EQ(s.role, QStringLiteral("TerminalPC"));
    EXPECT_EQ(s.serverAddress, QStringLiteral("srv"));
    EXPECT_EQ(s.database, QStringLiteral("B.FDB"));
    // A value that would break the file is refused, not half written.
    EXPECT_FALSE(writeConnectionSettings(prog(), QString(), QString(), QStringLiteral("X\n[PcTipi]")));
    // The settings of the last good write are still there. Written as given, the line break would
    // have started a second PcTipi section.
    EXPECT_EQ(readConnectionSettings(prog()).database, QStringLiteral("B.FDB"));
}

TEST_F(ConnectionRule, FailureMessagesByCaller)
{
    const struct {
        ConnectCaller caller;
        const char *text;
        const char *title;
    } cases[] = {
        {ConnectCaller::Login, "VERİ TABANINA LOKAL BAĞLANTI KURULAMADI...", "LOKAL BAĞLANTI"},
        {ConnectCaller::NewDatabase, "VERİ TABANINA LOKAL BAĞLANTI KURULAMADI...", "LOKAL BAĞLANTI"},
        {ConnectCaller::ChangeLocal, "VERİ TABANINA LOKAL BAĞLANTI KURULAMADI...", "LOKAL BAĞLANTI"},
        {ConnectCaller::ChangeServer, "IP İLE VERİ TABANA UZAK BAĞLANTI KURULAMADI...", "UZAK BAĞLANTI"},
        {ConnectCaller::Reconnect, "VERİ TABANINA BAĞLANTI KURULAMADI...", "BAĞLANTI"},
    };
    for (const auto &c : cases) {
        const CallerMessage m = connectFailureMessage(c.caller);
        EXPECT_EQ(m.text, QString::fromUtf8(c.text));
        EXPECT_EQ(m.title, QString::fromUtf8(c.title));
    }
}

TEST_F(ConnectionRule, NewNamesFollowTheLetterRules)
{
    // Turkish letters become plain capitals and blanks go before the length is cut. The last row
    // first gives IZMIRSUBESI2026EK, 17 characters, so the final K is lost.
    const struct {
        const char *typed;
        const char *name;
    } cases[] = {
        {"şirket ığdır", "SIRKETIGDIR"},
        {"Çiçek Öğün Üzüm", "CICEKOGUNUZUM"},
        {"caridata2026", "CARIDATA2026"},
        {"İZMİR Şubesi 2026 ek", "IZMIRSUBESI2026E"}, // cut at 16
    };
    for (const auto &c : cases) {
        const QString n = applyNewDatabaseLetterRules(QString::fromUtf8(c.typed));
        EXPECT_EQ(n, QString::fromUtf8(c.name));
        EXPECT_TRUE(checkNewDatabaseBaseName(n).isEmpty());
    }
    // The checker refuses instead of repairing: the long name has 17 letters, one over the limit.
    // A.B fails here although a full file name may hold an inner dot.
    for (const char *bad : {"", "A/B", "..", "A.B", "ABCDEFGHIJKLMNOPQ", "A\\B"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(checkNewDatabaseBaseName(QString::fromUtf8(bad)).isEmpty());
    }
}

TEST_F(ConnectionRule, DatabaseListHoldsTheFdbFilesOfDatalarInAnyCase)
{
    const QString data = prog() + QStringLiteral("/DATALAR");
    QDir(data).mkpath(QStringLiteral("ALT"));
    QDir(data).mkpath(QStringLiteral(".gizli"));
    for (const char *f : {"A.FDB", "b.fdb", "C.Fdb", "notlar.txt", "ALT/D.FDB", ".gizli/E.FDB"})
        writeFile(data + QLatin1Char('/') + QString::fromUtf8(f), "x");
    QStringList names = listDatabaseFiles(prog());
    // The test does not rely on the returned order. A case-sensitive sort would put b.fdb after
    // C.Fdb and break the comparison.
    names.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, (QStringList{QStringLiteral("A.FDB"), QStringLiteral("b.fdb"), QStringLiteral("C.Fdb")}));
    EXPECT_TRUE(listDatabaseFiles(prog() + QStringLiteral("/yok")).isEmpty());
}

} // namespace
