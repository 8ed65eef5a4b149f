/*
 * Covers the os:: functions that ask the system about files, processes, network, volumes, the
 * desktop folder, documents and windows. Where the answer depends on the computer, the decision is
 * tested through os::detail functions that take their input as arguments, and the real call gets
 * looser checks. Other tests build their own surroundings: a temporary folder tree, a copied
 * program under a new name, or a changed HOME.
 */
#include "platform/os/system.h"
#include "tests/support/file_util.h"

#include <QCoreApplication>
#include <QStorageInfo>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Makes an empty file together with its parent folders. A failed ASSERT here leaves only this
// function, not the test that called it.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(FindFiles, MatchesWithoutRegardToCaseFolderFirstThenSubFolders)
{
    QTemporaryDir tmp;
    const QString root = tmp.filePath("DATALAR");
    // Besides the matches, the list has near misses: "c.fdb.bak" checks that the pattern covers
    // the whole name, and ".gizli" that hidden folders are passed over.
    for (const char *f : {"b.fdb", "A.FDB", "c.fdb.bak", "notlar.txt", "yedek.FBK", "sub/C.Fdb", "sub/deeper/d.FDB",
                          "Alt/e.fdb", ".gizli/f.fdb"})
        touch(root + "/" + f);
    ASSERT_TRUE(QFile::link(root, root + "/sub/dongu")); // a link back up must not loop

    // Paths are cut down to the part below root, since the temporary folder has a different name
    // on each run.
    auto relative = [&](const QStringList &paths) {
        QStringList out;
        for (const QString &p : paths)
            out << QDir(root).relativeFilePath(p);
        return out;
    };
    // Files of a folder come before its subfolders, sorted without regard to case: A.FDB before
    // b.fdb, then Alt before sub, and sub/C.Fdb before the deeper folder.
    EXPECT_EQ(relative(os::findFiles(root, "*.fdb")),
              QStringList({"A.FDB", "b.fdb", "Alt/e.fdb", "sub/C.Fdb", "sub/deeper/d.FDB"}));
    // With false as the last argument the search stays in the top folder.
    EXPECT_EQ(relative(os::findFiles(root, "*.FDB", false)), QStringList({"A.FDB", "b.fdb"}));
    EXPECT_EQ(relative(os::findFiles(root, QStringList{"*.fbk", "*.backup"})), QStringList({"yedek.FBK"}));
    EXPECT_TRUE(os::findFiles(tmp.filePath("yok"), "*.fdb").isEmpty());
}

TEST(Processes, FoundByProgramFileNameFromAnyFolderAnyCase)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(os::isProcessRunning(self));
    EXPECT_TRUE(os::isProcessRunning(self.toUpper()));
    // A ".exe" ending is ignored, so names carried over from Windows still match.
    EXPECT_TRUE(os::isProcessRunning(self + ".exe"));
    EXPECT_TRUE(os::runningExecutables().contains(QCoreApplication::applicationFilePath()));

    // a program of another name, started from a folder of its own
    QTemporaryDir tmp;
    const QString fake = tmp.filePath("VelmoraSahte");
    // A copy of "sleep" gives a harmless program with a name that no other process is likely to
    // have.
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable("sleep"), fake));
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::ExeOwner);
    // Asked before the start, so that the later true can only come from the process started here.
    EXPECT_FALSE(os::isProcessRunning("velmorasahte"));
    QProcess p;
    // The 30 seconds are just an upper limit, as the process is killed further down.
    p.start(fake, {"30"});
    ASSERT_TRUE(p.waitForStarted());
    EXPECT_TRUE(os::isProcessRunning("velmorasahte"));
    EXPECT_TRUE(os::isProcessRunning("VELMORASAHTE.EXE"));
    bool listed = false;
    for (const os::ProcessInfo &info : os::runningProcesses())
        listed = listed || (info.pid == p.processId() && info.executable == fake && info.name == "VelmoraSahte");
    EXPECT_TRUE(listed);
    p.kill();
    // kill() only sends the signal. Without waiting for the end, the process could still be found
    // by the next check.
    p.waitForFinished();
    EXPECT_FALSE(os::isProcessRunning("velmorasahte"));
    // An empty name must not match everything.
    EXPECT_FALSE(os::isProcessRunning(QString()));
}

