/*
 * Starts and ends a Firebird transaction, with a non-null m_tra as the sign that one is active. A
 * start must come first; the commit and rollback calls throw without it. The full endings close
 * the registered cursors before the handle goes, while the retaining ones leave both in place and
 * report a possible idle moment through the hook. TransactionGuard ties this to a scope, so
 * leaving it before a commit leads to a rollback.
 */
#include "platform/db/transaction.h"

#include "platform/db/fbclient.h"
#include "platform/db/query.h"

#include <algorithm>

using namespace Firebird;

namespace db {

Transaction::Transaction(Connection &connection) : m_conn(connection)
{
    m_conn.addDependent(this);
}

Transaction::~Transaction()
{
    // Handles go first, while this object is still registered with the connection whose client the
    // rollback needs.
    releaseHandles();
    m_conn.removeDependent(this);
}

void Transaction::requireActive(const char *what) const
{
    if (!m_tra)
        throw Error(ErrorKind::Other, QStringLiteral("%1: the transaction is not active").arg(QLatin1String(what)));
}

void Transaction::start(bool readOnly) { startWith(readOnly, false); }

void Transaction::startSnapshot(bool readOnly) { startWith(readOnly, true); }

// m_tra is assigned only once the engine has returned a transaction, so after a failure the object
// is still inactive and can be started again.
void Transaction::startWith(bool readOnly, bool snapshot)
{
    if (m_tra)
        throw Error(ErrorKind::Other, QStringLiteral("The transaction is already active"));
    if (!m_conn.isConnected())
        throw Error(ErrorKind::ConnectionFailed, QStringLiteral("Not connected to a database"));
    const detail::Client &c = m_conn.client();
    detail::Status st(c.master);
    IXpbBuilder *tpb = nullptr;
    try {
        tpb = c.util->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        if (snapshot) {
            tpb->insertTag(&st, isc_tpb_concurrency);
        } else {
            tpb->insertTag(&st, isc_tpb_read_committed);
            // With record versions a reader gets the last committed version of a row instead of
            // failing on another transaction's uncommitted change.
            tpb->insertTag(&st, isc_tpb_rec_version);
        }
        tpb->insertTag(&st, isc_tpb_nowait);
        tpb->insertTag(&st, readOnly ? isc_tpb_read : isc_tpb_write);
        m_tra = m_conn.attachment()->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
    } catch (const FbException &e) {
        if (tpb)
            tpb->dispose();
        throw detail::lostOrError(m_conn, detail::toError(c, e.getStatus()));
    }
    m_readOnly = readOnly;
    m_pendingWork = false;
    // Comes last because the hook may read the flags set above or end the transaction.
    mayBeIdle();
}

// The hook also runs while cursors are open, as after commitRetaining(), so the owner has to check
// hasOpenCursors() itself.
void Transaction::mayBeIdle() const noexcept
{
    if (!m_idleHook)
        return;
    try {
        m_idleHook();
    } catch (...) {
        // Only a notice: the owner looks again at its next chance.
    }
}

void Transaction::commit()
{
    requireActive("commit");
    closeCursors();
    const detail::Client &c = m_conn.client();
    detail::Status st(c.master);
    // If this throws, m_tra and m_pendingWork keep their values and the caller can still roll
    // back, but the cursors are already closed.
    detail::guardedOn(m_conn, [&] { m_tra->commit(&st); });
    m_tra = nullptr; // commit released the interface
    m_pendingWork = false;
}

void Transaction::commitRetaining()
{
    requireActive("commit retaining");
    const detail::Client &c = m_conn.client();
    detail::Status st(c.master);
    detail::guardedOn(m_conn, [&] { m_tra->commitRetaining(&st); });
    m_pendingWork = false;
    mayBeIdle();
}

void Transaction::rollback()
{
    requireActive("rollback");
    closeCursors();
    const detail::Client &c = m_conn.client();
    detail::Status st(c.master);
    // Cleared before the call, since the transaction is over for us whether the rollback succeeds
    // or fails.
    m_pendingWork = false;
    try {
        m_tra->rollback(&st);
        m_tra = nullptr;
    } catch (const FbException &e) {
        // A rollback that fails (lost connection) still ends the transaction for us.
        m_tra->release();
        m_tra = nullptr;
        throw detail::lostOrError(m_conn, detail::toError(c, e.getStatus()));
    }
}

void Transaction::rollbackRetaining()
{
    requireActive("rollback retaining");
    const detail::Client &c = m_conn.client();
    detail::Status st(c.master);
    detail::guardedOn(m_conn, [&] { m_tra->rollbackRetaining(&st); });
    m_pendingWork = false;
    mayBeIdle();
}

void Transaction::addCursor(Query *q)
{
    if (std::find(m_cursors.begin(), m_cursors.end(), q) == m_cursors.end())
        m_cursors.push_back(q);
}

// A query that is not in the list returns early, so removing the same one twice does not call the
// hook twice.
void Transaction::removeCursor(Query *q)
{
    const auto end = std::remove(m_cursors.begin(), m_cursors.end(), q);
    if (end == m_cursors.end())
        return;
    m_cursors.erase(end, m_cursors.end());
    if (m_cursors.empty() && m_tra)
        mayBeIdle();
}

void Transaction::closeCursors() noexcept
{
    // Loops over a copy, so a removeCursor() call made during close() cannot invalidate the
    // iteration.
    for (Query *q : std::vector<Query *>(m_cursors))
        q->close();
    m_cursors.clear();
}

// A failed rollback is swallowed here and the interface released instead. A second call finds
// m_tra null and leaves the engine alone.
void Transaction::releaseHandles() noexcept
{
    closeCursors();
    m_pendingWork = false;
    if (!m_tra)
        return;
    detail::Status st(m_conn.client().master);
    try {
        m_tra->rollback(&st);
    } catch (const FbException &) {
        m_tra->release();
    }
    m_tra = nullptr;
}

// On a transaction that is already active readOnly has no effect, yet the guard still rolls it
// back at the end of the scope unless a commit ran through the guard.
TransactionGuard::TransactionGuard(Transaction &tr, bool readOnly) : m_tr(tr)
{
    if (!m_tr.isActive())
        m_tr.start(readOnly);
}

TransactionGuard::~TransactionGuard()
{
    if (m_done || !m_tr.isActive())
        return;
    try {
        m_tr.rollback();
    } catch (const Error &) {
        // Nothing more can be done from a destructor; the handle is gone either way.
    }
}

void TransactionGuard::commit()
{
    m_tr.commit();
    // Reached only when the commit went through; after a failed one the destructor still rolls
    // back.
    m_done = true;
}

void TransactionGuard::commitRetaining()
{
    m_tr.commitRetaining();
    // The transaction stays active past the scope, and the destructor no longer rolls back work
    // done after this call.
    m_done = true;
}

} // namespace db
