#include "db_test_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <QRandomGenerator>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace db;
using dbtest::EngineTest;
using dbtest::Mode;

namespace {

// Runs f on a worker thread; a hang becomes a test failure instead of a stuck run.
template<typename F>
void withinBound(F f, int seconds = 60)
{
    auto fut = std::async(std::launch::async, f);
    if (fut.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
        ADD_FAILURE() << "no answer within " << seconds << " s";
        std::quick_exit(1); // the worker cannot be stopped; do not hang the whole run either
    }
    fut.get();
}

Error attachError(const ConnectionParams &p)
{
    Connection c;
    try {
        c.attach(p);
    } catch (const Error &e) {
        EXPECT_FALSE(c.isConnected());
        return e;
    }
    ADD_FAILURE() << "attach succeeded";
    return Error(ErrorKind::Other, QString());
}

} // namespace

class ConnectionTest : public EngineTest {
protected:
    ConnectionParams paramsFor(const QString &file) const
    {
        ConnectionParams p = tdb->onServer() ? tdb->serverParams() : tdb->params();
        p.database = file;
        return p;
    }
};

TEST_P(ConnectionTest, CreateMakesAWin1254Dialect3DatabaseWith8KPages)
{
    const QString file = tdb->dataDir() + QStringLiteral("/NEW.FDB");
    Connection c;
    c.create(paramsFor(file));
    ASSERT_TRUE(c.isConnected());
    Transaction tr(c);
    Query q(tr, QStringLiteral("SELECT m.MON$PAGE_SIZE, m.MON$SQL_DIALECT, TRIM(d.RDB$CHARACTER_SET_NAME) "
                               "FROM MON$DATABASE m CROSS JOIN RDB$DATABASE d"));
    const RowSet rs = q.openAll();
    EXPECT_EQ(rs.value(0, 0).toInt(), 8192);
    EXPECT_EQ(rs.value(0, 1).toInt(), 3);
    EXPECT_EQ(rs.value(0, 2).toString(), QStringLiteral("WIN1254"));
    tr.commit();
    c.detach();
    EXPECT_FALSE(c.isConnected());
    EXPECT_TRUE(QFile::exists(file));

    // Creating over an existing file is refused and leaves it alone.
    Connection again;
    EXPECT_THROW(again.create(paramsFor(file)), Error);
    Connection reopen(paramsFor(file));
    EXPECT_TRUE(reopen.ping());
}

TEST_P(ConnectionTest, DetachAndReattach)
{
    Connection &c = conn();
    EXPECT_TRUE(c.isConnected());
    EXPECT_TRUE(c.ping());
    Transaction tr(c);
    Query q(tr, QStringLiteral("SELECT COUNT(*) FROM TBLCKZPVSFDNM"));
    EXPECT_EQ(q.openAll().value(0, 0).toInt(), 0);
    c.detach();
    EXPECT_FALSE(c.isConnected());
    EXPECT_FALSE(c.ping());
    EXPECT_THROW(q.openAll(), Error);
    c.detach(); // twice is harmless
    c.reattach();
    EXPECT_TRUE(c.isConnected());
    EXPECT_EQ(q.openAll().value(0, 0).toInt(), 0);
}

