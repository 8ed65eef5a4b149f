#include "transfer/geriyukle.h"

#include "platform/os/system.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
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
    work.database = target + QStringLiteral(".geriyukleniyor");
    for (int i = 1; QFileInfo::exists(work.database); ++i)
        work.database = target + QStringLiteral(".geriyukleniyor%1").arg(i);
    db::restoreDatabase(work, backupFile, db::RestoreMode::Create, progress);
    // link(2) refuses an existing name, where rename(2) would replace it.
    if (::link(QFile::encodeName(work.database).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(work.database);
        throw db::Error(db::ErrorKind::Other,
                        QStringLiteral("Geri yüklenen veri tabanı %1 adıyla kaydedilemedi (%2).").arg(target, why));
    }
    QFile::remove(work.database);
}

} // namespace transfer
