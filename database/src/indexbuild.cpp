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

// The same objects as database/sql/020_accounts.sql makes in the template, then the totals counted from the
// ledger as it stands.
int createAccountTotals(db::Connection &connection)
{
    struct Nesne {
        const char *katalog; // the system table and column that name it
        const char *ad;
        const char *sql;
    };
    static const Nesne nesneler[] = {
        {"RDB$GENERATORS.RDB$GENERATOR_NAME", "GEN_TBLCARIBAKIYE_ID",
         "CREATE GENERATOR GEN_TBLCARIBAKIYE_ID"},
        {"RDB$RELATIONS.RDB$RELATION_NAME", "TBLCARIBAKIYE",
         "CREATE TABLE TBLCARIBAKIYE (ID BIGINT NOT NULL, CARIID BIGINT, DOVIZ VARCHAR(20), BORC NUMERIC(18,4) NOT NULL, "
                 "ALACAK NUMERIC(18,4) NOT NULL, ADET BIGINT NOT NULL, CONSTRAINT PK_TBLCARIBAKIYE PRIMARY KEY (ID))"},
        {"RDB$TRIGGERS.RDB$TRIGGER_NAME", "TBLCARIBAKIYE_BI",
         "CREATE TRIGGER TBLCARIBAKIYE_BI FOR TBLCARIBAKIYE ACTIVE BEFORE INSERT POSITION 0 AS\n"
                 "BEGIN\n  IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_TBLCARIBAKIYE_ID;\nEND"},
        {"RDB$PROCEDURES.RDB$PROCEDURE_NAME", "CARIBAKIYE_EKLE",
         "CREATE PROCEDURE CARIBAKIYE_EKLE (K BIGINT, D VARCHAR(20), B NUMERIC(18,4), A NUMERIC(18,4), N INTEGER) AS\n"
                 "BEGIN\n"
                 "  UPDATE TBLCARIBAKIYE SET BORC = BORC + :B, ALACAK = ALACAK + :A, ADET = ADET + :N\n"
                 "    WHERE CARIID IS NOT DISTINCT FROM :K AND DOVIZ IS NOT DISTINCT FROM :D ROWS 1;\n"
                 "  IF (ROW_COUNT = 0) THEN\n"
                 "    INSERT INTO TBLCARIBAKIYE (CARIID, DOVIZ, BORC, ALACAK, ADET) VALUES (:K, :D, :B, :A, :N);\n"
                 "  WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO\n"
                 "    INSERT INTO TBLCARIBAKIYE (CARIID, DOVIZ, BORC, ALACAK, ADET) VALUES (:K, :D, :B, :A, :N);\n"
                 "END"},
        {"RDB$TRIGGERS.RDB$TRIGGER_NAME", "TBLCARIHAR_BAKIYE",
         "CREATE TRIGGER TBLCARIHAR_BAKIYE FOR TBLCARIHAR ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS\n"
                 "BEGIN\n"
                 "  IF (UPDATING AND NEW.CARIID IS NOT DISTINCT FROM OLD.CARIID AND NEW.DOVIZ IS NOT DISTINCT FROM OLD.DOVIZ\n"
                 "      AND NEW.BORC IS NOT DISTINCT FROM OLD.BORC AND NEW.ALACAK IS NOT DISTINCT FROM OLD.ALACAK) THEN\n"
                 "    EXIT;\n"
                 "  IF (NOT INSERTING) THEN\n"
                 "    EXECUTE PROCEDURE CARIBAKIYE_EKLE(OLD.CARIID, OLD.DOVIZ, -CAST(COALESCE(OLD.BORC, 0) AS NUMERIC(18,4)),\n"
                 "      -CAST(COALESCE(OLD.ALACAK, 0) AS NUMERIC(18,4)), -1);\n"
                 "  IF (NOT DELETING) THEN\n"
                 "    EXECUTE PROCEDURE CARIBAKIYE_EKLE(NEW.CARIID, NEW.DOVIZ, CAST(COALESCE(NEW.BORC, 0) AS NUMERIC(18,4)),\n"
                 "      CAST(COALESCE(NEW.ALACAK, 0) AS NUMERIC(18,4)), 1);\n"
                 "END"},
    };
    db::Transaction tr(connection);
    int made = 0;
    try {
        // Each object made on its own when it is missing, so a set left half-made is completed next time.
        for (const Nesne &n : nesneler) {
            const QString katalog = QString::fromLatin1(n.katalog);
            tr.start(true);
            db::Query q(tr, QStringLiteral("select count(*) from %1 where %2=:N")
                                .arg(katalog.section(u'.', 0, 0), katalog.section(u'.', 1, 1)));
            q.setParam(QStringLiteral("N"), QString::fromLatin1(n.ad));
            q.open();
            const bool var = q.next() && q.value(0).toInt64() > 0;
            q.close();
            tr.commit();
            if (var)
                continue;
            tr.start();
            db::Query(tr, QString::fromLatin1(n.sql)).execute();
            tr.commit();
            ++made;
        }
    } catch (const std::exception &) {
        // Tried again at the next opening; until then the account list cannot read its totals.
        if (tr.isActive())
            tr.rollback();
        return 0;
    }
    if (made == 0)
        return 0;
    // The trigger counts every write from now on; the rows written before it are counted once here.
    recountAccountTotals(connection);
    return 1;
}

} // namespace

void recountAccountTotals(db::Connection &connection)
{
    // One snapshot for the delete and the count: a movement another computer commits meanwhile is either in both
    // (its totals row deleted, its amount counted) or in neither (its row kept), never counted twice.
    db::Transaction tr(connection);
    tr.startSnapshot();
    try {
        db::Query(tr, QStringLiteral("DELETE FROM TBLCARIBAKIYE")).execute();
        db::Query(tr, QStringLiteral("INSERT INTO TBLCARIBAKIYE (CARIID, DOVIZ, BORC, ALACAK, ADET) SELECT CARIID, DOVIZ, "
                                     "SUM(CAST(COALESCE(BORC, 0) AS NUMERIC(18,4))), "
                                     "SUM(CAST(COALESCE(ALACAK, 0) AS NUMERIC(18,4))), COUNT(*) FROM TBLCARIHAR "
                                     "GROUP BY CARIID, DOVIZ"))
            .execute();
        tr.commit();
    } catch (...) {
        if (tr.isActive())
            tr.rollback();
        throw;
    }
}

int bringUpToDate(db::Connection &connection)
{
    int created = 0;
    try {
        created += createTransferNumbers(connection);
    } catch (const std::exception &) {
        // Not readable now: tried again at the next opening.
    }
    try {
        created += createAccountTotals(connection);
    } catch (const std::exception &) {
        // The count failed (another computer's write met it): the command recounts them.
    }
    return created + createMissingLinkIndexes(connection);
}

} // namespace database
