#pragma once

#include "platform/db/error.h"

#include <QString>
#include <memory>

namespace Firebird {
class IAttachment;
}

namespace db {

namespace detail {
struct Client;
class Dependent;
}

// How to reach a database. The password comes from the caller's settings and is never put into
// a message or a log.
struct ConnectionParams {
    QString engine = QStringLiteral("fbembed"); // "fbembed": the embedded engine; anything else: a server
    QString host;                               // server mode: host name or address ("" = localhost)
    int port = 0;                               // server mode: 0 = the default port 3050
    QString database;                           // local file (embedded) or the path on the server;
                                                // "host:path" is also accepted in server mode
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString libraryDir;        // a folder with its own libfbclient.so.2 (and firebird.conf), else the system's
    int connectTimeoutSeconds = 15; // server mode: give up on a server that does not answer
    // Embedded: the engine's page cache for the database, in pages, set by the process's first attachment to it;
    // 0 sizes it for the machine (embeddedCachePages()). A server keeps its own.
    int cachePages = 0;

    bool embedded() const { return engine.trimmed() == QLatin1String("fbembed"); }
    // The string handed to the engine: the path, or "host[/port]:path".
    QString connectString() const;
    // For messages: the connect string, with no credentials.
    QString describe() const { return connectString(); }
};

// The embedded engine's page cache for a machine with `physicalBytes` of memory: a 64th of it, at least the
// engine's own default of 2,048 pages (16 MB) and at most 32,768 (256 MB), in pages of 8 KB. The engine's
// default was made for a server of another age; a shop's ledger of a few hundred MB otherwise goes back to the
// file for most pages of every statement and list.
int embeddedCachePages(qint64 physicalBytes);
int embeddedCachePages(); // for this machine

// One attachment to one database. Transactions and queries made on it are released when it is
// detached; a later attach or reattach lets them be used again. It must outlive them.
class Connection {
public:
    Connection();
    explicit Connection(const ConnectionParams &params); // attaches
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Creates the database (page size 8192, default character set WIN1254, dialect 3) and stays attached.
    void create(const ConnectionParams &params);
    void attach(const ConnectionParams &params);
    void detach();   // rolls back what is still open; never throws
    void reattach(); // detach, then attach with the last parameters
    bool isConnected() const;
    // Asks the engine whether the attachment is still alive (a lost server connection says no).
    bool ping();

    const ConnectionParams &params() const { return m_params; }

    // Internal to platform/db.
    Firebird::IAttachment *attachment() const { return m_att; }
    const detail::Client &client() const;
    void addDependent(detail::Dependent *d);
    void removeDependent(detail::Dependent *d);

private:
    void open(const ConnectionParams &params, bool createIt);

    ConnectionParams m_params;
    const detail::Client *m_client = nullptr;
    Firebird::IAttachment *m_att = nullptr;
    struct Dependents;
    std::unique_ptr<Dependents> m_deps;
};

namespace detail {
// Something that holds engine handles tied to an attachment (transactions, statements).
class Dependent {
public:
    virtual ~Dependent() = default;
    virtual void releaseHandles() noexcept = 0;
};
} // namespace detail

} // namespace db
