// Every table and column the programs name exists with its type and size, and nothing else is in the template.

#include "tests/schema/expected_schema.h"
#include "tests/schema/schema_db.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

using schematest::SchemaDb;

namespace {

// "V20", "=D", "I!" ... from the system tables, in the notation of expected_schema.h.
QString typeCode(int type, int subType, int charLength, int scale, bool computed, bool notNull) {
    // The type numbers are Firebird's RDB$FIELD_TYPE codes. Scale is stored as zero or a negative
    // power of ten, so it is negated for display: type 8 with scale -2 becomes N9.2, and with
    // scale 0 plain I.
    QString t;
    switch (type) {
    case 7: t = scale ? QStringLiteral("N4.%1").arg(-scale) : QStringLiteral("S"); break;
    case 8: t = scale ? QStringLiteral("N9.%1").arg(-scale) : QStringLiteral("I"); break;
    // A NUMERIC or DECIMAL without decimals has scale 0 but a nonzero subtype, so the subtype is
    // tested too: it gives N18.0, while a plain BIGINT gives B.
    case 16: t = (scale || subType) ? QStringLiteral("N18.%1").arg(-scale) : QStringLiteral("B"); break;
    case 10: t = QStringLiteral("F"); break;
    case 27: t = QStringLiteral("D"); break;
    case 12: t = QStringLiteral("DATE"); break;
    case 13: t = QStringLiteral("TIME"); break;
    case 35: t = QStringLiteral("TS"); break;
    case 37: t = QStringLiteral("V%1").arg(charLength); break;
    case 14: t = QStringLiteral("C%1").arg(charLength); break;
    case 261: t = subType == 0 ? QStringLiteral("BLOB") : QStringLiteral("BLOB%1").arg(subType); break;
    // An unlisted type still gets a code, so its column turns up in the mismatch report instead of
    // passing unnoticed.
    default: t = QStringLiteral("?%1").arg(type);
    }
    return (computed ? QStringLiteral("=") : QString()) + t + (notNull ? QStringLiteral("!") : QString());
}

// Splits each table's column list at commas and each trimmed entry at the blank, giving table,
// column, code. An entry without a code yields an empty string from value(1), which then fails the
// comparison. A column listed twice keeps the later code, and a table listed twice shares one
// inner map.
QMap<QString, QMap<QString, QString>> expectedColumns() {
    QMap<QString, QMap<QString, QString>> out;
    for (const expected::Table& t : expected::tables()) {
        auto& cols = out[QString::fromLatin1(t.name)];
        for (const QString& part : QString::fromLatin1(t.columns).split(u',')) {
            const QStringList nt = part.trimmed().split(u' ');
            cols.insert(nt.value(0), nt.value(1));
        }
    }
    return out;
}

QMap<QString, QMap<QString, QString>> actualColumns(SchemaDb& db) {
    // Type, size and computed source sit on the domain row in RDB$FIELDS, reached through
    // RDB$FIELD_SOURCE. NOT NULL may be set on the column or on its domain, hence the two null
    // flags. System names are blank-padded, so TRIM is needed for them to match the expected keys.
    // The last two conditions drop system tables and views.
    const db::RowSet rs = db.select(QStringLiteral(
        "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
        "       COALESCE(F.RDB$FIELD_SUB_TYPE, 0), COALESCE(F.RDB$CHARACTER_LENGTH, 0), "
        "       COALESCE(F.RDB$FIELD_SCALE, 0), "
        "       CASE WHEN F.RDB$COMPUTED_BLR IS NULL THEN 0 ELSE 1 END, "
        "       COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
        "FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"));
    QMap<QString, QMap<QString, QString>> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out[rs.value(r, 0).toString()].insert(
            rs.value(r, 1).toString(),
            typeCode(rs.value(r, 2).toInt(), rs.value(r, 3).toInt(), rs.value(r, 4).toInt(), rs.value(r, 5).toInt(),
                     rs.value(r, 6).toInt() != 0, rs.value(r, 7).toInt() != 0));
    return out;
}

}  // namespace

