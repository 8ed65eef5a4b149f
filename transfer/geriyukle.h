#pragma once
// Restoring a backup into a new database of DATALAR, refused while Velmora runs on this computer.

#include "platform/db/services.h"

#include <QString>

namespace transfer {

// Velmora's executable file; any folder, any letter case.
inline constexpr const char *kVelmoraProgrami = "velmora";
// The program file looked for (kVelmoraProgrami; tests that run beside a real Velmora name another).
extern QString VelmoraProgrami;

bool velmoraCalisiyor();

// Restores backupFile into params.database, which must not exist yet, through the restore service, each
// progress line to progress. The database gets its name only once the restore is whole and opens; on
// failure nothing of it is left and the db::Error (the engine's reason) is thrown.
void yedegiGeriYukle(const db::ConnectionParams &params, const QString &backupFile,
                     const db::ProgressCallback &progress);

} // namespace transfer
