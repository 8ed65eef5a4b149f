#include "platform/db/services.h"

#include "platform/db/fbclient.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QFile>
#include <QFileInfo>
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

} // namespace db
