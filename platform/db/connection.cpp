/*
 * Opens, checks and closes one Firebird attachment. Creating, attaching and reattaching all go
 * through open(), which drops the old attachment, loads the client library, packs the parameters
 * into a parameter block and hands it to the engine's provider. Objects that hold engine handles
 * register themselves as dependents, and detach() has them let go before the attachment itself is
 * closed. The attachment pointer is the only mark of being connected: it is null before the first
 * open, after a failed one and after a detach.
 */
#include "platform/db/connection.h"

#include "platform/db/fbclient.h"

#include <QFile>
#include <QFileInfo>
#include <vector>
#include <unistd.h>
#include <algorithm>

using namespace Firebird;

namespace db {

// Pointers only: a dependent is not owned here and takes itself off with removeDependent().
struct Connection::Dependents {
    std::vector<detail::Dependent *> list;
};

QString ConnectionParams::connectString() const
{
    if (embedded())
        return database;
    // "host:path" already given (a drive-less absolute path starts with '/').
    const qsizetype colon = database.indexOf(QLatin1Char(':'));
    // "srv:/data/a.fdb" passes unchanged, and host and port are then ignored. "/data/a.fdb" with
    // host "srv" and port 3051 becomes "srv/3051:/data/a.fdb".
    if (colon > 0 && !database.startsWith(QLatin1Char('/')))
        return database;
    QString h = host.trimmed().isEmpty() ? QStringLiteral("localhost") : host.trimmed();
    if (port > 0)
        h += QLatin1Char('/') + QString::number(port);
    return h + QLatin1Char(':') + database;
}

Connection::Connection() : m_deps(std::make_unique<Dependents>()) {}

Connection::Connection(const ConnectionParams &params) : Connection()
{
    attach(params);
}

Connection::~Connection()
{
    detach();
}

// Needs an earlier create or attach that got as far as loading the library; the pointer is null
// until then and stays set after a detach.
const detail::Client &Connection::client() const
{
    return *m_client;
}

void Connection::addDependent(detail::Dependent *d)
{
    m_deps->list.push_back(d);
}

void Connection::removeDependent(detail::Dependent *d)
{
    auto &l = m_deps->list;
    l.erase(std::remove(l.begin(), l.end(), d), l.end());
}

bool Connection::isConnected() const
{
    return m_att != nullptr;
}

void Connection::create(const ConnectionParams &params)
{
    open(params, true);
}

void Connection::attach(const ConnectionParams &params)
{
    open(params, false);
}

// Attaches even when the database was first made by create(), so a reattach never tries to create
// the file again.
void Connection::reattach()
{
    const ConnectionParams p = m_params;
    detach();
    open(p, false);
}

void Connection::open(const ConnectionParams &params, bool createIt)
{
    detach();
    // Stored before anything can fail, so reattach() can retry the same database after a failed
    // attempt.
    m_params = params;
    m_client = &detail::loadClient(params.libraryDir);
    const detail::Client &c = *m_client;

    // Only an embedded path can be looked up on this machine; a server's path means nothing here.
    // A file about to be created is not expected to exist.
    if (params.embedded() && !createIt && !QFileInfo::exists(params.database))
        throw Error(ErrorKind::DatabaseMissing,
                    QStringLiteral("Database file not found: %1").arg(params.database));

    detail::Status st(c.master);
    IXpbBuilder *dpb = nullptr;
    try {
        dpb = c.util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, params.user.toUtf8().constData());
        if (!params.password.isEmpty())
            dpb->insertString(&st, isc_dpb_password, params.password.toUtf8().constData());
        // The program speaks Unicode; the engine transliterates to the WIN1254 columns and refuses
        // letters WIN1254 lacks instead of writing '?'.
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        if (params.embedded()) {
            // Only the in-process engine: a local path must never end up at some server.
            const int pages = params.cachePages > 0 ? params.cachePages : embeddedCachePages();
            const QByteArray cfg = "Providers=Engine12\nDefaultDbCachePages=" + QByteArray::number(pages);
            dpb->insertString(&st, isc_dpb_config, cfg.constData());
        } else {
            const QByteArray cfg = "Providers=Remote\nConnectionTimeout="
                                   + QByteArray::number(qMax(1, params.connectTimeoutSeconds));
            dpb->insertString(&st, isc_dpb_config, cfg.constData());
            dpb->insertInt(&st, isc_dpb_connect_timeout, qMax(1, params.connectTimeoutSeconds));
        }
        if (createIt) {
            dpb->insertInt(&st, isc_dpb_page_size, 8192);
            dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1254");
            dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        }
        const QByteArray where = QFile::encodeName(params.connectString());
        const unsigned len = dpb->getBufferLength(&st);
        const unsigned char *buf = dpb->getBuffer(&st);
        // The block is disposed of only after this call, since buf points into it.
        m_att = createIt ? c.provider->createDatabase(&st, where.constData(), len, buf)
                         : c.provider->attachDatabase(&st, where.constData(), len, buf);
        dpb->dispose();
    } catch (const FbException &e) {
        if (dpb)
            dpb->dispose();
        m_att = nullptr;
        throw detail::toError(c, e.getStatus());
    }
}

void Connection::detach()
{
    // Goes over a copy, so the list may change while handles are released. This comes before the
    // attachment is closed because those handles belong to it.
    for (detail::Dependent *d : std::vector<detail::Dependent *>(m_deps->list))
        d->releaseHandles();
    if (!m_att)
        return;
    detail::Status st(m_client->master);
    try {
        m_att->detach(&st); // releases the interface on success
    } catch (const FbException &) {
        // A dead server connection cannot be detached cleanly; drop our side of it.
        m_att->release();
    }
    m_att = nullptr;
}

// A failed ping leaves the attachment pointer as it is: isConnected() still says true until
// detach() or reattach() is called.
bool Connection::ping()
{
    if (!m_att)
        return false;
    detail::Status st(m_client->master);
    try {
        m_att->ping(&st);
        return true;
    } catch (const FbException &) {
        return false;
    }
}

int embeddedCachePages(qint64 physicalBytes)
{
    // 8 GiB gives 8589934592 / 64 / 8192 = 16384 pages. Below 1 GiB the lower bound applies, above
    // 16 GiB the upper one.
    const qint64 pages = physicalBytes / 64 / 8192;
    return int(std::clamp<qint64>(pages, 2048, 32768));
}

int embeddedCachePages()
{
    static const int pages = [] {
        const long n = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
        // sysconf answers -1 when it cannot tell; the size then counts as 0 and the lower bound is
        // used. Widening n first keeps the product from overflowing a 32-bit long.
        return embeddedCachePages(n > 0 && size > 0 ? qint64(n) * size : 0);
    }();
    return pages;
}

} // namespace db
