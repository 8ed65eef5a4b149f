#pragma once
// A new database is a byte copy of the empty template "TV_CR_Sablon.FDB" beside the program, put into
// DATALAR, then given the program's indexes. A byte copy is a valid database only while nobody is attached
// to the template, so the copy is made under a shared lock on the template, which the engine's exclusive lock
// refuses while the template is open (and which keeps it from being opened during the copy).

#include "platform/db/connection.h"

#include <QString>

namespace core {

enum class TemplateCopy {
    Copied,
    BadName,         // the name does not follow the new-name rules
    FolderFailed,    // DATALAR could not be created
    TemplateMissing,
    TemplateInUse,   // somebody is attached to the template
    AlreadyExists,   // a database of that name exists; it is never overwritten
    CopyFailed,      // reading or writing failed (disk full...); nothing is left behind
};

struct TemplateCopyResult {
    TemplateCopy status = TemplateCopy::CopyFailed;
    QString path; // the new file (also when it already existed)
};

QString templatePath(const QString &programDir); // programDir + "/TV_CR_Sablon.FDB"

// Copies the template to DATALAR/<baseName>.FDB. baseName must pass checkNewDatabaseBaseName().
TemplateCopyResult copyTemplate(const QString &programDir, const QString &baseName);

// True when another attachment holds the database file (the engine locks it exclusively while open).
bool databaseFileInUse(const QString &path);

// Runs the index statements one after the other, each committed on its own. Returns false at the first one
// that fails (*failed tells which); the indexes made before it stay.
bool createIndexes(db::Connection &connection, QString *failed = nullptr);

// The posting-link indexes a database made before them lacks, created when this computer opens its own
// database. One that cannot be made now (the file busy with another computer's work) is tried again at the
// next opening; nothing is reported. Returns how many it created.
int createMissingLinkIndexes(db::Connection &connection);

} // namespace core
