#pragma once

#include <QString>
#include <QStringList>

namespace db {

// SQL text with :name parameters turned into positional '?' markers.
struct ParsedSql {
    QString sql;             // what the engine gets
    QStringList positions;   // the name (as written) of each '?' in order; a name may repeat
    QStringList names;       // each distinct name once, in order of first use
};

// Rewrites :name markers (letters, digits, '_' and '$' after the colon) to '?'. Left alone:
// 'strings' (and q'{...}' strings), "quoted identifiers", -- and /* */ comments, the whole
// text of CREATE/ALTER/RECREATE PROCEDURE, TRIGGER, FUNCTION and PACKAGE (their :variables are
// PSQL), and everything after the header of EXECUTE BLOCK.
ParsedSql parseNamedParameters(const QString &sql);

} // namespace db