TEST(Online, DefaultRouteThroughALiveInterface)
{
    // Text in the layout of Linux's /proc/net/route. Addresses are hexadecimal with the lowest
    // byte first, so 0101A8C0 is 192.168.1.1. A default route has destination and mask zero.
    const QByteArray header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const QByteArray v4Default = header + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                                          "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const QByteArray v4Local = header + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    // Flags are bits: 1 is up, 2 is gateway. 0003 above is a usable gateway, while 0002 is a
    // gateway that is not up.
    const QByteArray v4Down = header + "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
    const QByteArray v6Default = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                 "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n";
    // Destination and prefix are zero as in a default route, but the flags carry the reject bit
    // (200) and lack the up bit, so it leads nowhere.
    const QByteArray v6Reject = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";
    struct Case
    {
        const char *name;
        QByteArray v4, v6;
        QSet<QString> live;
        bool online;
    };
    // "live" is the set of interfaces that work. The same v4Default text gives true with eth0 in
    // the set and false with only wlan0, so a route alone is not enough.
    const Case cases[] = {
        {"IPv4 default gateway", v4Default, {}, {"eth0"}, true},
        {"gateway on an interface that is down", v4Default, {}, {"wlan0"}, false},
        {"local network only", v4Local, {}, {"eth0"}, false},
        {"route not up", v4Down, {}, {"eth0"}, false},
        {"IPv6 default", header, v6Default, {"wlan0"}, true},
        {"IPv6 unreachable route on loopback", header, v6Reject, {"lo", "eth0"}, false},
        {"garbage", "x\ny z\n", "\n\n", {"eth0"}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(os::detail::hasDefaultRoute(c.v4, c.v6, c.live), c.online) << c.name;

    // on this computer: only that it answers from local state, without waiting on the network
    (void)os::internetVarMi();
    EXPECT_FALSE(os::hostName().isEmpty());
    // Empty is accepted, as the computer may have no network. Only an address that is given must
    // be IPv4 and not loopback.
    const QString address = os::hostAddress();
    if (!address.isEmpty()) {
        const QHostAddress a(address);
        EXPECT_EQ(a.protocol(), QAbstractSocket::IPv4Protocol);
        EXPECT_FALSE(a.isLoopback());
    }
}

TEST(Volumes, WritableStorageInPlaceOfDriveLetters)
{
    struct Case
    {
        const char *type, *mount;
        bool storage;
    };
    // Type and mount point both count: ext4 is accepted on "/" but not below /run/user, and vfat
    // under /media but not on /boot/efi. /run/media is accepted although other places under /run
    // are not.
    const Case cases[] = {
        {"ext4", "/", true},           {"overlay", "/", true},          {"xfs", "/home", true},
        {"vfat", "/media/ali/USB", true}, {"vfat", "/run/media/ali/USB", true}, {"ntfs3", "/mnt/d", true},
        {"tmpfs", "/tmp", false},      {"proc", "/proc", false},        {"ext4", "/run/user/1000/doc", false},
        {"vfat", "/boot/efi", false},  {"sysfs", "/sys", false},        {"devtmpfs", "/dev", false},
        {"squashfs", "/snap/core/1", false}, {"fuse.gvfsd-fuse", "/run/user/1000/gvfs", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(os::detail::isStorageFileSystem(c.type, c.mount), c.storage) << c.type << " " << c.mount;

    const QList<os::Volume> volumes = os::writableVolumes();
    ASSERT_FALSE(volumes.isEmpty()) << "the home folder is always somewhere";
    // The first entry carries the home folder itself as its path, not the root of the file system
    // it lies on.
    EXPECT_EQ(volumes.first().path, QDir::homePath());
    QSet<QString> roots;
    for (const os::Volume &v : volumes) {
        EXPECT_TRUE(QFileInfo(v.path).isDir() && QFileInfo(v.path).isWritable()) << v.path.toStdString();
        // Looked up before the insert below, so a root that comes a second time is caught.
        EXPECT_FALSE(roots.contains(v.rootPath)) << "listed once: " << v.rootPath.toStdString();
        roots.insert(v.rootPath);
    }
}

// A chroot or container may list no mount for "/" or for the home folder; the home folder is listed anyway.
TEST(Volumes, HomeFolderListedWhateverTheMountTable)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Three mount tables: none at all, one with nothing usable, and the real one, where the home
    // folder may lie on a listed volume.
    const QList<QList<QStorageInfo>> tables = {
        {},
        {QStorageInfo(QStringLiteral("/proc"))},
        QStorageInfo::mountedVolumes(),
    };
    for (const QList<QStorageInfo> &table : tables) {
        const QList<os::Volume> volumes = os::detail::writableVolumes(table, home.path());
        ASSERT_FALSE(volumes.isEmpty()) << table.size() << " mounts";
        EXPECT_EQ(volumes.first().path, home.path());
        // With an empty table these details cannot come from it, yet they must be filled in.
        EXPECT_FALSE(volumes.first().rootPath.isEmpty());
        EXPECT_FALSE(volumes.first().displayName.isEmpty());
        EXPECT_GT(volumes.first().bytesTotal, 0);
        // Guards against listing the home folder both as the fixed first entry and again from the
        // table.
        EXPECT_EQ(std::count_if(volumes.cbegin(), volumes.cend(), [&](const os::Volume &v) { return v.path == home.path(); }), 1);
    }
}

TEST(Desktop, FolderFollowsTheUsersDesktopSetting)
{
    QTemporaryDir home;
    // The environment belongs to the whole process, so the old values are kept to be put back.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // If set, this variable would take the place of $HOME/.config, and the file written below
    // would not be looked at.
    qunsetenv("XDG_CONFIG_HOME");
    // Read while no user-dirs.dirs exists, which gives the fallback "Desktop" under the home
    // folder.
    const QString plain = os::desktopFolder();
    touch(home.filePath(".config/user-dirs.dirs"));
    {
        // The inner block closes the file, so its text is on disk before desktopFolder() reads it.
        QFile f(home.filePath(".config/user-dirs.dirs"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("XDG_DESKTOP_DIR=\"$HOME/Masaüstü\"\n");
    }
    const QString turkish = os::desktopFolder();
    qputenv("HOME", oldHome);
    if (!oldConfig.isEmpty())
        qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(plain, home.filePath("Desktop"));
    EXPECT_EQ(turkish, home.filePath("Masaüstü"));
    EXPECT_FALSE(QFileInfo::exists(turkish)) << "reported, not created";
}

TEST(Documents, AddressesAndFilesAreToldApart)
{
    struct Case
    {
        const char *text, *url;
    };
    const Case cases[] = {
        {"https://www.tevran.com/destek", "https://www.tevran.com/destek"},
        {"www.tevran.com", "http://www.tevran.com"},
        {"  WWW.Tevran.com.tr ", "http://www.tevran.com.tr"},
        {"mailto:destek@tevran.com", "mailto:destek@tevran.com"},
        {"/tmp/Kasa Liste.xlsx", "file:///tmp/Kasa Liste.xlsx"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(os::documentUrl(QString::fromUtf8(c.text)).toString(), QString::fromUtf8(c.url)) << c.text;
    // A relative path is resolved against the current folder of the process.
    EXPECT_EQ(os::documentUrl("Pdf_Export/fatura.pdf").toLocalFile(), QDir::current().absoluteFilePath("Pdf_Export/fatura.pdf"));
    // A missing file is reported as false.
    EXPECT_FALSE(os::openDocument("/yok/boyle/bir/dosya.pdf"));
    EXPECT_FALSE(os::openDocument(""));
}

TEST(Windows, BringToFrontRestoresAMinimisedWindow)
{
    QWidget w;
    w.setWindowTitle(QStringLiteral("Velmora Uygulaması"));
    w.showMinimized();
    // Lets the window system events be handled before the state is checked.
    QCoreApplication::processEvents();
    // If the window were not minimised here, the checks after bringToFront() would prove nothing.
    ASSERT_TRUE(w.isMinimized());
    os::bringToFront(&w);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
}

} // namespace
