#include "core/backup.h"

#include "platform/os/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

QString backupDateText(QDate day)
{
    return QStringLiteral("%1.%2.%3").arg(day.year()).arg(day.month()).arg(day.day());
}

QString backupBaseName(const QString &databaseName)
{
    const QString name = databaseName.trimmed();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

BackupFiles backupFiles(const QString &volumePath, const QString &databaseName, QDate day)
{
    BackupFiles f;
    f.backupFolder = QDir::cleanPath(volumePath) + QStringLiteral("/TV_Yedek");
    f.zipFolder = f.backupFolder + QStringLiteral("/zipliYedek");
    const QString date = backupDateText(day);
    f.backupFile = f.backupFolder + QLatin1Char('/') + backupBaseName(databaseName) + QLatin1Char('_') + date
                   + QStringLiteral(".fbk");
    f.zipFile = f.zipFolder + QLatin1Char('/') + date + QStringLiteral(".zip");
    return f;
}

QList<FolderFailure> makeBackupFolders(const BackupFiles &files)
{
    QList<FolderFailure> failed;
    for (const QString &dir : {files.backupFolder, files.zipFolder}) {
        QString reason;
        if (!os::makeFolder(dir, &reason))
            failed.append({dir, reason});
    }
    return failed;
}

namespace {

// Backups hold the company's data and its users' password hashes: readable by their owner only, or, when a
// server writes the file, also by the server's group.
void createPrivate(const QString &path, bool serverWrites)
{
    const mode_t mode = serverWrites ? 0660 : 0600;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        throw db::Error(db::ErrorKind::Other, QStringLiteral("Yedek dosyası oluşturulamadı: %1 (%2)")
                                                  .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    ::fchmod(fd, mode); // whatever the umask took away or left
    ::close(fd);
}

} // namespace

void backupDatabaseFile(const db::ConnectionParams &params, const QString &backupFile,
                        const db::ProgressCallback &progress)
{
    const QString partial = backupFile + QStringLiteral(".part");
    const QString check = partial + QStringLiteral(".fdb");
    QFile::remove(partial);
    QFile::remove(check);
    try {
        createPrivate(partial, !params.embedded());
        db::backupDatabase(params, partial, progress);
        // The new backup replaces the old one only once it restores: a test restore into a scratch database
        // beside it, which must then open.
        if (progress)
            progress(QStringLiteral("Yedek dosyası denetleniyor (deneme geri yüklemesi)..."));
        db::ConnectionParams scratch = params;
        scratch.database = check;
        db::restoreDatabase(scratch, partial, db::RestoreMode::Create, progress);
        QFile::remove(check);
    } catch (...) {
        QFile::remove(partial);
        QFile::remove(check);
        throw;
    }
    // rename(2) puts the new file in place of the old one in one step: there is always one whole backup.
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(backupFile).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(partial);
        throw db::Error(db::ErrorKind::Other, QStringLiteral("Yedek dosyası yazılamadı: %1 (%2)").arg(backupFile, why));
    }
}

bool zipFolder(const QString &folder, const QString &zipFile, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QDir root(folder);
    if (!root.exists())
        return fail(QStringLiteral("Klasör bulunamadı: %1").arg(folder));

    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QString target = QFileInfo(zipFile).absoluteFilePath();
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).absoluteFilePath() != target)
            files << path;
    }
    files.sort();
    if (files.isEmpty())
        return fail(QStringLiteral("Klasörde dosya yok: %1").arg(folder));

    int err = 0;
    // ZIP_TRUNCATE: libzip writes into a temporary file and replaces the old archive only on a good close.
    zip_t *za = zip_open(QFile::encodeName(zipFile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return fail(why);
    }
    for (const QString &path : files) {
        const QByteArray entry = root.relativeFilePath(path).toUtf8();
        zip_source_t *src = zip_source_file(za, QFile::encodeName(path).constData(), 0, -1);
        if (!src) {
            const QString why = QString::fromLocal8Bit(zip_strerror(za));
            zip_discard(za);
            return fail(why);
        }
        const zip_int64_t idx = zip_file_add(za, entry.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            const QString why = QString::fromLocal8Bit(zip_strerror(za));
            zip_discard(za);
            return fail(why);
        }
        if (zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 0) < 0) {
            const QString why = QString::fromLocal8Bit(zip_strerror(za));
            zip_discard(za);
            return fail(why);
        }
    }
    // libzip writes a temporary file and renames it: the mask makes it the owner's only from the start.
    const mode_t oldMask = ::umask(077);
    const int closed = zip_close(za);
    ::umask(oldMask);
    if (closed < 0) {
        const QString why = QString::fromLocal8Bit(zip_strerror(za));
        zip_discard(za);
        return fail(why);
    }
    // An archive that replaced an older one may have taken over the older one's mode.
    if (::chmod(QFile::encodeName(zipFile).constData(), 0600) != 0)
        return fail(QStringLiteral("%1: %2").arg(zipFile, QString::fromLocal8Bit(std::strerror(errno))));
    return true;
}

} // namespace core
