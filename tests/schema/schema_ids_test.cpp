// Keys: an explicit ID is kept (the carry-over copies rows with their ids), a missing one comes from the table's
// generator, and once a generator is set the next insert follows it.

#include "database/src/schema.h"
#include "tests/schema/expected_schema.h"
#include "tests/schema/schema_db.h"

#include <gtest/gtest.h>

#include <QSet>

using schematest::SchemaDb;

namespace {

// Columns a row cannot do without.
QString insertSql(const QString& table, bool withId) {
    QString cols = withId ? QStringLiteral("ID") : QString();
    QString vals = withId ? QStringLiteral(":ID") : QString();
    if (table == QLatin1String("TBLKULLKAYIT")) {
        const QString sep = withId ? QStringLiteral(", ") : QString();
        cols += sep + QStringLiteral("KULLANICIADI, TURU");
        vals += sep + QStringLiteral("'U' || CAST(GEN_ID(GEN_TBLKULLKAYIT_ID, 0) AS VARCHAR(20)), 'Kullanıcı'");
    }
    if (table == QLatin1String("TBLCARIBAKIYE")) {
        const QString sep = withId ? QStringLiteral(", ") : QString();
        cols += sep + QStringLiteral("BORC, ALACAK, ADET");
        vals += sep + QStringLiteral("0, 0, 0");
    }
    if (cols.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING ID").arg(table);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ID").arg(table, cols, vals);
}

bool isBigint(const char* columns) { return QString::fromLatin1(columns).startsWith(QLatin1String("ID B")); }

}  // namespace

TEST(SchemaIds, GeneratorsAreNamedAfterTheirTables) {
    OPEN_TEMPLATE(db);
    const db::RowSet rs = db.select(QStringLiteral(
        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    QSet<QString> generators;
    for (int r = 0; r < rs.rowCount(); ++r)
        generators.insert(rs.value(r, 0).toString());
    for (const char* g : expected::namedGenerators())
        EXPECT_TRUE(generators.contains(QString::fromLatin1(g))) << g;

    // The list the transfer tool works from names exactly the template's tables and their generators.
    QSet<QString> listed;
    for (const database::TableDef& t : database::tables()) {
        listed.insert(t.name);
        EXPECT_TRUE(generators.contains(database::generatorName(t.name))) << t.name.toStdString();
    }
    QSet<QString> wanted;
    for (const expected::Table& t : expected::tables()) {
        wanted.insert(QString::fromLatin1(t.name));
        const auto it = std::find_if(database::tables().cbegin(), database::tables().cend(),
                                     [&](const database::TableDef& d) { return d.name == QLatin1String(t.name); });
        if (it != database::tables().cend()) {
            EXPECT_EQ(it->bigintId, isBigint(t.columns)) << t.name;
        }
    }
    EXPECT_EQ(listed, wanted);
    EXPECT_THROW(database::generatorName(QStringLiteral("TBLCARIKAYIT; DROP TABLE X")), std::invalid_argument);
}

TEST(SchemaIds, ExplicitIdKeptMissingIdGeneratedAndSetGeneratorFollowed) {
    OPEN_TEMPLATE(db);
    for (const expected::Table& t : expected::tables()) {
        SCOPED_TRACE(t.name);
        const QString table = QString::fromLatin1(t.name);
        const qint64 set = isBigint(t.columns) ? Q_INT64_C(5000000000) : 5000;

        // A copied row keeps its id, and copying it does not move the generator.
        const qint64 before = db.scalar(database::generatorValueQuery(table)).toInt64();
        EXPECT_EQ(db.scalar(insertSql(table, true), {{"ID", db::Value(qint64(777))}}).toInt64(), 777);
        EXPECT_EQ(db.scalar(database::generatorValueQuery(table)).toInt64(), before);

        // A row without an id gets the generator's next value.
        EXPECT_EQ(db.scalar(insertSql(table, false)).toInt64(), before + 1);

        // The carry-over sets the generator; the next row follows it, also past 32 bits where the key is 64-bit.
        db.exec(database::setGeneratorStatement(table, set));
        EXPECT_EQ(db.scalar(insertSql(table, false)).toInt64(), set + 1);
        EXPECT_EQ(db.scalar(insertSql(table, true), {{"ID", db::Value(set + 10)}}).toInt64(), set + 10);
        EXPECT_EQ(db.scalar(insertSql(table, false)).toInt64(), set + 2);

        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID IN (777, :A, :B, :C)").arg(table),
                            {{"A", db::Value(set + 1)}, {"B", db::Value(set + 2)}, {"C", db::Value(set + 10)}})
                      .toInt64(),
                  4);
    }
}

// The VAT groups' generator stands after the four rows that come with the template.
TEST(SchemaIds, NewVatGroupRowFollowsTheShippedRows) {
    OPEN_TEMPLATE(db);
    EXPECT_EQ(db.scalar(QStringLiteral("INSERT INTO TBLSTOKKDV (KDVGRUP) VALUES ('5.GRUP') RETURNING ID")).toInt64(), 5);
}
