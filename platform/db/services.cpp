#include "platform/db/services.h"

#include "platform/db/fbclient.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

using namespace Firebird;

namespace db {

namespace {

struct ServiceTarget {
    QString manager;  // "service_mgr" or "host[/port]:service_mgr"
    QString database; // the path as the engine sees it
};

ServiceTarget targetOf(const ConnectionParams &params)
{
    if (params.embedded())
        return {QStringLiteral("service_mgr"), params.database};
    const QString full = params.connectString(); // host[/port]:path
    const qsizetype colon = full.indexOf(QLatin1Char(':'));
    return {full.left(colon) + QStringLiteral(":service_mgr"), full.mid(colon + 1)};
}

// The engine asks for the backup's bytes through the service's standard input (restore from "stdin");
// one answer carries at most this many, its length in two bytes.
constexpr qint64 kStdinChunk = 32 * 1024;

void runService(const ConnectionParams &params, const std::function<void(IXpbBuilder *, ThrowStatusWrapper *,
                                                                         const QString &)> &fillStart,
                const ProgressCallback &progress, QFile *input = nullptr)
{
    const detail::Client &c = detail::loadClient(params.libraryDir);
    const ServiceTarget target = targetOf(params);
    detail::Status st(c.master);
    IXpbBuilder *spb = nullptr;
    IService *svc = nullptr;
    try {
        spb = c.util->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        spb->insertString(&st, isc_spb_user_name, params.user.toUtf8().constData());
        if (!params.password.isEmpty())
            spb->insertString(&st, isc_spb_password, params.password.toUtf8().constData());
        if (params.embedded()) {
            // (no provider list here: the in-process service manager is what "service_mgr" reaches)
        } else {
            const QByteArray cfg = "Providers=Remote\nConnectionTimeout="
                                   + QByteArray::number(qMax(1, params.connectTimeoutSeconds));
            spb->insertString(&st, isc_spb_config, cfg.constData());
        }
        const QByteArray mgr = target.manager.toUtf8();
        svc = c.provider->attachServiceManager(&st, mgr.constData(), spb->getBufferLength(&st),
                                               spb->getBuffer(&st));
        spb->dispose();
        spb = nullptr;

        spb = c.util->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
        fillStart(spb, st.get(), target.database);
        svc->start(&st, spb->getBufferLength(&st), spb->getBuffer(&st));
        spb->dispose();
        spb = nullptr;

        // start() returns at once; the work is done while we read its output line by line (and, for a
        // restore, hand it the backup's bytes whenever it asks). The engine's own failures come back as
        // the exception of query().
        const unsigned char lineOnly[] = {isc_info_svc_line};
        const unsigned char withStdin[] = {isc_info_svc_stdin, isc_info_svc_line};
        const unsigned char *items = input ? withStdin : lineOnly;
        const unsigned itemCount = input ? sizeof withStdin : sizeof lineOnly;
        std::vector<unsigned char> buf(16 * 1024); // the engine takes at most 64 KB - 1
        std::vector<unsigned char> send(3 + kStdinChunk);
        unsigned sendLength = 0;
        for (;;) {
            svc->query(&st, sendLength, sendLength ? send.data() : nullptr, itemCount, items, unsigned(buf.size()),
                       buf.data());
            sendLength = 0;
            bool emptyLine = false;
            unsigned wanted = 0;
            const unsigned char *p = buf.data();
            const unsigned char *end = buf.data() + buf.size();
            while (p < end && *p != isc_info_end) {
                const unsigned char tag = *p++;
                if (tag == isc_info_svc_line && p + 2 <= end) {
                    const unsigned len = unsigned(p[0]) | (unsigned(p[1]) << 8);
                    p += 2;
                    if (len == 0)
                        emptyLine = true;
                    else if (progress)
                        progress(QString::fromUtf8(reinterpret_cast<const char *>(p),
                                                   int(qMin<qsizetype>(len, end - p))));
                    p += len;
                } else if (tag == isc_info_svc_stdin && p + 4 <= end) {
                    wanted = unsigned(p[0]) | (unsigned(p[1]) << 8) | (unsigned(p[2]) << 16)
                             | (unsigned(p[3]) << 24);
                    p += 4;
                } else {
                    break; // isc_info_data_not_ready, isc_info_truncated: ask again
                }
            }
            if (wanted > 0 && input) {
                // At the end of the file an empty answer: the engine fails on a backup that ends too soon.
                const qint64 n = input->read(reinterpret_cast<char *>(send.data()) + 3,
                                             qMin<qint64>(wanted, kStdinChunk));
                if (n < 0)
                    throw Error(ErrorKind::Other, QStringLiteral("Yedek dosyası okunamadı: %1 (%2)")
                                                      .arg(input->fileName(), input->errorString()));
                send[0] = isc_info_svc_line;
                send[1] = static_cast<unsigned char>(n & 0xff);
                send[2] = static_cast<unsigned char>((n >> 8) & 0xff);
                sendLength = unsigned(3 + n);
                continue;
            }
            if (emptyLine)
                break; // the service has finished
        }
        svc->detach(&st);
        svc = nullptr;
    } catch (const FbException &e) {
        Error err = detail::toError(c, e.getStatus());
        if (spb)
            spb->dispose();
        if (svc)
            svc->release();
        throw err;
    } catch (...) {
        // Our own failure (the backup file could not be read): detaching ends the service, which would
        // otherwise wait for the rest of its input.
        if (spb)
            spb->dispose();
        if (svc) {
            try {
                svc->detach(&st);
            } catch (const FbException &) {
                svc->release();
            }
        }
        throw;
    }
}

// Where the engine writes is this computer: the embedded engine, or a server reached on this machine.
bool targetIsLocal(const ConnectionParams &params)
{
    if (params.embedded())
        return true;
    const QString host = params.host.trimmed().toLower();
    const bool localHost = host.isEmpty() || host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1");
    return localHost && params.database.startsWith(QLatin1Char('/'));
}

// A restore the engine reported as done is taken only once the result opens as a database.
void checkOpens(const ConnectionParams &params)
{
    Connection c(params);
    Transaction tr(c);
    tr.start(true);
    Query q(tr, QStringLiteral("select count(*) from RDB$RELATIONS"));
    q.openAll();
    tr.commit();
    c.detach();
}

} // namespace

void backupDatabase(const ConnectionParams &params, const QString &backupFile, const ProgressCallback &progress)
{
    runService(
        params,
        [&](IXpbBuilder *spb, ThrowStatusWrapper *st, const QString &database) {
            spb->insertTag(st, isc_action_svc_backup);
            spb->insertString(st, isc_spb_dbname, QFile::encodeName(database).constData());
            spb->insertString(st, isc_spb_bkp_file, QFile::encodeName(backupFile).constData());
            spb->insertTag(st, isc_spb_verbose);
        },
        progress);
}

void restoreDatabase(const ConnectionParams &params, const QString &backupFile, RestoreMode mode,
                     const ProgressCallback &progress)
{
    // The engine reads the backup from us: a file that ends too soon is then its error ("unexpected I/O
    // error while reading from backup file") instead of a question for the next volume on a terminal
    // nobody sees, after which it reports success over a partial database.
    QFile input(backupFile);
    if (!input.open(QIODevice::ReadOnly))
        throw Error(ErrorKind::Other,
                    QStringLiteral("Yedek dosyası açılamadı: %1 (%2)").arg(backupFile, input.errorString()));
    const bool local = targetIsLocal(params);
    const bool existed = local && QFileInfo::exists(params.database);
    try {
        runService(
            params,
            [&](IXpbBuilder *spb, ThrowStatusWrapper *st, const QString &database) {
                spb->insertTag(st, isc_action_svc_restore);
                spb->insertString(st, isc_spb_bkp_file, "stdin");
                spb->insertString(st, isc_spb_dbname, QFile::encodeName(database).constData());
                spb->insertInt(st, isc_spb_options,
                               mode == RestoreMode::Replace ? isc_spb_res_replace : isc_spb_res_create);
                spb->insertInt(st, isc_spb_res_page_size, 8192);
                spb->insertTag(st, isc_spb_verbose);
            },
            progress, &input);
        checkOpens(params);
    } catch (...) {
        // What a failed restore made is not a database; a file that was there before is not ours to take.
        if (mode == RestoreMode::Create && local && !existed)
            QFile::remove(params.database);
        throw;
    }
}

ServiceLine parseServiceLine(const QString &line)
{
    // "gbak:    writing data for table TBLCARIHAR", "gbak:restoring table TBLCARIHAR"; a name with blanks or
    // lower case letters comes in double quotes.
    static const QRegularExpression table(
        QStringLiteral(R"(^\s*(?:gbak\s*:\s*)?(writing|restoring)\s+(data\s+for\s+)?table\s+(.+?)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression end(
        QStringLiteral(R"(^\s*(?:gbak\s*:\s*)?(finishing, closing, and going home|closing file, committing, and finishing))"),
        QRegularExpression::CaseInsensitiveOption);
    ServiceLine out;
    if (const QRegularExpressionMatch m = end.match(line); m.hasMatch()) {
        out.kind = ServiceLine::Kind::End;
        out.restore = m.captured(1).startsWith(QLatin1String("finishing"), Qt::CaseInsensitive);
        return out;
    }
    const QRegularExpressionMatch m = table.match(line);
    if (!m.hasMatch())
        return out;
    QString name = m.captured(3);
    if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"')
        name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (name.isEmpty())
        return out;
    out.kind = m.captured(2).isEmpty() ? ServiceLine::Kind::Definition : ServiceLine::Kind::Data;
    out.restore = m.captured(1).compare(QLatin1String("restoring"), Qt::CaseInsensitive) == 0;
    out.table = name;
    return out;
}

int dataTableCount(const ConnectionParams &params)
{
    Connection c(params);
    Transaction tr(c);
    tr.start(true);
    // Persistent tables of the database's own (type 0); views, external and temporary tables hold no records
    // of a backup.
    Query q(tr, QStringLiteral("select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                               "and RDB$VIEW_BLR is null and coalesce(RDB$RELATION_TYPE, 0) = 0"));
    const RowSet rs = q.openAll();
    tr.commit();
    c.detach();
    return rs.value(0, 0).toInt();
}

bool TableProgress::feed(const QString &line)
{
    const ServiceLine l = parseServiceLine(line);
    if (l.kind == ServiceLine::Kind::Other)
        return false;
    if (l.kind == ServiceLine::Kind::End) {
        if (!m_started || l.restore != m_restore || m_done >= total())
            return false;
        m_done = total(); // the last tables held no records
        return true;
    }
    if (m_started && l.restore != m_restore) {
        // The next run (the check restore of a new backup): its own count from the start.
        m_done = 0;
        m_definitions.clear();
        m_started = false;
        if (!m_given)
            m_total = 0;
    }
    m_restore = l.restore;
    if (l.kind == ServiceLine::Kind::Definition) {
        if (!m_started) {
            m_definitions << l.table;
            if (!m_given)
                m_total = int(m_definitions.size());
        }
        return false;
    }
    m_started = true;
    m_table = l.table;
    const qsizetype at = m_definitions.lastIndexOf(l.table);
    const int place = at < 0 ? 0 : int(m_definitions.size() - at);
    m_done = place > m_done ? place : m_done + 1;
    return true;
}

QString TableProgress::text() const
{
    if (m_done == 0)
        return {};
    const QString label = m_restore ? m_restoreLabel : QStringLiteral("Tablo yedekleniyor");
    if (total() == 0)
        return QStringLiteral("%1: %2 (%3)").arg(label, m_table).arg(m_done);
    return QStringLiteral("%1: %2 (%3 / %4)").arg(label, m_table).arg(m_done).arg(total());
}

} // namespace db
