#pragma once
// How the program finds its database: the two settings files beside the program ("DataBaseAyar.ini" for the
// role of this computer, the server address and the database name; "SunucuTipi.ini" for the library) and the
// one rule that turns them into the parameters of a connection. The login, the new-database dialog, the change
// of database and the backup all go through planConnection(), so a database is always reached the same way.

#include "database/src/programfolder.h"
#include "platform/db/connection.h"

#include <QString>

namespace core {

// The program folder's files and name rules, shared with Brenvik.
using database::applyNewDatabaseLetterRules;
using database::checkDatabaseFileName;
using database::checkNewDatabaseBaseName;
using database::clientLibraryFileName;
using database::databasePassword;
using database::dataFolder;
using database::kDefaultDatabasePassword;
using database::kMaxNewDatabaseName;
using database::readServerType;
using database::serverTypeFileExists;

// DataBaseAyar.ini: [PcTipi] Tip, [ServerIP] IP, [ServerDataBase] DataBase. Values come trimmed.
struct ConnectionSettings {
    bool fileExists = false;
    QString role;          // "ServerPC", "TerminalPC" or empty (a single computer)
    QString serverAddress;
    QString database;      // file name inside DATALAR
};
ConnectionSettings readConnectionSettings(const QString &programDir);

// What the login writes when one of its boxes is left: the role written is "TerminalPC" for a terminal and
// "ServerPC" otherwise; a terminal also writes the address. False when the file cannot be written.
bool writeConnectionSettings(const QString &programDir, const QString &sessionRole, const QString &serverAddress,
                             const QString &database);

// The roles as the settings name them; compared after trimming, letter case counting.
bool isTerminalRole(const QString &role);
bool isServerRole(const QString &role); // "ServerPC" or empty

// Everything the rule needs.
struct ConnectionInputs {
    QString programDir;    // the program folder, with or without a trailing "/"
    QString role;          // AktifPcTipi
    QString serverType;    // AktifSunucuTipi
    QString serverAddress; // for a terminal
    QString fileName;      // the database file name inside DATALAR
    QString password;      // the administrator password (databasePassword())
};

enum class PlanFailure {
    None,
    NoPath,      // a terminal without a server address, or a role the rule does not know
    BadName,     // the name is not a plain file name inside DATALAR
};

struct ConnectionPlan {
    PlanFailure failure = PlanFailure::None;
    bool ok() const { return failure == PlanFailure::None; }
    bool embedded = false;     // the in-process engine (else the client library over the network)
    QString libraryDir;        // the private library folder used, empty for the system's library
    QString path;              // program folder + "DATALAR/" + file name
    QString target;            // what the engine opens: the path, or "server:path" for a terminal
    db::ConnectionParams params;
};

// The connection rule:
// - library: "fbembed" (trimmed, exact case) selects the embedded engine, from the program folder's
//   "Firebird259" when it holds the library, else the system's; anything else the client library, from the
//   program folder when it holds the library, else the system's;
// - role "ServerPC" or empty: the path program folder + "DATALAR/" + name;
// - role "TerminalPC": "address:" + that same path, only with an address; always over the network, whatever
//   the library (the embedded engine cannot reach another computer);
// - any other role: no path.
// The file name must pass checkDatabaseFileName().
ConnectionPlan planConnection(const ConnectionInputs &in);

// programDir + "/Firebird259"
QString embeddedLibraryFolder(const QString &programDir);

// Who asks for the connection decides the message of a failed open.
enum class ConnectCaller { Login, NewDatabase, ChangeLocal, ChangeServer, Reconnect };
struct CallerMessage {
    QString text;
    QString title;
};
CallerMessage connectFailureMessage(ConnectCaller caller);

// The refusal shown for a bad name.
CallerMessage badDatabaseNameMessage();

// The database files listed by the login, the change of database and the backup: the files of DATALAR
// whose name ends in ".fdb" in any letter case, by bare name, sorted. Only the folder itself: the connection
// opens "DATALAR/" + name, so a file of a sub-folder could not be opened by its bare name.
QStringList listDatabaseFiles(const QString &programDir);

} // namespace core
