#pragma once
// The backup on exit: a Firebird backup of one database through the services API into
// "<volume>/TV_Yedek/<name up to its first '.'>_<y.m.d>.fbk", and a deflate zip of the whole DATALAR folder
// into "<volume>/TV_Yedek/zipliYedek/<y.m.d>.zip" (dates without leading zeros). A second backup on the same
// day replaces both files; a failed one leaves the earlier files of that day as they were.

#include "platform/db/services.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace core {

struct BackupFiles {
    QString backupFolder; // <volume>/TV_Yedek
    QString zipFolder;    // <volume>/TV_Yedek/zipliYedek
    QString backupFile;
    QString zipFile;
};

// "2026.1.5": year, month and day without leading zeros.
QString backupDateText(QDate day);
// The database name up to its first "." (the whole name without one).
QString backupBaseName(const QString &databaseName);
BackupFiles backupFiles(const QString &volumePath, const QString &databaseName, QDate day);

// Creates the two folders where missing; the ones that could not be made are returned with the reason.
struct FolderFailure {
    QString folder;
    QString reason;
};
QList<FolderFailure> makeBackupFolders(const BackupFiles &files);

// Backs the database up into backupFile, replacing an older file of that name only once the new one has been
// restored into a scratch database beside it and that database opens. The file is readable and writable by its
// owner only (and the group, when a server writes it). Every line of the service goes to progress. Throws
// db::Error on failure; the older file is then as it was.
void backupDatabaseFile(const db::ConnectionParams &params, const QString &backupFile,
                        const db::ProgressCallback &progress = {});

// Writes a new deflate zip of every file of folder and its sub-folders, entries named by their path relative
// to folder ("SUB/X.FDB"), readable and writable by its owner only. An archive of that name is replaced only
// when the new one is complete. False with *error on failure.
bool zipFolder(const QString &folder, const QString &zipFile, QString *error = nullptr);

} // namespace core
