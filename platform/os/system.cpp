/*
 * Reads the state of a Linux desktop from the mount table, /proc and the interface list, and hands
 * documents and windows over to the desktop. No results are kept between calls, so every query
 * looks at the system afresh. The decisions about volumes and routes take their tables as
 * arguments, and thin outer functions feed them the live ones. All process queries go through a
 * single scan of /proc and differ in what they keep of it. Opening a document turns the text into
 * a URL first, then starts a child process that a detached thread waits for.
 */
#include "platform/os/system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace os {

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// ---------------------------------------------------------------- volumes

namespace detail {

// Both the type and the place must pass: an ext4 volume mounted at /boot is refused because of
// where it is.
bool isStorageFileSystem(const QString &type, const QString &mountPoint)
{
    static const QSet<QString> pseudo = {
        "proc",      "sysfs",     "devtmpfs",   "devpts",    "tmpfs",       "ramfs",     "cgroup",
        "cgroup2",   "securityfs", "pstore",    "debugfs",   "tracefs",     "configfs",  "fusectl",
        "mqueue",    "hugetlbfs", "bpf",        "autofs",    "binfmt_misc", "nsfs",      "efivarfs",
        "rpc_pipefs", "nfsd",     "selinuxfs",  "squashfs",  "iso9660",     "udf",       "fuse.gvfsd-fuse",
        "fuse.portal", "fuse.lxcfs", "fuse.snapfuse",
    };
    // The table is in lower case, so the type is lowered before the lookup.
    if (pseudo.contains(type.toLower()))
        return false;
    for (const char *prefix : {"/proc", "/sys", "/dev", "/boot", "/snap", "/run"}) {
        const QString p = QString::fromLatin1(prefix);
        // A prefix counts only as a whole path component: /boot and /boot/efi are refused, while
        // /boot2 passes.
        if (mountPoint == p || mountPoint.startsWith(p + QLatin1Char('/'))) {
            // removable media mounted by the desktop live under /run/media
            if (p == QLatin1String("/run") && mountPoint.startsWith(QLatin1String("/run/media/")))
                continue;
            return false;
        }
    }
    return true;
}

} // namespace detail

namespace detail {

// Filters the mount list, adds the home folder if the filter lost it, then sorts. The home volume
// skips the file system test but not the tests for ready, read-only and writable.
QList<Volume> writableVolumes(const QList<QStorageInfo> &mounted, const QString &home)
{
    // QStorageInfo finds the volume that contains the path, so its root is the mount point the
    // loop compares with.
    const QStorageInfo homeInfo(home);
    // a chroot or container may have no mount entry for its root: the home folder is then its own volume
    const QString homeRoot = homeInfo.isValid() && !homeInfo.rootPath().isEmpty() ? homeInfo.rootPath() : home;
    QList<Volume> out;
    QSet<QString> seen;
    for (const QStorageInfo &s : mounted) {
        if (!s.isValid() || !s.isReady() || s.isReadOnly())
            continue;
        const QString root = s.rootPath();
        // A mount point can occur twice when mounts are stacked, and a single file can be a mount
        // point too; neither gives a second or unusable entry.
        if (seen.contains(root) || !QFileInfo(root).isDir())
            continue;
        // the home folder's volume is where the user's files are, whatever its file system
        if (root != homeRoot && !detail::isStorageFileSystem(QString::fromLatin1(s.fileSystemType()), root))
            continue;
        Volume v;
        v.rootPath = root;
        // The write test below needs this choice. With the home folder on the root volume, an
        // ordinary user cannot write to "/" but can write to the home folder, and the volume must
        // stay in the list.
        v.path = root == homeRoot ? home : root;
        if (!QFileInfo(v.path).isWritable())
            continue;
        // Marked only once every test has passed, so a refused entry does not block a later one
        // with the same mount point.
        seen.insert(root);
        v.displayName = s.displayName();
        v.device = QString::fromLocal8Bit(s.device());
        v.fileSystem = QString::fromLatin1(s.fileSystemType());
        v.bytesFree = s.bytesAvailable();
        v.bytesTotal = s.bytesTotal();
        out.append(v);
    }
    // the home folder is always listed, whatever the mount table says
    const bool homeListed = std::any_of(out.cbegin(), out.cend(), [&](const Volume &v) { return v.path == home; });
    // Reached when no accepted mount had the home folder's root. The folder must still exist and
    // be writable.
    if (!homeListed && QFileInfo(home).isDir() && QFileInfo(home).isWritable()) {
        Volume v;
        v.rootPath = homeRoot;
        v.path = home;
        v.displayName = homeInfo.isValid() && !homeInfo.displayName().isEmpty() ? homeInfo.displayName() : home;
        v.device = QString::fromLocal8Bit(homeInfo.device());
        v.fileSystem = QString::fromLatin1(homeInfo.fileSystemType());
        // The sizes are asked through the folder itself, as there may be no usable mount entry. If
        // the call fails, both stay 0.
        struct statvfs st {};
        if (::statvfs(QFile::encodeName(home).constData(), &st) == 0) {
            // Counts are in units of f_frsize, and f_bavail leaves out blocks reserved for root:
            // 1000 blocks of 4096 give 4,096,000 bytes. Both factors are widened first so that
            // large disks do not overflow a 32-bit product.
            v.bytesFree = qint64(st.f_bavail) * qint64(st.f_frsize);
            v.bytesTotal = qint64(st.f_blocks) * qint64(st.f_frsize);
        }
        out.append(v);
    }
    // The home entry wins before paths are compared: with the home folder on /home, the order is
    // /home, /, /mnt/a.
    std::stable_sort(out.begin(), out.end(), [&](const Volume &a, const Volume &b) {
        const bool ah = a.path == home, bh = b.path == home;
        if (ah != bh)
            return ah;
        return a.rootPath < b.rootPath;
    });
    return out;
}

} // namespace detail

