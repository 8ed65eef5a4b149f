// The template builder, run as the build runs it.
#include "tests/support/db_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString err;
};

// Runs the builder as a separate process and waits for it. The first argument is the database to
// create, the rest are the scripts. The checks are EXPECT because ASSERT cannot be used in a
// function that returns a value.
ToolRun mktemplate(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(VELMORA_MKTEMPLATE), args);
    EXPECT_TRUE(p.waitForStarted(10000));
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// The file is closed, and so flushed, when f goes out of scope, before the builder gets to read
// it.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QString &text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
}

} // namespace

TEST(TemplateBuilder, BuildsFromTheProjectScripts)
{
    // Declared before the connection, so it is destroyed after it: the database is detached by the
    // time its folder is removed.
    QTemporaryDir dir;
    const QString sqlDir = qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/database/sql");
    QStringList scripts;
    // Sorted by name, so the scripts are handed over in the order of their file names.
    for (const QString &f : QDir(sqlDir).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        scripts << sqlDir + QLatin1Char('/') + f;
    // An unset VELMORA_SOURCE_DIR or a wrong folder ends here, and not in a build from no scripts.
    ASSERT_FALSE(scripts.isEmpty());
    const QString out = dir.filePath(QStringLiteral("T.FDB"));
    const ToolRun r = mktemplate(QStringList{out} + scripts);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    ConnectionParams params;
    params.database = out;
    Connection c(params);
    Transaction tr(c);
    Query q(tr, QStringLiteral("SELECT TRIM(RDB$DEFAULT_COLLATE_NAME) FROM RDB$CHARACTER_SETS "
                               "WHERE RDB$CHARACTER_SET_NAME = 'WIN1254'"));
    EXPECT_EQ(q.openAll().value(0, 0).toString(), QStringLiteral("PXW_TURK"));
    // The period table takes its id from the trigger and sorts Turkish text the Turkish way.
    Query ins(tr, QStringLiteral("INSERT INTO TBLCKZPVSFDNM (BASLAMA, BITIS, ACIKLAMA, DURUM) "
                                 "VALUES (:B, :E, :A, :D) RETURNING ID"));
    ins.setParam(QStringLiteral("B"), QDate(2026, 1, 1));
    ins.setParam(QStringLiteral("E"), QDate(2026, 12, 31));
    ins.setParam(QStringLiteral("A"), QStringLiteral("1.Dönem"));
    ins.setParam(QStringLiteral("D"), QStringLiteral("Aktif"));
    ins.execute();
    // No ID was given, so the value comes from the database. It is readable right after execute,
    // without a next. A 1 means that the scripts themselves used up no number.
    EXPECT_EQ(ins.value(QStringLiteral("ID")).toInt(), 1);
    Query up(tr, QStringLiteral("SELECT UPPER(ACIKLAMA) FROM TBLCKZPVSFDNM"));
    EXPECT_EQ(up.openAll().value(0, 0).toString(), QStringLiteral("1.DÖNEM"));
    tr.rollback();
}

TEST(TemplateBuilder, StagedTemplateIsCurrent)
{
    // The build put a template into the program folder that has the period table.
    test::TempDatabase tdb;
    Transaction tr(tdb.connection());
    // COUNT gives one row even if the table is absent, so a stale template fails with 0 instead of
    // an empty result.
    Query q(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TBLCKZPVSFDNM'"));
    EXPECT_EQ(q.openAll().value(0, 0).toInt(), 1);
}

TEST(TemplateBuilder, ErrorNamesFileAndLineAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString good = writeFile(dir, QStringLiteral("010_a.sql"),
                                   QStringLiteral("CREATE TABLE A (X INTEGER);\nINSERT INTO A VALUES (1);\n"));
    const QString bad = writeFile(dir, QStringLiteral("020_b.sql"),
                                  QStringLiteral("-- second file\nCREATE TABLE B (Y INTEGER);\n\nCREATE TABLE A (Z INTEGER);\n"));
    // The missing semicolon is reported at the line where the statement starts, here 1.
    const QString unterminated = writeFile(dir, QStringLiteral("030_c.sql"), QStringLiteral("CREATE TABLE C (Y INTEGER)\n"));
    const QString out = dir.filePath(QStringLiteral("OUT.FDB"));

    ToolRun r = mktemplate({out, good, bad});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(bad + QStringLiteral(":4:"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("A"))) << "the engine's text is shown";
    EXPECT_FALSE(QFile::exists(out));
    // The pattern also finds a work file whose name begins like the target's, which the check on
    // the exact name would miss.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("OUT*")}, QDir::Files).size(), 0) << "partial file left";

    r = mktemplate({out, good, unterminated});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(unterminated + QStringLiteral(":1:"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));

    // A script that does not exist must fail the build too, although the one before it is good.
    r = mktemplate({out, good, dir.filePath(QStringLiteral("missing.sql"))});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_FALSE(QFile::exists(out));

    // A good build replaces an old file only at the end.
    ASSERT_EQ(mktemplate({out, good}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(out));
    // The same failing scripts as in the first run, but now a finished database stands at the
    // target path.
    r = mktemplate({out, good, bad});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(QFile::exists(out)) << "a failed rebuild must not destroy the last good template";
}
