/*
 * Turns :name markers in SQL text into '?' and records the names they stood for. The statement's
 * first words decide the route: the source of a stored module is returned untouched, anything else
 * is walked once from left to right. At each position the walk tries quoted text or a comment,
 * then a word, then a marker, and copies whatever is left as a single character. Text that is not
 * a marker reaches the result unchanged.
 */
#include "platform/db/sqlparams.h"

namespace db {

namespace {

// Decides where a word or a parameter name ends. isLetterOrNumber() accepts Unicode letters too,
// so :müşteri is one name.
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Skips a string, quoted identifier or comment starting at i; returns the index after it,
// or i when none starts there.
qsizetype skipQuoted(const QString &s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    // Both kinds of quote follow one rule: in 'it''s' the doubled quote is jumped over and the
    // last one ends the string. Unclosed text runs to the end of the input, so no marker is found
    // in it.
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype j = i + 1;
        while (j < n) {
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) { // doubled quote inside
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    // The q must begin a word, or the last letter of an identifier could open a string. A bracket
    // is closed by its partner, any other delimiter by itself, and only with a quote right after
    // it: in q'{it's :x}' the inner quote ends nothing.
    if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && i + 2 < n && s[i + 1] == QLatin1Char('\'')
        && (i == 0 || !isIdentChar(s[i - 1]))) {
        QChar close = s[i + 2];
        if (close == QLatin1Char('('))
            close = QLatin1Char(')');
        else if (close == QLatin1Char('{'))
            close = QLatin1Char('}');
        else if (close == QLatin1Char('['))
            close = QLatin1Char(']');
        else if (close == QLatin1Char('<'))
            close = QLatin1Char('>');
        for (qsizetype j = i + 3; j + 1 < n; ++j)
            if (s[j] == close && s[j + 1] == QLatin1Char('\''))
                return j + 2;
        return n;
    }
    if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
        const qsizetype e = s.indexOf(QLatin1Char('\n'), i);
        return e < 0 ? n : e + 1;
    }
    if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
        const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
        return e < 0 ? n : e + 2;
    }
    return i;
}

// The first few words of the statement, upper-cased, comments skipped.
QStringList leadingWords(const QString &s, int count)
{
    QStringList words;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && words.size() < count) {
        if (s[i].isSpace()) {
            ++i;
            continue;
        }
        const qsizetype j = skipQuoted(s, i);
        if (j != i) {
            if (s[i] == QLatin1Char('\'') || s[i] == QLatin1Char('"'))
                break; // a quoted token ends the keyword prefix
            i = j;
            continue;
        }
        if (!isIdentChar(s[i]))
            break;
        qsizetype e = i;
        while (e < n && isIdentChar(s[e]))
            ++e;
        words << s.mid(i, e - i).toUpper();
        i = e;
    }
    return words;
}

// The word naming the object comes second, or fourth after CREATE OR ALTER, which is why the
// caller asks for four words. A statement cut short, such as a lone CREATE, fails the size check
// and is no module.
bool isPsqlModule(const QStringList &w)
{
    static const QStringList modules = {QStringLiteral("PROCEDURE"), QStringLiteral("TRIGGER"),
                                        QStringLiteral("FUNCTION"), QStringLiteral("PACKAGE")};
    if (w.isEmpty())
        return false;
    qsizetype k = 0;
    if (w[0] == QLatin1String("CREATE")) {
        k = 1;
        if (w.size() > 2 && w[1] == QLatin1String("OR") && w[2] == QLatin1String("ALTER"))
            k = 3;
    } else if (w[0] == QLatin1String("ALTER") || w[0] == QLatin1String("RECREATE")) {
        k = 1;
    } else {
        return false;
    }
    return k < w.size() && modules.contains(w[k]);
}

} // namespace

ParsedSql parseNamedParameters(const QString &sql)
{
    ParsedSql out;
    const QStringList words = leadingWords(sql, 4);
    if (isPsqlModule(words)) {
        out.sql = sql;
        return out;
    }
    const bool executeBlock = words.size() >= 2 && words[0] == QLatin1String("EXECUTE")
                              && words[1] == QLatin1String("BLOCK");
    const qsizetype n = sql.size();
    out.sql.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype j = skipQuoted(sql, i);
        if (j != i) {
            out.sql += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        // Words are copied whole, so the AS inside CAST or BASE is not taken for the one that
        // opens the block's body.
        if (isIdentChar(c)) {
            qsizetype e = i;
            while (e < n && isIdentChar(sql[e]))
                ++e;
            const QStringView word = QStringView(sql).mid(i, e - i);
            out.sql += word;
            i = e;
            // The body of EXECUTE BLOCK follows the first AS; its :variables are PSQL.
            if (executeBlock && word.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0) {
                out.sql += QStringView(sql).mid(i);
                break;
            }
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && isIdentChar(sql[i + 1])) {
            qsizetype e = i + 1;
            while (e < n && isIdentChar(sql[e]))
                ++e;
            const QString name = sql.mid(i + 1, e - i - 1);
            // For a = :id or b = :ID the text becomes a = ? or b = ?; positions holds id and ID,
            // one entry per marker, while names holds only id, the first spelling.
            out.positions << name;
            bool known = false;
            for (const QString &k : out.names)
                if (k.compare(name, Qt::CaseInsensitive) == 0)
                    known = true;
            if (!known)
                out.names << name;
            out.sql += QLatin1Char('?');
            i = e;
            continue;
        }
        // A colon with no name character after it also ends up here and stays a colon.
        out.sql += c;
        ++i;
    }
    return out;
}

} // namespace db
