/*
 * Walks a script once from left to right and cuts it into statements, each with the line it starts
 * on. Both the gaps between statements and their bodies go through skipQuotedOrComment, so a
 * terminator inside quotes or a comment is passed over. A cut text is then matched against the
 * commands handled here, and only what is left goes to the output list. The terminator in force
 * lives within one call, so it does not carry over from script to script.
 */
#include "database/tool/sqlscript.h"

#include <QRegularExpression>

namespace dbtool {

namespace {

// Index after the string, identifier or comment starting at i, or i when none starts there.
qsizetype skipQuotedOrComment(const QString &s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        for (qsizetype j = i + 1; j < n; ++j) {
            if (s[j] == c) {
                // A doubled quote is a literal quote, not the end: in 'a''b' the scan passes both
                // middle quotes and returns the index after the last one.
                if (j + 1 < n && s[j + 1] == c) {
                    ++j;
                    continue;
                }
                return j + 1;
            }
        }
        return n;
    }
    if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
        // The newline is left for the caller, which passes it as a blank or as part of the
        // statement.
        const qsizetype e = s.indexOf(QLatin1Char('\n'), i);
        return e < 0 ? n : e;
    }
    if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
        const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
        return e < 0 ? n : e + 2;
    }
    return i;
}

int lineAt(const QString &s, qsizetype pos)
{
    return int(QStringView(s).left(pos).count(QLatin1Char('\n'))) + 1;
}

} // namespace

bool splitScript(const QString &text, QVector<ScriptStatement> *out, ScriptError *error)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression setDialect(QStringLiteral("^SET\\s+SQL\\s+DIALECT\\s+(\\d+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString term = QStringLiteral(";");
    const qsizetype n = text.size();
    qsizetype i = 0;
    qsizetype start = -1; // first significant character of the current statement
    while (i < n) {
        if (start < 0) {
            // Between statements: skip blanks and comments.
            if (text[i].isSpace()) {
                ++i;
                continue;
            }
            const qsizetype j = skipQuotedOrComment(text, i);
            // A leading comment is dropped, but a quote already belongs to a statement. Comments
            // after the first significant character stay in the SQL.
            if (j != i && text[i] != QLatin1Char('\'') && text[i] != QLatin1Char('"')) {
                i = j;
                continue;
            }
            start = i;
        }
        const qsizetype j = skipQuotedOrComment(text, i);
        if (j != i) {
            i = j;
            continue;
        }
        if (QStringView(text).mid(i).startsWith(term)) {
            const QString sql = text.mid(start, i - start).trimmed();
            const int line = lineAt(text, start);
            i += term.size();
            start = -1;
            // A lone terminator, as in ";;", starts and ends at the same index and gives no
            // statement.
            if (sql.isEmpty())
                continue;
            if (const auto m = setTerm.match(sql); m.hasMatch()) {
                // "SET TERM ^ ;" is cut at the old ';' and leaves "SET TERM ^", so '^' ends
                // statements until "SET TERM ; ^".
                term = m.captured(1);
                continue;
            }
            if (const auto m = setDialect.match(sql); m.hasMatch()) {
                if (m.captured(1) != QLatin1String("3")) {
                    *error = {QStringLiteral("only SQL dialect 3 is supported"), line};
                    return false;
                }
                continue;
            }
            if (commit.match(sql).hasMatch())
                continue;
            out->append({sql, line});
            continue;
        }
        ++i;
    }
    // A quote left open inside a statement also ends here, because the skip then runs to the end
    // of the text.
    if (start >= 0) {
        *error = {QStringLiteral("statement not ended with \"%1\"").arg(term), lineAt(text, start)};
        return false;
    }
    return true;
}

} // namespace dbtool
