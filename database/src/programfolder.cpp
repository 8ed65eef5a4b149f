/*
 * Finds and checks the files beside the program and makes a new database by copying the template.
 * The path helpers build on programFile, and the settings readers load the ini file again on each
 * call, so nothing is kept between calls. copyTemplate ties the parts together: it checks the base
 * name, makes the data folder, looks for a file of that name in any letter case, locks the
 * template, copies it under a hidden name and renames the copy. It only checks the name, so typed
 * text has to go through applyNewDatabaseLetterRules first.
 */
#include "database/src/programfolder.h"

#include "platform/os/files.h"
#include "platform/os/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace database {

namespace {

const QString kServerTypeFile = QStringLiteral("SunucuTipi.ini");

// An open file with a flock() of its own (an engine attached to the file holds an exclusive one).
class LockedFile {
public:
    // LOCK_NB makes this return at once instead of waiting. Three outcomes follow: locked, busy
    // (another holder has a conflicting lock), or neither, when the open failed or flock() failed
    // for another reason. After a failed open, errno is still needed: copyTemplate turns it into
    // the reason.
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

// False with errno set. The copy is made for its owner alone (and the group of a shared DATALAR), never for
// every user: it holds the company's ledgers and the users' password hashes.
bool copyFromFd(int fd, const QString &target)
{
    const int out = os::createPrivateFile(target);
    if (out < 0)
        return false;
    const auto fail = [out] {
        // errno is saved before close(), which may overwrite it; EIO stands in when no error
        // number was set, so the caller never reports a failure as "no error".
        const int err = errno ? errno : EIO;
        ::close(out);
        errno = err;
        return false;
    };
    if (::lseek(fd, 0, SEEK_SET) < 0)
        return fail();
    QByteArray buf(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), size_t(buf.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail();
        }
        if (n == 0)
            break;
        // write() may take fewer bytes than asked. With n = 1000 and a first write of 600, done
        // becomes 600 and the next round writes the remaining 400 from that offset.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buf.constData() + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return fail();
            }
            done += w;
        }
    }
    // The data must be on the disk before copyTemplate renames the file; otherwise a power cut
    // could leave the final name on incomplete contents.
    if (::fsync(out) != 0)
        return fail();
    // A late write error can show up only at close(), so its result counts. fail() is not used
    // here, as it would close the descriptor a second time.
    return ::close(out) == 0;
}

} // namespace

// Trailing slashes are cut so that the joined path has one: "/opt/app//" and "DATALAR" give
// "/opt/app/DATALAR". A lone "/" is kept.
QString programFile(const QString &programDir, const QString &name)
{
    QString d = programDir;
    while (d.endsWith(QLatin1Char('/')) && d.size() > 1)
        d.chop(1);
    return d + QLatin1Char('/') + name;
}

QString dataFolder(const QString &programDir)
{
    return programFile(programDir, QStringLiteral("DATALAR"));
}

QString templatePath(const QString &programDir)
{
    return programFile(QDir::cleanPath(programDir), QStringLiteral("TV_CR_Sablon.FDB"));
}

// Tells a missing file from a missing key, which readServerType answers alike with an empty
// string.
bool serverTypeFileExists(const QString &programDir)
{
    return QFileInfo::exists(programFile(programDir, kServerTypeFile));
}

QString readServerType(const QString &programDir)
{
    os::IniFile ini;
    if (!ini.load(programFile(programDir, kServerTypeFile)))
        return {};
    return ini.value(QStringLiteral("Sunucu"), QStringLiteral("Tipi")).trimmed();
}

// Unlike the server type, the value is not trimmed here, since a blank may belong to a password.
QString databasePassword(const QString &programDir)
{
    os::IniFile ini;
    QString pw;
    if (ini.load(programFile(programDir, kServerTypeFile)))
        pw = ini.value(QStringLiteral("Sunucu"), QStringLiteral("SysdbaSifre"));
    return pw.isEmpty() ? QString::fromLatin1(kDefaultDatabasePassword) : pw;
}