TEST_P(ConnectionTest, MissingAndDamagedFilesAreToldApart)
{
    const Error missing = attachError(paramsFor(tdb->dataDir() + QStringLiteral("/YOK.FDB")));
    EXPECT_EQ(missing.kind(), ErrorKind::DatabaseMissing) << missing.what();

    struct Damage {
        const char *name;
        QByteArray content;
    };
    QByteArray header;
    {
        QFile t(tdb->path());
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        header = t.read(8192 * 4);
    }
    QByteArray zeroedHeader = header;
    zeroedHeader.replace(0, 1024, QByteArray(1024, '\0'));
    // Pages of random bytes: the engine takes the garbage header for an encrypted one ("Missing crypt plugin").
    auto randomPages = [](quint32 seed) {
        QRandomGenerator gen(seed);
        QByteArray bytes(8192 * 2, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(gen.bounded(256));
        return bytes;
    };
    const QByteArray rnd1 = randomPages(1), rnd2 = randomPages(20261227);
    const Damage cases[] = {
        {"EMPTY.FDB", QByteArray()},
        {"TEXT.FDB", QByteArray("this is not a database\n").repeated(500)},
        {"ZEROHDR.FDB", zeroedHeader},
        {"RANDOM1.FDB", rnd1},
        {"RANDOM2.FDB", rnd2},
    };
    for (const Damage &d : cases) {
        SCOPED_TRACE(d.name);
        const QString path = tdb->dataDir() + QLatin1Char('/') + QLatin1String(d.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d.content);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
        const Error e = attachError(paramsFor(path));
        EXPECT_TRUE(e.kind() == ErrorKind::DatabaseDamaged || e.kind() == ErrorKind::DatabaseMissing) << e.what();
        EXPECT_FALSE(turkishMessage(e).isEmpty());
        if (QByteArray(d.name).startsWith("RANDOM")) {
            EXPECT_EQ(turkishMessage(e), QStringLiteral("Veri tabanı dosyası bozuk ya da geçerli bir veri tabanı değil."))
                << e.what();
        }
    }
}

TEST_P(ConnectionTest, DatabaseInUseByAnotherProcess)
{
    // The file opened by another program on the embedded engine (the other Velmora, Brenvik ...).
    conn().detach();
    QProcess holder;
    holder.start(QStringLiteral(VELMORA_DB_HOLDER), {tdb->path()});
    ASSERT_TRUE(holder.waitForStarted(10000));
    ASSERT_TRUE(holder.waitForReadyRead(20000));
    const QByteArray said = holder.readAllStandardOutput();
    ASSERT_TRUE(said.startsWith("ready")) << said.constData();

    withinBound([&] {
        const Error e = attachError(paramsFor(tdb->path()));
        EXPECT_EQ(e.kind(), ErrorKind::InUse) << e.what();
        EXPECT_EQ(turkishMessage(e), turkishMessage(ErrorKind::InUse));
    });
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(20000));
    EXPECT_EQ(holder.exitCode(), 0);
    // Once the other program is gone the file opens again.
    EXPECT_NO_THROW(conn().attach(paramsFor(tdb->path())));
}

