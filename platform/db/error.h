#pragma once

#include <QString>
#include <QVector>
#include <stdexcept>

namespace db {

// What went wrong, as far as a screen or a retry needs to know.
enum class ErrorKind {
    Other,
    Deadlock,          // update conflict with a concurrent transaction
    UniqueViolation,   // primary or unique key
    Arithmetic,        // overflow, string truncation, letter the character set lacks
    LockConflict,      // record or object locked by another transaction (no wait)
    InUse,             // database file opened by another process or engine instance
    ConnectionFailed,  // server not reachable, not answering, or the connection was lost
    WrongLogin,        // user name or password refused
    DatabaseMissing,   // no such database file
    DatabaseDamaged,   // the file is not a valid Firebird database
    LibraryMissing,    // the Firebird client library could not be loaded
    UnknownParameter,  // a named parameter that the SQL text does not have
    DiskFull,          // the engine could not write: no space left on the device
};

// The one exception of the data layer. what() is the engine's text (never a password);
// code() the first error code of the status vector (0 for our own errors).
class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const QString &text, qint64 code = 0, QVector<qint64> codes = {},
          QString sqlState = {}, int osError = 0);

    ErrorKind kind() const { return m_kind; }
    qint64 code() const { return m_code; }
    const QVector<qint64> &codes() const { return m_codes; }
    bool hasCode(qint64 c) const { return m_codes.contains(c); }
    QString text() const { return QString::fromUtf8(what()); }
    QString sqlState() const { return m_sqlState; }
    // The operating system's error number the engine reported with an I/O error (errno), 0 when none.
    int osError() const { return m_osError; }

private:
    ErrorKind m_kind;
    qint64 m_code;
    QVector<qint64> m_codes;
    QString m_sqlState;
    int m_osError = 0;
};

// A short Turkish sentence for the kind, for message boxes.
QString turkishMessage(ErrorKind kind);
// The same, told more closely where the codes say more: a letter the Turkish code page lacks, a text longer
// than its column and a number too big for it each get their own sentence.
QString turkishMessage(const Error &error);

// The reason of a failed connection, backup or restore for a message: turkishMessage() and, on a line of its
// own, the engine's text; for an exception of another kind its text.
QString failureReason(const std::exception &error);

// Tells the kind from the codes of a status vector (first one first) and the operating system's error
// number that came with it (0 for none).
ErrorKind classifyCodes(const QVector<qint64> &codes, int osError = 0);

} // namespace db