QList<Volume> writableVolumes()
{
    return detail::writableVolumes(QStorageInfo::mountedVolumes(), QDir::homePath());
}

// ---------------------------------------------------------------- processes

namespace {

// Files in /proc report no useful size, so the read is bounded by max and longer content is cut. A
// file that cannot be opened gives empty data, which callers treat as nothing found.
QByteArray readSmall(const QString &path, qint64 max = 4096)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(max);
}

QString fileNameOf(const QString &path)
{
    // "/usr/bin/bash" gives "bash"; a text without a slash comes back whole.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

// Carries the source of the name beside the public record, because isProcessRunning() must compare
// a possibly shortened name differently.
struct Found
{
    ProcessInfo info;
    bool kernelName = false; // the 15-character name of /proc/<pid>/comm
};

// Tries three sources for each process, from most to least exact: the exe link, the first word of
// the command line, the kernel name. Processes may end during the scan, so a failed read is normal
// and is no error.
QList<Found> scanProcesses()
{
    QList<Found> out;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool ok = false;
        // /proc also holds folders such as sys and net; only wholly numeric names are processes.
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        const QString base = QStringLiteral("/proc/") + entry;
        Found f;
        f.info.pid = pid;
        char target[PATH_MAX];
        // readlink() does not terminate the text, so its length n must be passed on when the
        // string is built.
        const ssize_t n = ::readlink(QFile::encodeName(base + QStringLiteral("/exe")).constData(), target, sizeof target - 1);
        if (n > 0) {
            QString exe = QFile::decodeName(QByteArray(target, n));
            // The kernel appends this ending, 10 characters with its blank. Without the cut, a
            // program updated while running would no longer be found by its name.
            if (exe.endsWith(QLatin1String(" (deleted)"))) // the program file was replaced while running
                exe.chop(10);
            f.info.executable = exe;
        } else {
            // another user's process: its command line and name are still readable
            const QByteArray cmdline = readSmall(base + QStringLiteral("/cmdline"));
            // Arguments are separated by zero bytes, so the first word ends at the first of them.
            // Kernel threads have an empty command line and go on to comm.
            const QByteArray argv0 = cmdline.left(cmdline.indexOf('\0') < 0 ? cmdline.size() : cmdline.indexOf('\0'));
            if (!argv0.isEmpty()) {
                f.info.executable = QFile::decodeName(argv0);
            } else {
                // The kernel ends comm with a line break, which the trim removes.
                f.info.executable = QString::fromLocal8Bit(readSmall(base + QStringLiteral("/comm"), 64)).trimmed();
                f.kernelName = true;
            }
        }
        if (f.info.executable.isEmpty())
            continue; // gone while we looked
        f.info.name = fileNameOf(f.info.executable);
        out.append(f);
    }
    return out;
}

} // namespace

