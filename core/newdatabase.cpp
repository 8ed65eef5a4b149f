/*
 * Builds a new database in two separate steps: a byte copy of the template file made under a lock,
 * then index creation over a connection that the caller has opened. copyTemplate() works on files
 * alone and turns each way of failing into a status. createMissingLinkIndexes() serves databases
 * that already exist and compares the wanted indexes with those in the system table.
 * createIndexes() gives up at its first failure, while the link indexes are tried one by one.
 */
#include "core/newdatabase.h"

#include "core/connectionrule.h"
#include "database/src/schema.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace core {

namespace {

// An open file with a flock() of its own (an engine attached to the file holds an exclusive one).
class LockedFile {
public:
    // LOCK_NB makes flock() answer at once instead of waiting for the holder. Only EWOULDBLOCK
    // counts as busy; another lock failure leaves both flags false, which copyTemplate() reports
    // as CopyFailed.
    LockedFile(const QString &path, int lockType)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        if (::flock(m_fd, lockType | LOCK_NB) == 0)
            m_locked = true;
        else
            m_busy = (errno == EWOULDBLOCK);
    }
    ~LockedFile()
    {
        if (m_fd >= 0)
            ::close(m_fd); // drops our lock only
    }
    bool opened() const { return m_fd >= 0; }
    bool locked() const { return m_locked; }
    bool busy() const { return m_busy; }
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
    bool m_locked = false;
    bool m_busy = false;
};

bool copyFromFd(int fd, const QString &target)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (::lseek(fd, 0, SEEK_SET) < 0)
        return false;
    QByteArray buf(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), size_t(buf.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buf.constData(), n) != n)
            return false;
    }
    // flush() hands Qt's buffer to the system and fsync() then waits for the disk, so
    // copyTemplate() gives the final name only to a fully written file.
    return out.flush() && ::fsync(out.handle()) == 0;
}

} // namespace

QString templatePath(const QString &programDir)
{
    return QDir::cleanPath(programDir) + QStringLiteral("/TV_CR_Sablon.FDB");
}

bool databaseFileInUse(const QString &path)
{
    // A file that is missing or cannot be opened counts as not in use. The test lock goes when f
    // leaves scope, so the answer holds for that moment only.
    LockedFile f(path, LOCK_SH);
    return f.opened() && f.busy();
}

TemplateCopyResult copyTemplate(const QString &programDir, const QString &baseName)
{
    TemplateCopyResult r;
    if (!checkNewDatabaseBaseName(baseName).isEmpty()) {
        r.status = TemplateCopy::BadName;
        return r;
    }
    const QString folder = dataFolder(programDir);
    r.path = folder + QLatin1Char('/') + baseName + QStringLiteral(".FDB");
    if (!QDir().mkpath(folder)) {
        r.status = TemplateCopy::FolderFailed;
        return r;
    }
    // Any spelling of the name counts: a database list that ignores letter case would show both.
    for (const QString &existing : listDatabaseFiles(programDir)) {
        if (existing.compare(QFileInfo(r.path).fileName(), Qt::CaseInsensitive) == 0) {
            r.path = folder + QLatin1Char('/') + existing;
            r.status = TemplateCopy::AlreadyExists;
            return r;
        }
    }
    if (QFileInfo::exists(r.path)) {
        r.status = TemplateCopy::AlreadyExists;
        return r;
    }

    const QString source = templatePath(programDir);
    if (!QFileInfo(source).isFile()) {
        r.status = TemplateCopy::TemplateMissing;
        return r;
    }
    // Held until the function returns. The copy reads through this same descriptor, so no byte is
    // read without the lock.
    LockedFile tpl(source, LOCK_SH);
    if (!tpl.opened()) {
        r.status = TemplateCopy::TemplateMissing;
        return r;
    }
    if (!tpl.locked()) {
        r.status = tpl.busy() ? TemplateCopy::TemplateInUse : TemplateCopy::CopyFailed;
        return r;
    }

    // Written under a temporary name and renamed, so that a half-written file is never listed as a database.
    const QString partial = folder + QStringLiteral("/.") + baseName + QStringLiteral(".FDB.part");
    QFile::remove(partial);
    // The order matters: copy, look again for the final name, then rename, which in Qt does not
    // overwrite an existing file.
    if (!copyFromFd(tpl.fd(), partial) || QFileInfo::exists(r.path) || !QFile::rename(partial, r.path)) {
        QFile::remove(partial);
        r.status = QFileInfo::exists(r.path) ? TemplateCopy::AlreadyExists : TemplateCopy::CopyFailed;
        return r;
    }
    r.status = TemplateCopy::Copied;
    return r;
}

bool createIndexes(db::Connection &connection, QString *failed)
{
    db::Transaction tr(connection);
    for (const QString &sql : database::indexStatements()) {
        try {
            tr.start();
            db::Query q(tr, sql);
            q.execute();
            tr.commit();
        } catch (const std::exception &) {
            // The exception may come from start() itself, and then there is nothing to roll back.
            if (tr.isActive())
                tr.rollback();
            if (failed)
                *failed = sql;
            return false;
        }
    }
    return true;
}

int createMissingLinkIndexes(db::Connection &connection)
{
    int created = 0;
    try {
        db::Transaction tr(connection);
        QStringList present;
        tr.start(true);
        {
            // Firebird pads the names in this column with blanks; without trim() they would not
            // match i.name and existing indexes would be tried again.
            db::Query q(tr, QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES"));
            q.open();
            while (q.next())
                present << q.value(0).toString();
        }
        tr.commit();
        for (const database::IndexDef &i : database::linkIndexes()) {
            if (present.contains(i.name))
                continue;
            // Caught for each index, so one that fails does not stop the rest: with three missing
            // and the second refused, the result is 2.
            try {
                tr.start();
                db::Query(tr, database::createIndexStatement(i)).execute();
                tr.commit();
                ++created;
            } catch (const std::exception &) {
                if (tr.isActive())
                    tr.rollback();
            }
        }
    } catch (const std::exception &) {
        // Without the list of indexes nothing is created; the lookups only stay slower.
    }
    return created;
}

} // namespace core
