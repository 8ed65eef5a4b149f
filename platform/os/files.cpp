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
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // Each missing part in turn, so that the failing one gives its own error.
    QString sofar;
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        sofar += QLatin1Char('/') + part;
        const QByteArray p = QFile::encodeName(sofar);
        struct stat st {};
        if (::stat(p.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                continue;
            if (reason)
                *reason = fileErrorReason(ENOTDIR);
            return false;
        }
        if (::mkdir(p.constData(), 0777) != 0 && errno != EEXIST) {
            if (reason)
                *reason = fileErrorReason(errno);
            return false;
        }
    }
    if (!QFileInfo(clean).isDir()) {
        if (reason)
            *reason = fileErrorReason(ENOTDIR);
        return false;
    }
    return true;
}

} // namespace os
