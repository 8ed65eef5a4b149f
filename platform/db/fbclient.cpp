#include "platform/db/fbclient.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cctype>
#include <clocale>
#include <dlfcn.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace db::detail {

namespace {

std::mutex g_mutex;
// By library path; never unloaded (the engine keeps threads). The registry itself is never destroyed either, so
// that a connection closed by another static object's destructor still finds its client at exit.
QHash<QString, Client *> &g_clients = *new QHash<QString, Client *>;
QString g_lockFolder;

bool ownedPrivateDir(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// The shared /tmp/firebird may belong to another user (the server package makes it firebird:0770);
// then every embedded open fails. Each user gets a lock folder of their own.
void chooseLockFolder()
{
    if (!g_lockFolder.isEmpty())
        return;
    const QByteArray given = qgetenv("FIREBIRD_LOCK");
    if (!given.isEmpty()) {
        g_lockFolder = QString::fromLocal8Bit(given);
        return;
    }
    QByteArray dir;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && ownedPrivateDir(runtime)) {
        dir = runtime + "/velmora-firebird";
        ::mkdir(dir.constData(), 0700);
        if (!ownedPrivateDir(dir))
            dir.clear();
    }
    if (dir.isEmpty()) {
        dir = "/tmp/velmora-fb-" + QByteArray::number(uint(::getuid()));
        ::mkdir(dir.constData(), 0700);
        if (!ownedPrivateDir(dir)) {
            // Someone else made that name (or a link): take a fresh private one.
            QByteArray templ = dir + "-XXXXXX";
            dir = ::mkdtemp(templ.data()) ? templ : QByteArray();
        }
    }
    if (!dir.isEmpty()) {
        ::setenv("FIREBIRD_LOCK", dir.constData(), 1);
        g_lockFolder = QString::fromLocal8Bit(dir);
    }
}

// The engine reads its settings (firebird.conf, plugins.conf, databases.conf, each connect's own settings) with
// the C library's case folding. Under a Turkish character type 'i' and 'I' are no pair, and "$(dir_plugins)" or
// "Providers" are no longer known: nothing opens. So the character type becomes one whose letters fold as in
// English, and only when the user's does not; numbers, dates and messages keep the user's locale. Checked on
// every use, since QApplication sets the whole locale from the environment again when it is made.
void useEngineCharacterType()
{
    // The process's own locale, not the one a thread inside the engine has (engineLocale()).
    const locale_t threads = ::uselocale(LC_GLOBAL_LOCALE);
    const bool english = std::toupper('i') == 'I' && std::tolower('I') == 'i';
    if (!english && !std::setlocale(LC_CTYPE, "C.UTF-8"))
        std::setlocale(LC_CTYPE, "C");
    ::uselocale(threads);
}

} // namespace

locale_t engineLocale()
{
    static const locale_t l = [] {
        locale_t c = ::newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(nullptr));
        return c ? c : ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    }();
    return l;
}

QString lockFolder()
{
    std::lock_guard lock(g_mutex);
    chooseLockFolder();
    return g_lockFolder;
}

const Client &loadClient(const QString &libraryDir)
{
    std::lock_guard lock(g_mutex);
    chooseLockFolder();
    useEngineCharacterType();

    QString path = QStringLiteral("libfbclient.so.2");
    if (!libraryDir.isEmpty()) {
        const QString local = QDir(libraryDir).absoluteFilePath(QStringLiteral("libfbclient.so.2"));
        if (QFileInfo::exists(local)) {
            path = local;
            // A private engine folder brings its own firebird.conf, plugins and intl: the library
            // finds them through FIREBIRD, read when it is loaded.
            if (QFileInfo::exists(QDir(libraryDir).absoluteFilePath(QStringLiteral("firebird.conf"))))
                ::setenv("FIREBIRD", QFile::encodeName(QDir(libraryDir).absolutePath()).constData(), 1);
        }
    }
    if (Client *c = g_clients.value(path))
        return *c;

    void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw Error(ErrorKind::LibraryMissing,
                    QStringLiteral("Cannot load the Firebird client library %1: %2")
                        .arg(path, QString::fromLocal8Bit(::dlerror())));
    using GetMaster = Firebird::IMaster *(*)();
    auto getMaster = reinterpret_cast<GetMaster>(::dlsym(handle, "fb_get_master_interface"));
    if (!getMaster) {
        ::dlclose(handle);
        throw Error(ErrorKind::LibraryMissing,
                    QStringLiteral("%1 is not a Firebird 3 client library (no fb_get_master_interface)").arg(path));
    }
    auto *c = new Client;
    c->master = getMaster();
    c->util = c->master->getUtilInterface();
    c->provider = c->master->getDispatcher();
    c->libraryPath = path;
    g_clients.insert(path, c);
    return *c;
}

Error toError(const Client &client, Firebird::IStatus *status)
{
    char buf[2048];
    buf[0] = 0;
    client.util->formatStatus(buf, sizeof buf, status);
    QVector<qint64> codes;
    QString sqlState;
    int osError = 0;
    const intptr_t *v = status->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t arg = *v++;
        switch (arg) {
        case isc_arg_gds:
            codes.append(qint64(*v++));
            break;
        case isc_arg_cstring:
            v += 2;
            break;
        case isc_arg_sql_state:
            sqlState = QString::fromLatin1(reinterpret_cast<const char *>(*v++));
            break;
        case isc_arg_unix:
            if (osError == 0)
                osError = int(*v);
            ++v;
            break;
        default:
            ++v;
            break;
        }
    }
    QString text = QString::fromUtf8(buf).trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Unknown database error");
    const ErrorKind kind = classifyCodes(codes, osError);
    return Error(kind, text, codes.value(0), codes, sqlState, osError);
}

Error lostOrError(Connection &conn, Error err)
{
    if (err.kind() != ErrorKind::Other || conn.ping())
        return err;
    return Error(ErrorKind::ConnectionFailed, err.text(), err.code(), err.codes(), err.sqlState(), err.osError());
}

} // namespace db::detail
