#include "database/src/indexbuild.h"

#include "database/src/schema.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QRegularExpression>
#include <QSet>

namespace database {

namespace {

QSet<QString> indexNamesOf(db::Connection &connection)
{
    db::Transaction tr(connection);
    tr.start(true);
    db::Query q(tr, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"));
    QSet<QString> names;
    q.open();
    while (q.next())
        names.insert(q.value(0).toString());
    tr.commit();
    return names;
}

// "CREATE INDEX IND_X ON ..." / "DROP INDEX IND_X": IND_X, read from the statement itself, so that whatever
// the list holds is paired with its own name.
QString indexNameOf(const QString &statement)
{
    static const QRegularExpression re(QStringLiteral("\\bINDEX\\s+([A-Za-z0-9_$]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).captured(1).toUpper();
}

// Each statement in its own transaction; skipPresent leaves out the indexes the database has.
IndexRun runEach(db::Connection &connection, const QStringList &statements, bool skipPresent)
{
    IndexRun run;
    db::Transaction tr(connection);
    try {
        const QSet<QString> have = skipPresent ? indexNamesOf(connection) : QSet<QString>();
        for (qsizetype i = 0; i < statements.size(); ++i) {
            const QString name = indexNameOf(statements[i]);
            if (skipPresent && !name.isEmpty() && have.contains(name)) {
                run.skipped << name;
                continue;
            }
            run.failedStatement = statements[i];
            tr.start();
            db::Query q(tr, statements[i]);
            q.execute();
            tr.commit();
            run.done << name;
        }
        run.failedStatement.clear();
    } catch (const std::exception &e) {
        if (tr.isActive())
            tr.rollback();
        run.ok = false;
        run.error = QString::fromUtf8(e.what());
    }
    return run;
}

} // namespace

QStringList presentIndexes(db::Connection &connection)
{
    const QSet<QString> have = indexNamesOf(connection);
    QStringList out;
    for (const IndexDef &i : indexes())
        if (have.contains(i.name))
            out << i.name;
    return out;
}

IndexRun createIndexes(db::Connection &connection)
{
    return runEach(connection, indexStatements(), true);
}

IndexRun dropIndexes(db::Connection &connection)
{
    return runEach(connection, dropIndexStatements(), false);
}

} // namespace database

namespace database {

int createMissingLinkIndexes(db::Connection &connection)
{
    int created = 0;
    try {
        db::Transaction tr(connection);
        QStringList present;
        tr.start(true);
        {
            db::Query q(tr, QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES"));
            q.open();
            while (q.next())
                present << q.value(0).toString();
        }
        tr.commit();
        for (const IndexDef &i : linkIndexes()) {
            if (present.contains(i.name))
                continue;
            try {
                tr.start();
                db::Query(tr, createIndexStatement(i)).execute();
                tr.commit();
                ++created;
            } catch (const std::exception &) {
                if (tr.isActive())
                    tr.rollback();
            }
        }
    } catch (const std::exception &) {
        // Without the list of indexes nothing is created; the lookups only stay slower.
    }
    return created;
}

} // namespace database