bool isEmbeddedServerType(const QString &serverType)
{
    return serverType.trimmed() == QLatin1String("fbembed");
}

QString clientLibraryFileName()
{
    return QStringLiteral("libfbclient.so.2");
}

QString libraryFolder(const QString &programDir, const QString &serverType, const QString &embeddedFolder)
{
    const QString dir = isEmbeddedServerType(serverType) ? programFile(programDir, embeddedFolder)
                                                         : QDir::cleanPath(programDir);
    return QFileInfo::exists(programFile(dir, clientLibraryFileName())) ? dir : QString();
}

// The first broken rule decides the message, so "a/b.fdb" is refused for the folder and not for a
// bad character. Letters of other alphabets pass here, unlike in checkNewDatabaseBaseName, so
// existing files with Turkish names stay usable.
QString checkDatabaseFileName(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Veri tabanı adı boş.");
    if (name != name.trimmed())
        return QStringLiteral("Veri tabanı adı boşlukla başlayamaz ve bitemez.");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return QStringLiteral("Veri tabanı adı klasör içeremez.");
    if (name.contains(QLatin1String("..")) || name.startsWith(QLatin1Char('.')))
        return QStringLiteral("Veri tabanı adı \"..\" içeremez ve nokta ile başlayamaz.");
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return QStringLiteral("Veri tabanı adında yalnızca harf, rakam, \"_\", \"-\" ve \".\" bulunabilir.");
    }
    if (!name.endsWith(QLatin1String(".fdb"), Qt::CaseInsensitive) || name.size() <= 4)
        return QStringLiteral("Veri tabanı adı \".FDB\" uzantısıyla bitmelidir.");
    return {};
}

// Typing " şirket 1" gives "SIRKET1". The result can still be empty or hold refused characters, so
// checkNewDatabaseBaseName has to follow.
QString applyNewDatabaseLetterRules(const QString &typed)
{
    QString out;
    out.reserve(typed.size());
    for (const QChar c : typed) {
        if (c.isSpace())
            continue;
        switch (c.unicode()) {
        case 0x0131: // ı
        case u'i':
        case 0x0130: // İ
            out += QLatin1Char('I');
            break;
        case 0x00FC: // ü
        case 0x00DC: // Ü
            out += QLatin1Char('U');
            break;
        case 0x00F6: // ö
        case 0x00D6: // Ö
            out += QLatin1Char('O');
            break;
        case 0x015F: // ş
        case 0x015E: // Ş
            out += QLatin1Char('S');
            break;
        case 0x011F: // ğ
        case 0x011E: // Ğ
            out += QLatin1Char('G');
            break;
        case 0x00E7: // ç
        case 0x00C7: // Ç
            out += QLatin1Char('C');
            break;
        default:
            // Other characters are kept, not dropped: "é" becomes "É" and "/" stays, for the name
            // check to refuse.
            out += c.toUpper();
        }
    }
    // Cut at the end, so dropped blanks do not use up the length.
    return out.left(kMaxNewDatabaseName);
}

QString checkNewDatabaseBaseName(const QString &baseName)
{
    if (baseName.isEmpty())
        return QStringLiteral("Veri tabanı adı boş.");
    if (baseName.size() > kMaxNewDatabaseName)
        return QStringLiteral("Veri tabanı adı en fazla 16 karakter olabilir.");
    for (const QChar c : baseName) {
        const char16_t u = c.unicode();
        // Compared by code, because isLetterOrNumber() would also let "Ş" through. With ".FDB"
        // added, a name that passes here also passes checkDatabaseFileName.
        const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
        if (!ok)
            return QStringLiteral("Veri tabanı adında yalnızca büyük harf, rakam, \"_\" ve \"-\" bulunabilir.");
    }
    return {};
}

