#pragma once
// Operating-system services the screens need: folders, volumes, processes, network state, opening
// documents, and case-insensitive file search.

#include <QList>
#include <QSet>
#include <QStorageInfo>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace os {

// The user's desktop folder as the desktop reports it (XDG user dirs, else ~/Desktop). It is not
// created here: a writer makes it with makeFolder() (files.h) when it writes there.
QString desktopFolder();

// A place on a mounted, ready, writable volume where the user may write: what drive letters were.
struct Volume
{
    QString path;        // the folder to write into: the home folder for the home volume, else the mount point
    QString rootPath;    // the mount point
    QString displayName; // the volume's label, else its mount point
    QString device;
    QString fileSystem;
    qint64 bytesFree = 0;
    qint64 bytesTotal = 0;
};
// The volume holding the home folder first, then the others by mount point. Pseudo and memory file
// systems (proc, sysfs, tmpfs...) other than the home folder's, read-only mounts and mount points the
// user cannot write into are left out. The home folder is always listed, also when the mount table has no
// entry for it (a chroot or container).
QList<Volume> writableVolumes();

struct ProcessInfo
{
    qint64 pid = 0;
    QString executable; // full path of the program file when readable, else what the process calls itself
    QString name;       // file name of executable
};
// Every process visible in /proc. A process of another user whose program file cannot be read is still
// listed, by its command line's first word or, failing that, its kernel name.
QList<ProcessInfo> runningProcesses();
QStringList runningExecutables();
// True when a process runs whose program file is called executableName, whatever its folder and letter
// case. A ".exe" ending on the name asked for is ignored.
bool isProcessRunning(const QString &executableName);

// "Online": a network interface other than loopback is up and running and a default route (IPv4 or
// IPv6) goes through it. Nothing is sent anywhere; a network without a way to the internet but with a
// default gateway counts as online, as the operating system's connected state does.
bool internetVarMi();

// Opens a document with its program, or a web or mail address with the browser or mail program.
// Texts with a scheme ("https://...", "mailto:...") and those starting with "www." are addresses;
// everything else is a file path.
QUrl documentUrl(const QString &pathOrAddress);
bool openDocument(const QString &pathOrAddress);

QString hostName();
// The first IPv4 address of an interface that is up and not loopback; empty without one.
QString hostAddress();

// Restores, raises and activates a top-level window (the first instance answering a second start).
void bringToFront(QWidget *window);

// Files under folder matching the patterns ("*.fdb"), letters compared without regard to case. The
// folder's own files come first (by name), then each sub-folder's in turn (by name); folders whose name
// starts with "." are skipped, links to folders are not followed. Full paths.
QStringList findFiles(const QString &folder, const QStringList &patterns, bool recursive = true);
inline QStringList findFiles(const QString &folder, const QString &pattern, bool recursive = true)
{
    return findFiles(folder, QStringList{pattern}, recursive);
}

namespace detail {
// The decision of internetVarMi() over the kernel's route tables (/proc/net/route, /proc/net/ipv6_route)
// and the names of the interfaces that are up, running and not loopback.
bool hasDefaultRoute(const QByteArray &ipv4Routes, const QByteArray &ipv6Routes, const QSet<QString> &liveInterfaces);
// Whether a mounted file system type is one a user keeps files on.
bool isStorageFileSystem(const QString &type, const QString &mountPoint);
// writableVolumes() over the mount table given.
QList<Volume> writableVolumes(const QList<QStorageInfo> &mounted, const QString &home);
} // namespace detail

} // namespace os
