#pragma once
// How Brenvik finds and opens a database: the list of DATALAR, the engine library from "SunucuTipi.ini"
// ("fbembed": the embedded engine of the program folder's "FbEmbed259" when it holds one, else the system's;
// anything else the client library of the program folder, else the system's) and the parameters of a
// database of DATALAR. The tool always works on this computer's files.

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>

namespace transfer {

// The folder of the embedded engine beside the tool.
inline constexpr const char *kEmbeddedFolder = "FbEmbed259";

// The bare names of the files under folder matching mask ("*.fdb", any letter case), the folder's own first,
// then those of its sub-folders at any depth (folders starting with "." skipped).
QStringList DosyalariBul(const QString &folder, const QString &mask);

// The database list of the tool: DosyalariBul(DATALAR, "*.fdb").
QStringList veriTabanlari(const QString &programDir);

struct BaglantiPlani {
    QString hata; // empty when the name is a plain database name of DATALAR, else the reason
    bool ok() const { return hata.isEmpty(); }
    QString yol;  // programDir + "/DATALAR/" + name
    db::ConnectionParams params;
};

// SYSDBA with the shared administrator password, on DATALAR/<fileName>; fileName is trimmed and must be a
// plain database name (database::checkDatabaseFileName).
BaglantiPlani baglantiPlani(const QString &programDir, const QString &serverType, const QString &fileName);

} // namespace transfer
