#include "platform/db/services.h"

#include "platform/db/fbclient.h"

#include <QFile>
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

void runService(const ConnectionParams &params, const std::function<void(IXpbBuilder *, ThrowStatusWrapper *,
                                                                         const QString &)> &fillStart,
                const ProgressCallback &progress)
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

        // start() returns at once; the work is done while we read its output line by line.
        const unsigned char items[] = {isc_info_svc_line};
        std::vector<unsigned char> buf(16 * 1024); // the engine takes at most 64 KB - 1
        for (;;) {
            svc->query(&st, 0, nullptr, sizeof items, items, unsigned(buf.size()), buf.data());
            const unsigned char *p = buf.data();
            if (*p != isc_info_svc_line)
                break;
            const unsigned len = unsigned(p[1]) | (unsigned(p[2]) << 8);
            if (len == 0)
                break; // the service has finished
            if (progress)
                progress(QString::fromUtf8(reinterpret_cast<const char *>(p + 3), int(len)));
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
    }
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
    runService(
        params,
        [&](IXpbBuilder *spb, ThrowStatusWrapper *st, const QString &database) {
            spb->insertTag(st, isc_action_svc_restore);
            spb->insertString(st, isc_spb_bkp_file, QFile::encodeName(backupFile).constData());
            spb->insertString(st, isc_spb_dbname, QFile::encodeName(database).constData());
            spb->insertInt(st, isc_spb_options,
                           mode == RestoreMode::Replace ? isc_spb_res_replace : isc_spb_res_create);
            spb->insertInt(st, isc_spb_res_page_size, 8192);
            spb->insertTag(st, isc_spb_verbose);
        },
        progress);
}

} // namespace db
