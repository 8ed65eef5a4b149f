#pragma once

#include <QString>
#include <QVector>

namespace dbtool {

// One statement of an isql-style script, without its terminator.
struct ScriptStatement {
    QString sql;
    int line = 0; // 1-based line of its first character
};

struct ScriptError {
    QString message;
    int line = 0;
};

// Splits an isql-style script: statements end with the current terminator (';' at first);
// "SET TERM x ;" switches it (for PSQL bodies); '...' strings, "..." identifiers, -- and /* */
// comments are skipped when looking for it. "SET SQL DIALECT 3" is accepted and dropped, and so
// is "COMMIT [WORK]" (every statement is committed anyway). Returns false with *error filled on
// an unterminated statement or another dialect.
bool splitScript(const QString &text, QVector<ScriptStatement> *out, ScriptError *error);

} // namespace dbtool