QList<ProcessInfo> runningProcesses()
{
    QList<ProcessInfo> out;
    for (const Found &f : scanProcesses())
        out.append(f.info);
    return out;
}

// May hold the same path more than once, one for each process, and bare names where the program
// file was not readable.
QStringList runningExecutables()
{
    QStringList out;
    for (const Found &f : scanProcesses())
        out.append(f.info.executable);
    return out;
}

bool isProcessRunning(const QString &executableName)
{
    // Only the part after the last slash counts, so a full path may be passed: "/opt/x/Tool.exe"
    // becomes "Tool".
    QString wanted = fileNameOf(executableName.trimmed());
    if (wanted.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        wanted.chop(4);
    // Blank text, or ".exe" alone, leaves nothing to look for.
    if (wanted.isEmpty())
        return false;
    for (const Found &f : scanProcesses()) {
        QString name = f.info.name;
        if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
            name.chop(4);
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
        // A kernel name of exactly 15 characters may have been cut, so it is compared with the
        // first 15 of a longer wanted name: "verylongprogram" answers for "verylongprogramname". A
        // shorter kernel name is complete and must match in full above.
        if (f.kernelName && name.size() == 15 && wanted.size() > 15 &&
            name.compare(wanted.left(15), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- network

namespace detail {

// Looks for one usable default route in either table; the first hit ends the search. Empty tables
// simply give false, so an unreadable IPv6 table does not spoil an IPv4 answer.
bool hasDefaultRoute(const QByteArray &ipv4Routes, const QByteArray &ipv6Routes, const QSet<QString> &live)
{
    constexpr uint routeUp = 0x1, routeReject = 0x200;
    const QList<QByteArray> v4 = ipv4Routes.split('\n');
    for (qsizetype i = 1; i < v4.size(); ++i) { // the first line holds the headings
        const QList<QByteArray> f = v4[i].simplified().split(' ');
        if (f.size() < 8)
            continue;
        bool ok = false;
        const uint flags = f[3].toUInt(&ok, 16);
        // Columns 1 and 7 are destination and mask. The mask must be zero too, since a zero
        // destination alone also fits a route that covers just part of the address space. Flags
        // are hexadecimal: 0003 has the up bit and lacks the reject bit.
        if (ok && f[1] == "00000000" && f[7] == "00000000" && (flags & routeUp) && !(flags & routeReject) &&
            live.contains(QString::fromLatin1(f[0])))
            return true;
    }
    for (const QByteArray &line : ipv6Routes.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // This table has no heading line, and its columns differ: prefix length in 1, flags in 8,
        // interface in 9. The blank last line falls out here.
        if (f.size() < 10)
            continue;
        bool ok = false;
        const uint flags = f[8].toUInt(&ok, 16);
        // The kernel can list an unreachable default entry; its reject bit, and the live set
        // without loopback, keep it from counting.
        if (ok && f[0] == QByteArray(32, '0') && f[1] == "00" && (flags & routeUp) && !(flags & routeReject) &&
            live.contains(QString::fromLatin1(f[9])))
            return true;
    }
    return false;
}

} // namespace detail

bool internetVarMi()
{
    QSet<QString> live;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if ((flags & QNetworkInterface::IsUp) && (flags & QNetworkInterface::IsRunning) &&
            !(flags & QNetworkInterface::IsLoopBack))
            live.insert(i.name());
    }
    // No route can count without a live interface, so the tables are not read.
    if (live.isEmpty())
        return false;
    // Route tables can outgrow the 4096-byte default, so up to 1 MiB is read of each.
    return detail::hasDefaultRoute(readSmall(QStringLiteral("/proc/net/route"), 1 << 20),
                                   readSmall(QStringLiteral("/proc/net/ipv6_route"), 1 << 20), live);
}

QString hostName()
{
    return QHostInfo::localHostName();
}

QString hostAddress()
{
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        // IsRunning is not asked for here, unlike in internetVarMi(), so an interface without a
        // link can still supply its configured address.
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : i.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                return a.toString();
        }
    }
    return QString();
}

// ---------------------------------------------------------------- documents and windows

QUrl documentUrl(const QString &pathOrAddress)
{
    const QString text = pathOrAddress.trimmed();
    if (text.isEmpty())
        return QUrl();
    // Such text has no scheme and would otherwise end up as a file path below.
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode);
    const QUrl url(text, QUrl::TolerantMode);
    // A one-letter scheme is a drive letter, as in "C:/x". Requiring "://" or mailto keeps a file
    // name with a colon, such as "report:final.pdf", a file.
    if (url.isValid() && url.scheme().size() > 1 &&
        (text.contains(QLatin1String("://")) || url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0))
        return url;
    // A relative path is resolved against the current folder of the process.
    return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

// True means that the opener was started, not that the document was shown. A missing file is
// therefore caught here, before the start.
bool openDocument(const QString &pathOrAddress)
{
    const QUrl url = documentUrl(pathOrAddress);
    if (!url.isValid())
        return false;
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    // The program may block signals to read them in its event loop; the opener and what it starts (a browser,
    // a viewer) must not inherit that, or a logout could not end them. So xdg-open is started here with an
    // empty signal mask and default handlers, not through QDesktopServices.
    const QByteArray arg = (url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)).toLocal8Bit();
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0)
        return false;
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // Ignored signals stay ignored in a started program, so these four are put back to their
    // default action.
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Without these flags the mask and the default set above would have no effect.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char prog[] = "xdg-open";
    // The array points into arg, which must live until the spawn call returns. The null pointer
    // ends the list.
    char *argv[] = {prog, const_cast<char *>(arg.constData()), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number itself instead of setting errno.
    const int rc = posix_spawnp(&pid, prog, nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0)
        return false;
    // xdg-open hands the document over and ends; reap it without blocking the user interface.
    std::thread([pid] {
        // The thread holds its own copy of pid because openDocument() returns long before the
        // child may end. Without the wait, each opened document would leave a zombie process.
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void bringToFront(QWidget *window)
{
    if (!window)
        return;
    // Any widget inside the window may be passed; the calls below need the top-level one.
    window = window->window();
    // Only the minimised bit is cleared, so a window that was maximised before comes back
    // maximised.
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

// ---------------------------------------------------------------- file search

namespace {

// Walks depth first and appends to the caller's list, so a folder's own files stand before those
// of its sub-folders.
void collect(const QDir &dir, const QStringList &patterns, bool recursive, QStringList &out)
{
    // Name filters without QDir::CaseSensitive compare without regard to case.
    const QFileInfoList files = dir.entryInfoList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : files)
        out.append(f.absoluteFilePath());
    if (!recursive)
        return;
    // The patterns are left out here; "*.fdb" would otherwise hide nearly all sub-folders.
    const QFileInfoList subs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &d : subs) {
        // A link could point back to a parent folder and make the recursion endless.
        if (d.fileName().startsWith(QLatin1Char('.')) || d.isSymLink())
            continue;
        collect(QDir(d.absoluteFilePath()), patterns, true, out);
    }
}

} // namespace

QStringList findFiles(const QString &folder, const QStringList &patterns, bool recursive)
{
    QStringList out;
    const QDir dir(folder);
    // QDir takes an empty path as the current folder, so that case is refused by itself.
    if (folder.isEmpty() || !dir.exists())
        return out;
    collect(dir, patterns, recursive, out);
    return out;
}

} // namespace os