TEST_P(ConnectionTest, LostAttachmentIsAConnectionErrorAndReattachRecovers)
{
    Connection &victim = conn();
    Transaction tr(victim);
    const qint64 myId = scalar(tr, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toInt64();
    Query q(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS"));
    q.openAll();

    // Another attachment throws this one out, as an administrator or a server restart would.
    Connection admin(paramsFor(tdb->path()));
    Transaction atr(admin);
    Query kill(atr, QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
    kill.setParam(QStringLiteral("ID"), myId);
    EXPECT_EQ(kill.execute(), 1);
    atr.commit();

    try {
        q.openAll();
        FAIL() << "a dead attachment answered";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::ConnectionFailed) << e.what();
    }
    EXPECT_FALSE(victim.ping());
    try {
        tr.rollback();
    } catch (const Error &) {
        // the engine may say the connection is gone; the transaction is over either way
    }
    EXPECT_FALSE(tr.isActive());
    victim.reattach();
    EXPECT_TRUE(victim.ping());
    EXPECT_GT(q.openAll().value(0, 0).toInt(), 0);
}

DB_INSTANTIATE(ConnectionTest);

// Cases that only exist with a server: the embedded engine checks no password.
class ServerOnly : public ::testing::Test {
protected:
    void SetUp() override
    {
        tdb = std::make_unique<test::TempDatabase>();
        QString reason;
        if (!tdb->useServer(&reason))
            GTEST_SKIP() << "server mode not available: " << reason.toStdString();
    }
    std::unique_ptr<test::TempDatabase> tdb;
};

TEST_F(ServerOnly, WrongPasswordIsRefusedAndNotRepeated)
{
    ConnectionParams p = tdb->serverParams();
    p.password = QStringLiteral("plumtoast-not-this-one");
    const Error e = attachError(p);
    EXPECT_EQ(e.kind(), ErrorKind::WrongLogin) << e.what();
    EXPECT_EQ(QString::fromUtf8(e.what()).indexOf(QLatin1String("plumtoast")), -1);
    EXPECT_EQ(turkishMessage(e), QStringLiteral("Veri tabanı kullanıcı adı veya şifresi hatalı."));
}

TEST_F(ServerOnly, DatabaseHeldByTheServerIsInUseForTheEmbeddedEngine)
{
    ASSERT_TRUE(tdb->connection().isConnected());
    withinBound([&] {
        const Error e = attachError(tdb->params());
        EXPECT_EQ(e.kind(), ErrorKind::InUse) << e.what();
    });
}

TEST(ConnectionFailure, ServerNotListeningOrNotAnsweringFailsInBoundedTime)
{
    // A port that accepts connections (the kernel does, from the backlog) but never answers.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    const int silentPort = ntohs(addr.sin_port);

    // And one where nobody listens at all.
    const int fd2 = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr2{};
    addr2.sin_family = AF_INET;
    addr2.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd2, reinterpret_cast<sockaddr *>(&addr2), sizeof addr2);
    len = sizeof addr2;
    ::getsockname(fd2, reinterpret_cast<sockaddr *>(&addr2), &len);
    const int closedPort = ntohs(addr2.sin_port);
    ::close(fd2);

    for (int port : {closedPort, silentPort}) {
        SCOPED_TRACE(port == silentPort ? "silent server" : "nobody listening");
        ConnectionParams p;
        p.engine = QStringLiteral("fbclient");
        p.host = QStringLiteral("127.0.0.1");
        p.port = port;
        p.database = QStringLiteral("/nowhere/X.FDB");
        p.password = QStringLiteral("secret-word");
        p.connectTimeoutSeconds = 3;
        withinBound([&] {
            const Error e = attachError(p);
            EXPECT_EQ(e.kind(), ErrorKind::ConnectionFailed) << e.what();
            EXPECT_EQ(QString::fromUtf8(e.what()).indexOf(QLatin1String("secret-word")), -1);
        });
    }
    ::close(fd);
}

TEST(ConnectionFailure, UnusableClientLibraryIsLibraryMissing)
{
    QTemporaryDir dir;
    QFile fake(dir.filePath(QStringLiteral("libfbclient.so.2")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a shared object");
    fake.close();
    ConnectionParams p;
    p.libraryDir = dir.path();
    p.database = dir.filePath(QStringLiteral("X.FDB"));
    const Error e = attachError(p);
    EXPECT_EQ(e.kind(), ErrorKind::LibraryMissing) << e.what();
    EXPECT_EQ(turkishMessage(e), QStringLiteral("Firebird istemci kütüphanesi bulunamadı."));
}

TEST(LockFolder, EachUserGetsAPrivateOneUnlessOneIsGiven)
{
    // The shared /tmp/firebird can belong to another user and then nobody else opens anything;
    // the layer picks a folder of this user's own before the library is loaded.
    test::TempDatabase tdb(QStringLiteral("LOCK.FDB"), false);
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString given = runtime.path() + QStringLiteral("/given-lock");
    QDir().mkpath(given);
    struct Case {
        const char *what;
        QString xdg, fbLock, expected;
    };
    const Case cases[] = {
        {"runtime folder", runtime.path(), QString(), runtime.path() + QStringLiteral("/velmora-firebird")},
        {"given by the environment", runtime.path(), given, given},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QProcess holder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), c.xdg);
        if (!c.fbLock.isEmpty())
            env.insert(QStringLiteral("FIREBIRD_LOCK"), c.fbLock);
        holder.setProcessEnvironment(env);
        holder.start(QStringLiteral(VELMORA_DB_HOLDER), {tdb.path()});
        ASSERT_TRUE(holder.waitForStarted(10000));
        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForFinished(30000));
        const QStringList said = QString::fromUtf8(holder.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        ASSERT_EQ(said.size(), 3) << said.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(said[2], c.expected);
        // The engine really keeps its lock files there.
        EXPECT_FALSE(QDir(c.expected).entryList(QDir::Files | QDir::Hidden).isEmpty());
        if (c.fbLock.isEmpty()) {
            EXPECT_EQ(QFileInfo(c.expected).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
                      0)
                << "a folder we made must be ours alone";
        }
    }
}

TEST(ConnectionFailure, PrivateEngineFolderIsUsed)
{
    // A program folder that brings its own engine: a copy of the client library beside its own
    // firebird.conf and a plugins.conf naming the engine module there, found through FIREBIRD.
    // Run in a process of its own, since a process loads one client library.
    const QString sys = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
    if (!QFile::exists(sys + QStringLiteral("/plugins/libEngine12.so")))
        GTEST_SKIP() << "no system engine to copy into a private folder";
    test::TempDatabase tdb(QStringLiteral("PRIV.FDB"), false);
    const QString fb = tdb.programDir() + QStringLiteral("/Firebird259");
    QDir().mkpath(fb + QStringLiteral("/plugins"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2"),
                            fb + QStringLiteral("/libfbclient.so.2")));
    ASSERT_TRUE(QFile::copy(sys + QStringLiteral("/plugins/libEngine12.so"), fb + QStringLiteral("/plugins/libEngine12.so")));
    for (const char *item : {"firebird.conf", "firebird.msg"})
        QFile::link(sys + QLatin1Char('/') + QLatin1String(item), fb + QLatin1Char('/') + QLatin1String(item));
    // The intl module must be a real file in the folder: a link to it is not taken (no WIN1254 then).
    QDir().mkpath(fb + QStringLiteral("/intl"));
    for (const char *item : {"intl/libfbintl.so", "intl/fbintl.conf"})
        ASSERT_TRUE(QFile::copy(sys + QLatin1Char('/') + QLatin1String(item), fb + QLatin1Char('/') + QLatin1String(item)));
    auto writePlugins = [&](const QString &module) {
        QFile conf(fb + QStringLiteral("/plugins.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        conf.write(QStringLiteral("Plugin = Engine12 {\n  Module = %1\n}\n").arg(module).toUtf8());
    };
    auto runHolder = [&](QString *out) {
        QProcess holder;
        holder.start(QStringLiteral(VELMORA_DB_HOLDER), {tdb.path(), fb});
        EXPECT_TRUE(holder.waitForStarted(10000));
        holder.closeWriteChannel();
        EXPECT_TRUE(holder.waitForFinished(30000));
        *out = QString::fromUtf8(holder.readAllStandardOutput());
        return holder.exitCode();
    };

    writePlugins(fb + QStringLiteral("/plugins/libEngine12.so"));
    QString said;
    EXPECT_EQ(runHolder(&said), 0) << said.toStdString();
    EXPECT_TRUE(said.startsWith(QStringLiteral("ready ") + fb)) << said.toStdString();

    // Naming a module that is not there breaks it: the private configuration is the one read.
    writePlugins(fb + QStringLiteral("/plugins/libNoEngine.so"));
    EXPECT_NE(runHolder(&said), 0) << said.toStdString();
}

// The embedded engine's page cache: sized for the machine when nothing is asked, as asked otherwise, and
// bounded on a small and a large machine.
TEST(EmbeddedCache, SizedForTheMachineUnlessAskedAndBounded)
{
    struct Durum
    {
        qint64 bellek;
        int sayfa;
    };
    const Durum durumlar[] = {
        {0, 2048},                         // memory unknown: the engine's own default
        {qint64(512) << 20, 2048},         // a small machine keeps the default
        {qint64(4) << 30, 8192},           // 4 GB: 64 MB
        {qint64(64) << 30, 32768},         // past the bound: 256 MB
    };
    for (const Durum &d : durumlar)
        EXPECT_EQ(embeddedCachePages(d.bellek), d.sayfa) << d.bellek;

    test::TempDatabase tdb(QStringLiteral("CACHE.FDB"), false);
    for (const int istenen : {0, 3000}) {
        // Each time the process's first attachment to the file, so the asked size is the one taken.
        const QString file = tdb.copyTemplate(QStringLiteral("CACHE%1.FDB").arg(istenen));
        ConnectionParams p = tdb.params();
        p.database = file;
        p.cachePages = istenen;
        Connection c(p);
        Transaction tr(c);
        tr.start(true);
        Query q(tr, QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE"));
        const RowSet rs = q.openAll();
        EXPECT_EQ(rs.value(0, 0).toInt(), istenen ? istenen : embeddedCachePages()) << istenen;
        tr.commit();
    }
}
