#include "transfer/geriyukle.h"

#include "platform/os/files.h"
#include "platform/os/system.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace transfer {

QString VelmoraProgrami = QString::fromLatin1(kVelmoraProgrami);

bool velmoraCalisiyor()
{
    return os::isProcessRunning(VelmoraProgrami);
}

void yedegiGeriYukle(const db::ConnectionParams &params, const QString &backupFile,
                     const db::ProgressCallback &progress)
{
    // Restored under a name the database lists never show, and given its own name only once it is whole and
    // opens: a failed restore leaves nothing in DATALAR, and a file of the target's name that appeared
    // meanwhile is never overwritten.
    const QString target = params.database;
    db::ConnectionParams work = params;
    // A name of its own for each attempt: after a failed restore the engine may still hold the file it was
    // making for a moment, and a retry onto the same name would find it in use.
    static std::atomic<int> deneme{0};
    const QString kok = target + QStringLiteral(".geriyukleniyor%1").arg(++deneme);
    work.database = kok;
    for (int i = 1; QFileInfo::exists(work.database); ++i)
        work.database = kok + QStringLiteral("-%1").arg(i);
    db::restoreDatabase(work, backupFile, db::RestoreMode::Create, progress);
    // Renamed without replacing: rename(2) would put it over a file of that name made meanwhile. (The file may
    // belong to the server's user, so a hard link, which the kernel refuses for another user's file, is only
    // the fallback where the file system lacks the no-replace rename.)
    const QByteArray from = QFile::encodeName(work.database);
    const QByteArray to = QFile::encodeName(target);
    int done = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (done != 0 && errno == EINVAL && ::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        done = 0;
    }
    if (done != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(work.database);
        throw db::Error(db::ErrorKind::Other,
                        QStringLiteral("Geri yüklenen veri tabanı %1 adıyla kaydedilemedi (%2).").arg(target, why));
    }
    // Company data for its owner (and the group of a shared DATALAR) only. A file the server made is the
    // server's: it keeps the mode the server gave it.
    os::setPrivateFileMode(target);
}

} // namespace transfer
