#include "transfer/geriyukle.h"

#include "platform/os/files.h"
#include "platform/os/system.h"

#include <QFile>
#include <QFileInfo>

namespace transfer {

QString VelmoraProgrami = QString::fromLatin1(kVelmoraProgrami);

bool velmoraCalisiyor()
{
    return os::isProcessRunning(VelmoraProgrami);
}

void yedegiGeriYukle(const db::ConnectionParams &params, const QString &backupFile,
                     const db::ProgressCallback &progress)
{
    const bool existed = QFileInfo::exists(params.database);
    try {
        db::restoreDatabase(params, backupFile, db::RestoreMode::Create, progress);
        // Company data for its owner (and the group of a shared DATALAR) only. A file the server made is the
        // server's: it keeps the mode the server gave it.
        os::setPrivateFileMode(params.database);
    } catch (const db::Error &) {
        // A broken restore must not stay in DATALAR, where the lists would offer it as a database; a file that
        // was there before (the engine refused it) is not ours to take.
        if (!existed)
            QFile::remove(params.database);
        throw;
    }
}

} // namespace transfer
