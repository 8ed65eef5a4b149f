#pragma once

// Internal to platform/db: the loaded client library and the conversion of engine errors.
#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <firebird/Interface.h>

#include <QString>
#include <locale.h>
#include <utility>

namespace db::detail {

struct Client {
    Firebird::IMaster *master = nullptr;
    Firebird::IUtil *util = nullptr;
    Firebird::IProvider *provider = nullptr;
    QString libraryPath;
};

// Loads libfbclient.so.2 (from `libraryDir` when it holds a copy, else the system's) once per file
// and returns it. FIREBIRD_LOCK is set to a per-user folder first; FIREBIRD to `libraryDir` when that
// folder has its own firebird.conf. A character type that folds 'i' and 'I' the Turkish way is replaced by
// C.UTF-8's first (the engine's settings would not read). Throws Error(LibraryMissing). Every connect and
// service call comes through here.
const Client &loadClient(const QString &libraryDir);

// The per-user lock folder chosen (or kept from the environment).
QString lockFolder();

// C.UTF-8, for the calling thread while it is inside the engine.
locale_t engineLocale();

// An IStatus with its throwing wrapper; disposes the status on destruction. Every call into the engine is made
// while one lives, and the calling thread uses engineLocale() meanwhile: the in-process engine prints numbers
// with the C library (a double cast to text), and must write "5.5" as a server does, not the user's "5,5".
class Status {
public:
    explicit Status(Firebird::IMaster *master)
        : m_previous(::uselocale(engineLocale())), m_status(master->getStatus()), m_wrapper(m_status)
    {
    }
    ~Status()
    {
        m_status->dispose();
        ::uselocale(m_previous);
    }
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;
    Firebird::ThrowStatusWrapper *operator&() { return &m_wrapper; }
    Firebird::ThrowStatusWrapper *get() { return &m_wrapper; }

private:
    locale_t m_previous;
    Firebird::IStatus *m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

Error toError(const Client &client, Firebird::IStatus *status);

// Runs f, turning an engine exception into db::Error.
template<typename F>
decltype(auto) guarded(const Client &client, F &&f)
{
    try {
        return std::forward<F>(f)();
    } catch (const Firebird::FbException &e) {
        throw toError(client, e.getStatus());
    }
}

// An engine error on a connection that has died (killed attachment, lost server) is reported as
// ConnectionFailed, whatever the engine's first complaint was.
Error lostOrError(Connection &conn, Error err);

template<typename F>
decltype(auto) guardedOn(Connection &conn, F &&f)
{
    try {
        return std::forward<F>(f)();
    } catch (const Firebird::FbException &e) {
        throw lostOrError(conn, toError(conn.client(), e.getStatus()));
    }
}

} // namespace db::detail