// The exact spelling wins when several files differ only in letter case; otherwise the first match
// in the folder listing is taken.
QString existingDatabaseFile(const QString &programDir, const QString &fileName)
{
    const QString folder = dataFolder(programDir);
    const QString exact = programFile(folder, fileName);
    if (QFileInfo::exists(exact))
        return exact;
    for (const QString &entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return programFile(folder, entry);
    }
    return {};
}

// The probing lock is dropped on return, so the answer holds only for that moment. A file that
// cannot be opened counts as not in use, and another shared lock, such as a running copy's, does
// not make it busy.
bool databaseFileInUse(const QString &path)
{
    LockedFile f(path, LOCK_SH);
    return f.opened() && f.busy();
}

TemplateCopyResult copyTemplate(const QString &programDir, const QString &baseName, ExistingDatabase existing)
{
    TemplateCopyResult r;
    if (!checkNewDatabaseBaseName(baseName).isEmpty()) {
        r.status = TemplateCopy::BadName;
        return r;
    }
    const QString folder = dataFolder(programDir);
    r.path = programFile(folder, baseName + QStringLiteral(".FDB"));
    if (!os::makeFolder(folder, &r.reason)) {
        r.status = TemplateCopy::FolderFailed;
        return r;
    }
    const QString found = existingDatabaseFile(programDir, QFileInfo(r.path).fileName());
    if (!found.isEmpty()) {
        // From here on the path has the spelling found on disk: asked for "FIRMA" with "firma.fdb"
        // present, Replace swaps "firma.fdb" and does not add a second file beside it.
        r.path = found;
        if (existing == ExistingDatabase::Keep) {
            r.status = TemplateCopy::AlreadyExists;
            return r;
        }
        // Swapping the file under an attached engine would corrupt what it writes next.
        if (databaseFileInUse(found)) {
            r.status = TemplateCopy::TargetInUse;
            return r;
        }
    }

    const QString source = templatePath(programDir);
    if (!QFileInfo(source).isFile()) {
        r.status = TemplateCopy::TemplateMissing;
        return r;
    }
    // Held until the function returns, so the lock covers the whole copy. Being shared, it lets
    // several copies read the template at once.
    LockedFile tpl(source, LOCK_SH);
    if (!tpl.opened()) {
        r.reason = os::fileErrorReason(errno);
        r.status = TemplateCopy::TemplateMissing;
        return r;
    }
    if (!tpl.locked()) {
        r.status = tpl.busy() ? TemplateCopy::TemplateInUse : TemplateCopy::CopyFailed;
        return r;
    }

    // Written under a temporary name and renamed, so that a half-written file is never listed as a database.
    const QString partial = programFile(folder, QStringLiteral(".") + baseName + QStringLiteral(".FDB.part"));
    QFile::remove(partial);
    // Cleared so that a failure that sets no errno is reported as EIO and not with a stale number.
    errno = 0;
    if (!copyFromFd(tpl.fd(), partial)) {
        // Taken before the partial file is removed, since that call may change errno.
        r.reason = os::fileErrorReason(errno ? errno : EIO);
        QFile::remove(partial);
        r.status = TemplateCopy::CopyFailed;
        return r;
    }
    if (found.isEmpty()) {
        // QFile::rename() does not overwrite, so a database that appeared during the copy survives
        // and is reported as AlreadyExists. The plain rename() below replaces its target in one
        // step, which works because both names are in the same folder.
        if (QFileInfo::exists(r.path) || !QFile::rename(partial, r.path)) {
            QFile::remove(partial);
            r.status = QFileInfo::exists(r.path) ? TemplateCopy::AlreadyExists : TemplateCopy::CopyFailed;
            return r;
        }
    } else if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(r.path).constData()) != 0) {
        r.reason = os::fileErrorReason(errno);
        QFile::remove(partial);
        r.status = TemplateCopy::CopyFailed;
        return r;
    }
    r.status = TemplateCopy::Copied;
    return r;
}

} // namespace database
