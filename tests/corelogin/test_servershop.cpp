// A shop's server computer set up as the README says ("A shop with a server computer and terminals"): the
// program folder shared with the shop's group (setgid, group-writable, nothing for others), the Firebird server
// a member of that group. A normal user of the shop starts the program there and makes the company database
// through the new-database dialog, in a process of its own running as that user; a terminal then logs in
// through the server and saves a cash movement, which a second station sees.
//
// Run as root (CI), the user's part runs as the unprivileged user "velmoratest", whose group the server's user
// "firebird" is a member of (scripts/deps.sh --server makes both); run as a normal user, as that user.

#include "cashbank/uKasaIslem.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uGiris.h"
#include "core/uGirisAyar.h"
#include "database/src/programfolder.h"
#include "platform/db/query.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "tests/corelogin/corelogin_util.h"
#include "tests/support/child_step.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *kShopUser = "velmoratest";
constexpr const char *kUserStep = "ServerShopUser";
const QString kDatabaseName = QStringLiteral("MAGAZA2026");

// The user the shop's part runs as.
struct ShopUser {
    bool asRoot = false; // the test runs as root: the part runs as kShopUser
    QString name;
    uid_t uid = 0;
    gid_t gid = 0; // the shop's group
    QString problem; // why this machine cannot run the part as a normal user
};

ShopUser shopUser()
{
    ShopUser u;
    if (::geteuid() != 0) {
        u.uid = ::geteuid();
        u.gid = ::getegid();
        return u;
    }
    u.asRoot = true;
    const passwd *pw = ::getpwnam(kShopUser);
    if (!pw) {
        u.problem = QStringLiteral("there is no user %1 (scripts/deps.sh --server makes it)").arg(kShopUser);
        return u;
    }
    u.name = QString::fromLatin1(kShopUser);
    u.uid = pw->pw_uid;
    u.gid = pw->pw_gid;
    bool member = false;
    if (const group *g = ::getgrgid(u.gid)) {
        for (char **m = g->gr_mem; m && *m; ++m)
            member = member || std::strcmp(*m, "firebird") == 0;
    }
    if (!member)
        u.problem = QStringLiteral("user firebird is not in the group of %1 (scripts/deps.sh --server adds it)")
                        .arg(kShopUser);
    return u;
}

// The user's part: the program on the server computer, started by a normal user, makes its folders and the
// company database from the new-database dialog, through the computer's own server.
int shopUserStep()
{
    int failures = 0;
    const auto check = [&failures](bool ok, const QString &what) {
        if (!ok) {
            ++failures;
            std::fprintf(stderr, "FAILED: %s\n", qPrintable(what));
        }
    };
    const QString prog = qEnvironmentVariable("VELMORA_SHOP_FOLDER");
    ui::MessageRecorder messages;
    core::session() = core::Session();
    core::GirisFormu = [](core::TfrmAnaForm &) {};
    {
        core::TfrmAnaForm ana(prog);
        check(messages.count() == 0, QStringLiteral("the main window said: ") + messages.texts().join(u'|'));
        check(QFileInfo(prog + QStringLiteral("/TV_iniDosyalar")).isDir()
                  && QFileInfo(prog + QStringLiteral("/Pdf_Export")).isDir(),
              QStringLiteral("the main window's folders were not made"));
        core::session().AktifPcTipi = QStringLiteral("ServerPC");
        core::session().AktifSunucuTipi = database::readServerType(prog);

        core::TfrmGirisAyar dialog(nullptr, &ana);
        dialog.show();
        dialog.txtDatabaseAdi->clear();
        corelogin::typeText(dialog.txtDatabaseAdi, kDatabaseName);
        QTest::mouseClick(dialog.btnVeriTabani, Qt::LeftButton);
        check(messages.count() == 0, QStringLiteral("the new database said: ") + messages.texts().join(u'|'));
        check(core::frmDmDac && core::frmDmDac->isConnected()
                  && core::frmDmDac->connectionParams().engine == QStringLiteral("fbclient"),
              QStringLiteral("the new database is not open through the server"));
        if (core::frmDmDac && core::frmDmDac->isConnected())
            check(corelogin::count(core::frmDmDac->FDConnection1, QStringLiteral("TBLKULLKAYIT")) == 1,
                  QStringLiteral("the new database was not seeded"));
    }
    delete core::frmDmDac;
    core::GirisFormu = core::GirisFormunuGoster;
    return failures == 0 ? 0 : 1;
}

