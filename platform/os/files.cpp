/*
 * Decides the mode of files holding the user's data from the setgid bit of their folder, and makes
 * files and folders with an account of what failed. setPrivateFileMode() and createPrivateFile()
 * both take their mode from privateFileMode() and report through errno, which fileErrorReason()
 * can turn into text. makeFolder() hands its reason back as text instead.
 */
#include "platform/os/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

mode_t privateFileMode(const QString &folder)
{
    // A folder that cannot be examined counts as not shared, so the result falls back to the
    // narrower 0600 rather than 0660.
    struct stat st {};
    const bool shared = ::stat(QFile::encodeName(folder).constData(), &st) == 0 && (st.st_mode & S_ISGID);
    return shared ? (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP) : (S_IRUSR | S_IWUSR);
}

bool setPrivateFileMode(const QString &path)
{
    return ::chmod(QFile::encodeName(path).constData(), privateFileMode(QFileInfo(path).absolutePath())) == 0;
}

int createPrivateFile(const QString &path)
{
    const mode_t mode = privateFileMode(QFileInfo(path).absolutePath());
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    // The umask may have taken the group's bits away.
    if (::fchmod(fd, mode) != 0) {
        // close() and unlink() may set errno themselves; the caller needs the one from fchmod().
        const int err = errno;
        ::close(fd);
        ::unlink(QFile::encodeName(path).constData());
        errno = err;
        return -1;
    }
    return fd;
}

QString fileErrorReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("Bu klasöre yazma izniniz yok.");
    case EROFS:
        return QStringLiteral("Disk yalnızca okunabilir.");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Diskte yer kalmadı.");
    case EEXIST:
    case ENOTDIR:
        return QStringLiteral("Aynı adda bir dosya var, klasör yapılamaz.");
    case ENOENT:
        return QStringLiteral("Klasör ya da dosya bulunamadı.");
    case ENAMETOOLONG:
        return QStringLiteral("Klasör ya da dosya adı çok uzun.");
    default:
        break;
    }
    return QStringLiteral("Sistem hatası: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
}

bool makeFolder(const QString &path, QString *reason)
{
    auto fail = [&](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (path.trimmed().isEmpty())
        return fail(QStringLiteral("Klasör adı boş."));
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The missing folders from the top down, so that the one that fails names itself.
    QStringList missing;
    QString existing = absolute;
    // exists() follows links, so a dangling link looks missing; isSymLink() stops the walk there
    // and the check below reports it. With only /a present, /a/b/c gives missing = /a/b, /a/b/c.
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        missing.prepend(existing);
        const QString up = QFileInfo(existing).absolutePath();
        // The root is its own parent; without this the loop would not end.
        if (up == existing)
            break;
        existing = up;
    }
    if (!QFileInfo(existing).isDir())
        return fail(QStringLiteral("Klasör yerine bir dosya var: %1").arg(QDir::toNativeSeparators(existing)));
    for (const QString &folder : std::as_const(missing)) {
        // EEXIST is no failure here, as another process may have made the folder meanwhile; the
        // check after the loop catches a file of that name.
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) == 0 || errno == EEXIST)
            continue;
        // Kept at once, before the calls below can change errno.
        const int err = errno;
        const QString parent = QDir::toNativeSeparators(QFileInfo(folder).absolutePath());
        switch (err) {
        case EACCES:
        case EPERM:
            return fail(QStringLiteral("Yazma izni yok: %1").arg(parent));
        case EROFS:
            return fail(QStringLiteral("Disk salt okunur: %1").arg(parent));
        case ENOSPC:
        case EDQUOT:
            return fail(QStringLiteral("Diskte yer yok: %1").arg(parent));
        default:
            return fail(fileErrorReason(err));
        }
    }
    if (!QFileInfo(absolute).isDir())
        return fail(QStringLiteral("Klasör yerine bir dosya var: %1").arg(QDir::toNativeSeparators(absolute)));
    return true;
}

} // namespace os
