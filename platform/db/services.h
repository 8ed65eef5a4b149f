#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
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

// What one line of the engine's verbose backup or restore output says about the tables.
struct ServiceLine {
    enum class Kind {
        Other,      // anything else (domains, indexes, privileges, record counts...)
        Definition, // a table's definition is written or restored
        Data,       // a table's records are written or restored
        End,        // the engine's last line of a run that went through
    };
    Kind kind = Kind::Other;
    bool restore = false; // a restore's line ("restoring ..."), else a backup's ("writing ...")
    QString table;
};
ServiceLine parseServiceLine(const QString &line);

// The tables of a database whose records a backup writes (its own tables, no views, no temporary tables).
// Throws db::Error.
int dataTableCount(const ConnectionParams &params);

// Table-by-table progress of a backup or restore, read from its lines as they come. The total is the table
// count of the database (or the backup) when known; without it the table definitions the output lists
// before the records are counted. The records come in the reverse order of those definitions; a restore
// names only the tables that hold records, so a table's place in that list is how far it has come. A
// restore following a backup (the check of a new backup) starts over.
class TableProgress {
public:
    explicit TableProgress(int total = 0) : m_total(total), m_given(total > 0) {}
    // The word of the restore's line: "Tablo geri yükleniyor" unless set.
    void setRestoreLabel(const QString &label) { m_restoreLabel = label; }
    // True when the line started the records of a table or ended the run (text() and done() changed).
    bool feed(const QString &line);
    int done() const { return m_done; }
    int total() const { return m_total > 0 ? qMax(m_total, m_done) : 0; } // 0: not known
    QString table() const { return m_table; }
    bool restoring() const { return m_restore; }
    // "Tablo yedekleniyor: TBLCARIHAR (12 / 85)"; empty before the first table.
    QString text() const;

private:
    int m_total = 0;
    bool m_given = false;
    QStringList m_definitions;
    int m_done = 0;
    bool m_restore = false;
    bool m_started = false;
    QString m_table;
    QString m_restoreLabel = QStringLiteral("Tablo geri yükleniyor");
};

} // namespace db