TEST(SchemaColumns, EveryTableAndColumnHasItsTypeAndSize) {
    OPEN_TEMPLATE(db);
    const auto expected = expectedColumns();
    const auto actual = actualColumns(db);
    // The comparison below cannot notice a table gone from both the template and the list; the
    // fixed count can. Change it together with expected::tables().
    ASSERT_EQ(expected.size(), 38);

    QStringList problems;
    for (auto t = expected.cbegin(); t != expected.cend(); ++t) {
        if (!actual.contains(t.key())) {
            problems << t.key() + QStringLiteral(": table missing");
            continue;
        }
        // actual is const, so operator[] returns a copy, whose life the reference extends. For an
        // absent key that would be an empty map, which is why a missing table is handled first:
        // otherwise its columns would be reported one by one.
        const auto& have = actual[t.key()];
        for (auto c = t.value().cbegin(); c != t.value().cend(); ++c) {
            if (!have.contains(c.key()))
                problems << t.key() + u'.' + c.key() + QStringLiteral(": missing");
            else if (have[c.key()] != c.value())
                problems << t.key() + u'.' + c.key() + QStringLiteral(": ") + have[c.key()] +
                                QStringLiteral(" instead of ") + c.value();
        }
        // The loop above only sees expected names; this one finds columns that exist in the
        // template alone.
        for (auto c = have.cbegin(); c != have.cend(); ++c)
            if (!t.value().contains(c.key()))
                problems << t.key() + u'.' + c.key() + QStringLiteral(": not expected");
    }
    for (auto t = actual.cbegin(); t != actual.cend(); ++t)
        if (!expected.contains(t.key()))
            problems << t.key() + QStringLiteral(": table not expected");
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST(SchemaColumns, TextColumnsAreWin1254WithTurkishCollation) {
    OPEN_TEMPLATE(db);
    // Collation IDs are unique only within a character set, so that join matches on both. A
    // collation set on the column wins over the domain's, and 0 is the character set's default.
    // The left joins keep a column with no match in the result, where it fails the name check.
    const db::RowSet rs = db.select(QStringLiteral(
        "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME), TRIM(CS.RDB$CHARACTER_SET_NAME), "
        "       TRIM(CO.RDB$COLLATION_NAME) "
        "FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
        "LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
        "     AND CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0) "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$FIELD_TYPE IN (14, 37)"));
    int textColumns = 0;
    // V occurs in no other code that typeCode builds, so this counts the VARCHAR columns. The
    // query also takes CHAR (14), so a CHAR column in the template breaks the row count.
    for (const auto& cols : expectedColumns())
        for (const QString& type : cols)
            textColumns += type.contains(u'V') ? 1 : 0;
    ASSERT_EQ(rs.rowCount(), textColumns);
    QStringList wrong;
    for (int r = 0; r < rs.rowCount(); ++r)
        if (rs.value(r, 1).toString() != QLatin1String("WIN1254") ||
            rs.value(r, 2).toString() != QLatin1String("PXW_TURK"))
            wrong << rs.value(r, 0).toString() + u' ' + rs.value(r, 1).toString() + u'/' + rs.value(r, 2).toString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The template holds the VAT groups and nothing else; keys are the only indexes.
TEST(SchemaContent, OnlyTheVatGroupsComeWithTheTemplate) {
    OPEN_TEMPLATE(db);
    const db::RowSet kdv = db.select(QStringLiteral("SELECT ID, KDVGRUP, KDVORAN FROM TBLSTOKKDV ORDER BY ID"));
    ASSERT_EQ(kdv.rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(kdv.value(r, 0).toInt64(), r + 1);
        EXPECT_EQ(kdv.value(r, 1).toString(), QStringLiteral("%1.GRUP").arg(r + 1));
        EXPECT_FALSE(kdv.value(r, 2).isNull());
        EXPECT_GE(kdv.value(r, 2).toDouble(), 0.0);
    }
    // A new stock card takes the first group by ID: it carries the standard rate.
    EXPECT_DOUBLE_EQ(kdv.value(0, 2).toDouble(), 20.0);

    QStringList filled;
    for (const expected::Table& t : expected::tables()) {
        const QString name = QString::fromLatin1(t.name);
        if (name == QLatin1String("TBLSTOKKDV"))
            continue;
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + name).toInt64() != 0)
            filled << name;
    }
    EXPECT_TRUE(filled.isEmpty()) << "tables with rows: " << filled.join(u' ').toStdString();
}

TEST(SchemaContent, EveryTableHasIdAsPrimaryKeyAndNoOtherIndex) {
    OPEN_TEMPLATE(db);
    const db::RowSet rs = db.select(QStringLiteral(
        "SELECT TRIM(I.RDB$RELATION_NAME), TRIM(I.RDB$INDEX_NAME), TRIM(S.RDB$FIELD_NAME), "
        "       COALESCE(TRIM(RC.RDB$CONSTRAINT_TYPE), '') "
        "FROM RDB$INDICES I "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "LEFT JOIN RDB$RELATION_CONSTRAINTS RC ON RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0"));
    QSet<QString> keyed;
    QStringList other;
    for (int r = 0; r < rs.rowCount(); ++r) {
        // The query returns a row per index segment, so a key on ID and a second column puts ID
        // into keyed but the second column's row into other. Indexes behind unique or foreign key
        // constraints carry another constraint type and land in other as well.
        if (rs.value(r, 3).toString() == QLatin1String("PRIMARY KEY") && rs.value(r, 2).toString() == QLatin1String("ID"))
            keyed.insert(rs.value(r, 0).toString());
        else
            other << rs.value(r, 0).toString() + u' ' + rs.value(r, 1).toString();
    }
    EXPECT_TRUE(other.isEmpty()) << "indexes besides the keys: " << other.join(u", ").toStdString();
    // A table without an index gives no row above, so the keys are checked from the expected list.
    for (const expected::Table& t : expected::tables())
        EXPECT_TRUE(keyed.contains(QString::fromLatin1(t.name))) << t.name << " has no primary key on ID";
}
