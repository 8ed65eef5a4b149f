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

namespace database {

namespace {

bool relationExists(db::Connection &connection, const QString &name)
{
    db::Transaction tr(connection);
    tr.start(true);
    db::Query q(tr, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME=:N"));
    q.setParam(QStringLiteral("N"), name);
    q.open();
    const bool found = q.next() && q.value(0).toInt64() > 0;
    q.close();
    tr.commit();
    return found;
}

// The same objects as database/sql/080_transfers.sql makes in the template.
int createTransferNumbers(db::Connection &connection)
{
    if (relationExists(connection, QStringLiteral("TBLVIRMANNO")))
        return 0;
    static const char *const statements[] = {
        "CREATE SEQUENCE GEN_TBLVIRMANNO_ID",
        "CREATE TABLE TBLVIRMANNO (ID BIGINT NOT NULL, TABLO VARCHAR(31), VIRMANNO BIGINT, "
        "CONSTRAINT PK_TBLVIRMANNO PRIMARY KEY (ID))",
        "CREATE TRIGGER TBLVIRMANNO_BI FOR TBLVIRMANNO ACTIVE BEFORE INSERT POSITION 0 AS\n"
        "BEGIN\n  IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_TBLVIRMANNO_ID;\nEND",
    };
    db::Transaction tr(connection);
    try {
        tr.start(true);
        db::Query g(tr, QStringLiteral("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME='GEN_TBLVIRMANNO_ID'"));
        g.open();
        const bool hasGenerator = g.next() && g.value(0).toInt64() > 0; // left by an earlier attempt: kept
        g.close();
        tr.commit();
        // Each object committed on its own, as the template's builder does.
        for (const char *sql : statements) {
            if (hasGenerator && QByteArray(sql).startsWith("CREATE SEQUENCE"))
                continue;
            tr.start();
            db::Query(tr, QString::fromLatin1(sql)).execute();
            tr.commit();
        }
        return 1;
    } catch (const std::exception &) {
        // Tried again at the next opening; until then a transfer's save fails and says so.
        if (tr.isActive())
            tr.rollback();
        return 0;
    }
}

} // namespace

int bringUpToDate(db::Connection &connection)
{
    int created = 0;
    try {
        created += createTransferNumbers(connection);
    } catch (const std::exception &) {
        // Not readable now: tried again at the next opening.
    }
    return created + createMissingLinkIndexes(connection);
}

} // namespace database