[[maybe_unused]] const bool kUserStepRegistered = test::registerChildStep(kUserStep, shopUserStep);

bool run(const QString &program, const QStringList &args, QString *output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ok = p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return ok;
}

QStringList asShopUser(const ShopUser &u, const QStringList &command)
{
    if (!u.asRoot)
        return command;
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=") + u.name,
                       QStringLiteral("--regid=") + QString::number(u.gid), QStringLiteral("--init-groups"),
                       QStringLiteral("--")}
           + command;
}

bool chownTo(const QString &path, const ShopUser &u)
{
    return ::chown(QFile::encodeName(path).constData(), u.uid, u.gid) == 0;
}

TEST(ServerShop, ANormalUserMakesTheDatabaseOnTheServerComputerAndATerminalSavesThroughTheServer)
{
    const test::TestServer server = test::testServer();
    if (!server.available)
        GTEST_SKIP() << server.reason.toStdString();
    const ShopUser user = shopUser();
    if (!user.problem.isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << user.problem.toStdString();
        GTEST_SKIP() << user.problem.toStdString();
    }

    // The installation: the program folder with its template and SunucuTipi.ini, as the README has it.
    // Under /tmp itself: a TMPDIR of the caller's own may be closed to the shop's user and the server.
    QTemporaryDir root(QStringLiteral("/tmp/velmora-shop-XXXXXX"));
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                       | QFile::ExeOther));
    const QString prog = root.path() + QStringLiteral("/velmora");
    ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("/DATALAR")));
    ASSERT_TRUE(QFile::copy(test::TempDatabase::templatePath(), prog + QStringLiteral("/TV_CR_Sablon.FDB")));
    corelogin::writeFile(prog + QStringLiteral("/SunucuTipi.ini"),
                         QStringLiteral("[Sunucu]\r\nTipi=fbclient\r\nSysdbaSifre=%1\r\n").arg(server.password).toUtf8());
    // The README's commands for the shop's group.
    const QString group = QString::number(user.gid);
    QString out;
    ASSERT_TRUE(run(QStringLiteral("chgrp"), {QStringLiteral("-R"), group, prog}, &out)) << out.toStdString();
    ASSERT_TRUE(run(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("g+rwX,o-rwx"), prog}, &out))
        << out.toStdString();
    ASSERT_TRUE(run(QStringLiteral("find"), {prog, QStringLiteral("-type"), QStringLiteral("d"), QStringLiteral("-exec"),
                                             QStringLiteral("chmod"), QStringLiteral("g+s"), QStringLiteral("{}"),
                                             QStringLiteral("+")},
                    &out))
        << out.toStdString();

    // The server computer's client reaches its own server; the test server listens on a port of its own.
    const QString client = root.path() + QStringLiteral("/fbclient");
    ASSERT_TRUE(QDir().mkpath(client));
    corelogin::writeFile(client + QStringLiteral("/firebird.conf"),
                         QStringLiteral("RemoteServicePort = %1\n").arg(server.port).toUtf8());
    const QString sys = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
    for (const char *f : {"plugins", "firebird.msg", "plugins.conf"}) {
        if (QFileInfo::exists(sys + QLatin1Char('/') + QLatin1String(f)))
            QFile::link(sys + QLatin1Char('/') + QLatin1String(f), client + QLatin1Char('/') + QLatin1String(f));
    }
    const QString home = root.path() + QStringLiteral("/home");
    const QString runtime = root.path() + QStringLiteral("/run");
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(runtime));
    for (const QString &d : {home, runtime}) {
        ASSERT_TRUE(QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (user.asRoot) {
            ASSERT_TRUE(chownTo(d, user));
        }
    }

    // This binary, where the user can start it (a build folder may be private to root).
    QString exe = QCoreApplication::applicationFilePath();
    const QStringList probe = asShopUser(user, {QStringLiteral("test"), QStringLiteral("-r"), exe});
    if (user.asRoot && !run(probe.first(), probe.mid(1))) {
        const QString copy = root.path() + QStringLiteral("/bin/") + QFileInfo(exe).fileName();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
        ASSERT_TRUE(QFile::copy(exe, copy));
        exe = copy;
    }

    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("FIREBIRD"), client);
    env.insert(QStringLiteral("VELMORA_TEST_CHILD"), QString::fromLatin1(kUserStep));
    env.insert(QStringLiteral("VELMORA_SHOP_FOLDER"), prog);
    const QProcessEnvironment here = QProcessEnvironment::systemEnvironment();
    for (const char *k : {"LANG", "LC_ALL", "LC_CTYPE", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (here.contains(QLatin1String(k)))
            env.insert(QLatin1String(k), here.value(QLatin1String(k)));
    }
    {
        const QStringList command = asShopUser(user, {exe});
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(command.first(), command.mid(1));
        ASSERT_TRUE(p.waitForFinished(180000)) << "the shop user's part did not end";
        const QString said = QString::fromLocal8Bit(p.readAll());
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << said.toStdString();
        ASSERT_EQ(p.exitCode(), 0) << said.toStdString();
    }

    // The file is the user's, carries the shop's group, and is for the two of them alone.
    const QString file = prog + QStringLiteral("/DATALAR/") + kDatabaseName + QStringLiteral(".FDB");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
    EXPECT_EQ(st.st_uid, user.uid);
    EXPECT_EQ(st.st_gid, user.gid);
    EXPECT_EQ(st.st_mode & 0777, 0660u);

    // A terminal: the same program folder layout, its role and the server's address; it logs in as Admin
    // through the server and saves a cash movement.
    ui::MessageRecorder messages;
    core::session() = core::Session();
    core::GirisFormu = [](core::TfrmAnaForm &) {};
    corelogin::writeFile(prog + QStringLiteral("/DataBaseAyar.ini"), "[PcTipi]\r\nTip=TerminalPC\r\n");
    {
        core::TfrmAnaForm ana(prog);
        core::TfrmGiris login(&ana);
        login.show();
        login.activateWindow();
        QApplication::setActiveWindow(&login);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&login, 20000));
        ASSERT_TRUE(login.gbServerIpAdres->isVisible());
        login.txtServerIP->setFocus(Qt::TabFocusReason);
        corelogin::typeText(login.txtServerIP, QStringLiteral("%1/%2").arg(server.host).arg(server.port));
        login.txtServerVeriTabani->setFocus(Qt::TabFocusReason);
        corelogin::typeText(login.txtServerVeriTabani, kDatabaseName + QStringLiteral(".FDB"));
        login.txtKullaniciAdi->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        login.txtKullaniciAdi->lineEdit()->clear();
        corelogin::typeText(login.txtKullaniciAdi->lineEdit(), QStringLiteral("Admin"));
        login.txtKullaniciAdi->post();
        QTest::mouseClick(login.btnGiris, Qt::LeftButton);
        ASSERT_TRUE(login.girisYapildi()) << messages.texts().join(u'|').toStdString();
        ASSERT_TRUE(core::frmDmDac && core::frmDmDac->isConnected());
        EXPECT_EQ(core::frmDmDac->connectionParams().engine, QStringLiteral("fbclient"));

        QPointer<cashbank::TfrmKasaIslem> f = new cashbank::TfrmKasaIslem;
        f->yeniHareket(QStringLiteral("KG"), core::session().VarsayilanKasaID);
        f->show();
        f->txtTopTutar->setFocus();
        corelogin::typeText(f->txtTopTutar, QStringLiteral("125"));
        f->barKaydet->trigger();
        EXPECT_EQ(messages.lastText(), QStringLiteral("KAYIT işlemi Tamamlandı.")) << messages.texts().join(u'|').toStdString();
        f->close();
        delete f.data();
    }
    delete core::frmDmDac;
    core::GirisFormu = core::GirisFormunuGoster;
    core::session() = core::Session();

    // A second station sees it through the server.
    db::ConnectionParams p;
    p.engine = QStringLiteral("fbclient");
    p.host = server.host;
    p.port = server.port;
    p.database = file;
    p.user = server.user;
    p.password = server.password;
    p.connectTimeoutSeconds = 10;
    db::Connection second(p);
    EXPECT_EQ(corelogin::scalar(second, QStringLiteral("select count(*) from TBLKASAHAR where ISLEMTIPI='KG' and "
                                                       "ALACAK=125"))
                  .toInt64(),
              1);
}

} // namespace
