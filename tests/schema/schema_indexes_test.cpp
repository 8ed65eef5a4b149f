// The index list: the exact statements of the new-database command and the transfer tool, and they all run on a
// copy of the template (which itself has none of them).

#include "database/src/schema.h"
#include "tests/schema/schema_db.h"

#include <gtest/gtest.h>

using schematest::SchemaDb;

// Both lists are pinned as literal text, so a changed name, column order or direction shows up as
// a difference here. The order counts as well: QStringList equality compares position by position.
TEST(SchemaIndexes, StatementsAreTheTwelveInTheirOrderThenThePostingLinksThenTheStatements) {
    const QStringList want = {
        "CREATE INDEX IND_HHARCARIID ON TBLBNKHESAPHAR(CARIID)",  "CREATE INDEX IND_HHARHESAPID ON TBLBNKHESAPHAR(HESAPID)",
        "CREATE INDEX IND_CHARCARIID ON TBLCARIHAR(CARIID)",      "CREATE INDEX IND_FATCARIID ON TBLFATURABAS(CARIID)",
        "CREATE INDEX IND_FATHSPID ON TBLFATURABAS(HSPID)",       "CREATE INDEX IND_FATKASAID ON TBLFATURABAS(KASAID)",
        "CREATE INDEX IND_FHARFATID ON TBLFATURAHAR(FATID)",      "CREATE INDEX IND_FHARSTOKID ON TBLFATURAHAR(STOKID)",
        "CREATE INDEX IND_KHARCARIID ON TBLKASAHAR(CARIID)",      "CREATE INDEX IND_KHARHESAPID ON TBLKASAHAR(HESAPID)",
        "CREATE INDEX IND_KHARKASAID ON TBLKASAHAR(KASAID)",      "CREATE INDEX IND_STOKBARKOD ON TBLSTOKKAYIT(BARKOD)",
    };
    const QStringList links = {
        "CREATE INDEX IND_CHARMODULID ON TBLCARIHAR(MODULID)",
        "CREATE INDEX IND_KHARMODULID ON TBLKASAHAR(MODULID)",
        "CREATE INDEX IND_HHARMODULID ON TBLBNKHESAPHAR(MODULID)",
        "CREATE INDEX IND_FATFATURANO ON TBLFATURABAS(FATURANO)",
        "CREATE INDEX IND_FIYATSTOKID ON TBLSTOKFIYAT(STOKID)",
        "CREATE INDEX IND_CARIBAKIYE ON TBLCARIBAKIYE(CARIID,DOVIZ)",
        "CREATE DESCENDING INDEX IND_CHAREKSTRESON ON TBLCARIHAR(CARIID,DOVIZ,TARIH,ID)",
        "CREATE INDEX IND_CHAREKSTRE ON TBLCARIHAR(CARIID,DOVIZ,TARIH,ID)",
        "CREATE INDEX IND_KHAREKSTRE ON TBLKASAHAR(KASAID,DOVIZ,TARIH,ID)",
        "CREATE INDEX IND_HHAREKSTRE ON TBLBNKHESAPHAR(HESAPID,DOVIZ,TARIH,ID)",
    };
    EXPECT_EQ(database::indexStatements(), want + links);
    // The size is asserted before first() is taken, because first() on an empty list is not
    // allowed.
    ASSERT_EQ(database::linkIndexes().size(), links.size());
    EXPECT_EQ(database::createIndexStatement(database::linkIndexes().first()), links.first());
    // Twelve plus ten gives 22. The drop statements follow the order of creation, so position 11
    // is the last of the twelve (IND_STOKBARKOD) and last() is the last of the posting links.
    ASSERT_EQ(database::dropIndexStatements().size(), 22);
    EXPECT_EQ(database::dropIndexStatements().first(), QStringLiteral("DROP INDEX IND_HHARCARIID"));
    EXPECT_EQ(database::dropIndexStatements().at(11), QStringLiteral("DROP INDEX IND_STOKBARKOD"));
    EXPECT_EQ(database::dropIndexStatements().last(), QStringLiteral("DROP INDEX IND_HHAREKSTRE"));
}

TEST(SchemaIndexes, AllRunOnATemplateCopyAndCanBeDroppedAgain) {
    OPEN_TEMPLATE(db);
    // Counts the indexes that are neither the system's nor the support of a constraint. Firebird
    // builds an index of its own for each primary, unique or foreign key, and without the NOT
    // EXISTS part those would be counted and the starting value would not be 0.
    const QString userIndexes = QStringLiteral(
        "SELECT COUNT(*) FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
        "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME)");
    ASSERT_EQ(db.scalar(userIndexes).toInt64(), 0);

    // Each statement gets its own commit because Firebird defers the building of an index to the
    // commit. The catalogue query below and the inserts then work with finished indexes.
    for (const QString& sql : database::indexStatements()) {
        EXPECT_NO_THROW(db.exec(sql)) << sql.toStdString();
        db.commit();
    }
    for (const database::IndexDef& i : database::indexes()) {
        // The join gives one row per index column, in key order. IND_CHAREKSTRE on
        // CARIID,DOVIZ,TARIH,ID therefore comes back as four rows, and row r must match the r-th
        // name of the split column list. RDB$INDEX_TYPE is 1 for a descending index, and COALESCE
        // reads a NULL flag as 0.
        const db::RowSet rs = db.select(QStringLiteral("SELECT TRIM(I.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME), "
                                                       "COALESCE(I.RDB$UNIQUE_FLAG, 0), COALESCE(I.RDB$INDEX_TYPE, 0) "
                                                       "FROM RDB$INDICES I "
                                                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                                       "WHERE I.RDB$INDEX_NAME = :N ORDER BY S.RDB$FIELD_POSITION"),
                                        {{"N", db::Value(i.name)}});
        const QStringList columns = i.column.split(u',');
        // Asserted, not just expected: with more rows than columns, columns.at(r) below would run
        // past the end of the list.
        ASSERT_EQ(rs.rowCount(), columns.size()) << i.name.toStdString();
        for (int r = 0; r < rs.rowCount(); ++r) {
            EXPECT_EQ(rs.value(r, 0).toString(), i.table);
            EXPECT_EQ(rs.value(r, 1).toString(), columns.at(r)) << i.name.toStdString();
            EXPECT_EQ(rs.value(r, 2).toInt(), 0) << "non-unique";
            EXPECT_EQ(rs.value(r, 3).toInt(), i.descending ? 1 : 0) << i.name.toStdString() << " direction";
        }
    }
    // A barcode lookup works through the new index with Turkish text.
    db.exec(QStringLiteral("INSERT INTO TBLSTOKKAYIT (BARKOD) VALUES (:B)"), {{"B", db::Value("İĞŞ-869")}});
    // The text goes in and is looked up as a bound parameter, so the count of 1 also shows that İ,
    // Ğ and Ş come through the conversion to the column's character set unchanged.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSTOKKAYIT WHERE BARKOD = :B"), {{"B", db::Value("İĞŞ-869")}})
                  .toInt64(),
              1);
    db.commit();

    // A second creation fails at the first index (what the transfer tool reports on a database that has them).
    EXPECT_THROW(db.exec(database::indexStatements().first()), db::Error);
    // Closes the work of the refused statement before the drops begin.
    db.commit();

    for (const QString& sql : database::dropIndexStatements()) {
        EXPECT_NO_THROW(db.exec(sql)) << sql.toStdString();
        db.commit();
    }
    // Back to the starting count. A created index that the drop list left out would keep this
    // above 0.
    EXPECT_EQ(db.scalar(userIndexes).toInt64(), 0);
}
