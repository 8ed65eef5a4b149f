#pragma once

#include "platform/db/connection.h"

#include <functional>
#include <vector>

namespace Firebird {
class ITransaction;
}

namespace db {

class Query;

// A transaction on a connection: read committed, record version, no wait (a conflicting write
// fails at once instead of waiting). Several may be active on one connection.
class Transaction : public detail::Dependent {
public:
    explicit Transaction(Connection &connection);
    ~Transaction() override; // rolls back when still active
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void start(bool readOnly = false);
    // A transaction that sees one snapshot of the database for its whole life (the others see what is
    // committed when each statement reads); no wait on a locked row either. readOnly: a reader of many
    // statements that must agree with one another while other connections write.
    void startSnapshot(bool readOnly = false);
    void commit();
    void commitRetaining();   // commits and keeps the same transaction (and its open cursors) going
    void rollback();
    void rollbackRetaining(); // drops the work since the last commit (retaining), stays active
    bool isActive() const { return m_tra != nullptr; }
    bool isReadOnly() const { return m_readOnly; }
    bool hasOpenCursors() const { return !m_cursors.empty(); }
    // True once a statement other than a plain SELECT ran (a write, a lock, a procedure) and until that work
    // is committed or rolled back: ending the transaction then would decide for its owner.
    bool hasPendingWork() const { return m_pendingWork; }
    // Called whenever the transaction may have become idle: started, its work ended with retaining, or its
    // last cursor closed. The owner decides there whether to end it.
    void setIdleHook(std::function<void()> hook) { m_idleHook = std::move(hook); }

    Connection &connection() const { return m_conn; }

    // Internal to platform/db.
    Firebird::ITransaction *handle() const { return m_tra; }
    void addCursor(Query *q);
    void removeCursor(Query *q);
    void notePendingWork() { m_pendingWork = true; }
    void releaseHandles() noexcept override;

private:
    void requireActive(const char *what) const;
    void closeCursors() noexcept;
    void mayBeIdle() const noexcept;

    Connection &m_conn;
    Firebird::ITransaction *m_tra = nullptr;
    void startWith(bool readOnly, bool snapshot);
    bool m_readOnly = false;
    bool m_pendingWork = false;
    std::vector<Query *> m_cursors;
    std::function<void()> m_idleHook;
};

// Starts the transaction when it is not active and rolls it back on scope exit unless commit() ran.
class TransactionGuard {
public:
    explicit TransactionGuard(Transaction &tr, bool readOnly = false);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();
    void commitRetaining();
    bool committed() const { return m_done; }

private:
    Transaction &m_tr;
    bool m_done = false;
};

} // namespace db
