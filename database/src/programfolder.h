#pragma once
// What Velmora and Brenvik share beside the programs: the database folder "DATALAR", the template
// "TV_CR_Sablon.FDB", the server-type file "SunucuTipi.ini" (read by both, written by neither), the rules for
// a database name that a user typed, pasted or a settings file holds, and the new database as a copy of the
// template. A byte copy is a valid database only while nobody is attached to the template, so the copy is
// made under a shared lock on the template, which the engine's exclusive lock refuses while it is open.

#include <QString>
#include <QStringList>

namespace database {

// The installation's database administrator password when the settings do not name one.
inline constexpr const char *kDefaultDatabasePassword = "plumtoast";

// A file beside the program: programDir (with or without a trailing "/") + "/" + name.
QString programFile(const QString &programDir, const QString &name);
QString dataFolder(const QString &programDir);   // programDir + "/DATALAR"
QString templatePath(const QString &programDir); // programDir + "/TV_CR_Sablon.FDB"

// SunucuTipi.ini [Sunucu] Tipi as written (trimmed); empty when the file or the key is missing.
QString readServerType(const QString &programDir);
bool serverTypeFileExists(const QString &programDir);
// The password of the database administrator account (SYSDBA): SunucuTipi.ini [Sunucu] SysdbaSifre;
// kDefaultDatabasePassword when the key is missing or empty. Never put it into a message or a log.
QString databasePassword(const QString &programDir);

// "fbembed" (trimmed, exact case) selects the embedded engine.
bool isEmbeddedServerType(const QString &serverType);
// The library file looked for in a private folder.
QString clientLibraryFileName();
// The folder whose client library the engine choice loads: for "fbembed" the program folder's
// embeddedFolder, else the program folder itself; empty (the system's library) when it lacks the library.
QString libraryFolder(const QString &programDir, const QString &serverType, const QString &embeddedFolder);

// A database name becomes part of a path, so it is checked whenever it is used: a plain file name (no "/",
// "\", ":", no "..", no control characters, not starting with "."), of letters, digits, "_", "-" and ".",
// ending in ".fdb" in any letter case. Returns an empty string when the name is good, else the Turkish reason.
QString checkDatabaseFileName(const QString &name);

// The letter rules of a new database name: blanks dropped, Turkish letters to their plain Latin capitals
// ("ı", "i", "İ" -> "I", "ü" -> "U", "ö" -> "O", "ş" -> "S", "ğ" -> "G", "ç" -> "C"), everything upper case,
// at most kMaxNewDatabaseName characters.
inline constexpr int kMaxNewDatabaseName = 16;
QString applyNewDatabaseLetterRules(const QString &typed);
// A new database's name without its extension (which is always ".FDB"): after the letter rules only
// "A"-"Z", "0"-"9", "_" and "-" are left, at most kMaxNewDatabaseName characters. Empty when good, else the
// reason.
QString checkNewDatabaseBaseName(const QString &baseName);

// The file of DATALAR of that name in any letter case (its own spelling, full path); empty when none. A
// database list that ignores letter case would show both spellings.
QString existingDatabaseFile(const QString &programDir, const QString &fileName);

// True when another attachment holds the database file (the engine locks it exclusively while open).
bool databaseFileInUse(const QString &path);

enum class TemplateCopy {
    Copied,
    BadName,         // the name does not follow the new-name rules
    FolderFailed,    // DATALAR could not be created
    TemplateMissing,
    TemplateInUse,   // somebody is attached to the template
    AlreadyExists,   // a database of that name exists and was left as it is
    TargetInUse,     // replacing was asked, but somebody is attached to the existing database
    CopyFailed,      // reading or writing failed (disk full...); nothing is left behind
};

struct TemplateCopyResult {
    TemplateCopy status = TemplateCopy::CopyFailed;
    QString path;   // the new file (also when it already existed)
    QString reason; // why the folder or the copy could not be made (FolderFailed, CopyFailed), in Turkish
};

enum class ExistingDatabase { Keep, Replace };

// Copies the template to DATALAR/<baseName>.FDB. baseName must pass checkNewDatabaseBaseName(). An existing
// database of that name (any letter case) is kept unless Replace is asked; a replaced one is swapped for the
// finished copy in one step, so it is never half-written. The copy is readable and writable by its owner only,
// and by the group of DATALAR when that folder is setgid (os::privateFileMode).
TemplateCopyResult copyTemplate(const QString &programDir, const QString &baseName,
                                ExistingDatabase existing = ExistingDatabase::Keep);

} // namespace database
