#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <functional>

namespace db {

// Each line the backup or restore reports, as it comes.
using ProgressCallback = std::function<void(const QString &line)>;

enum class RestoreMode {
    Create,  // the target file must not exist
    Replace, // overwrite an existing database (nobody may be attached to it)
};

// Backup and restore through the services API, on the engine the parameters name: in-process for
// "fbembed" (works while this program holds its own attachment), the server's service manager
// otherwise. `params.database` is the database, `backupFile` the .fbk (on the server's side in
// server mode). Both return when the engine has finished and throw db::Error on failure.
// The restore reads backupFile here and hands it to the engine through the service's input, so a backup that
// ends too soon or whose records are damaged fails with the engine's reason; it returns only once the restored
// database opens. In Create mode a failed restore removes what it made (on this computer; never a file that
// existed before).
void backupDatabase(const ConnectionParams &params, const QString &backupFile,
                    const ProgressCallback &progress = {});
void restoreDatabase(const ConnectionParams &params, const QString &backupFile, RestoreMode mode,
                     const ProgressCallback &progress = {});

} // namespace db
