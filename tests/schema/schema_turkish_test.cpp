// Text is WIN1254 with the Turkish collation: the name and barcode searches rely on UPPER and case-insensitive
// matching mapping i to İ and ı to I.

#include "tests/schema/schema_db.h"

#include <gtest/gtest.h>

using schematest::SchemaDb;

namespace {

// The order matters: the rows are read back by ID and compared with this array by position. Dotted
// and dotless i occur in both cases, and the searches below count their hits against exactly these
// seven names.
const char* const names[] = {"istanbul ticaret", "İZMİR GIDA", "ılık su", "Işık Ltd", "çiğdem", "ŞEKER", "öz gül"};

// The ID is left out, so the table's generator numbers the rows in the order of the array. Nothing
// is committed; the tests read the rows through the same SchemaDb.
void fill(SchemaDb& db) {
    for (const char* n : names)
        db.exec(QStringLiteral("INSERT INTO TBLCARIKAYIT (UNVANSIRKET) VALUES (:US)"), {{"US", db::Value(n)}});
}

}  // namespace

TEST(SchemaTurkish, UpperMapsDottedAndDotlessI) {
    OPEN_TEMPLATE(db);
    fill(db);
    const db::RowSet rs = db.select(QStringLiteral("SELECT UNVANSIRKET, UPPER(UNVANSIRKET) FROM TBLCARIKAYIT ORDER BY ID"));
    // Entry r is the upper case of names[r]. Plain ASCII rules would turn "istanbul" into
    // "ISTANBUL"; the Turkish collation has to give "İSTANBUL", while "ılık" becomes "ILIK".
    const char* const upper[] = {"İSTANBUL TİCARET", "İZMİR GIDA", "ILIK SU", "IŞIK LTD", "ÇİĞDEM", "ŞEKER", "ÖZ GÜL"};
    ASSERT_EQ(rs.rowCount(), 7);
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(rs.value(r, 0).toString(), QString::fromUtf8(names[r])) << "stored as typed";
        EXPECT_EQ(rs.value(r, 1).toString(), QString::fromUtf8(upper[r]));
    }
}

TEST(SchemaTurkish, CaseInsensitiveSearches) {
    OPEN_TEMPLATE(db);
    fill(db);
    struct Case {
        const char* what;
        const char* sql;
        const char* param;
        int hits;
    };
    // The UPPER cases cast the parameter to the column's character set and collation so that both
    // sides are raised by the same Turkish rules: "%ılık%" becomes "%ILIK%" and finds "ILIK SU".
    // CONTAINING ignores case without a cast. The last case differs from the stored "İZMİR GIDA"
    // in letter case only and must find nothing.
    const Case cases[] = {
        {"CONTAINING, lower finds upper", "UNVANSIRKET CONTAINING :P", "izmir", 1},
        {"CONTAINING, upper finds lower", "UNVANSIRKET CONTAINING :P", "İSTANBUL", 1},
        {"CONTAINING, dotless I", "UNVANSIRKET CONTAINING :P", "IŞIK", 1},
        {"CONTAINING keeps i and ı apart", "UNVANSIRKET CONTAINING :P", "isik", 0},
        {"UPPER LIKE", "UPPER(UNVANSIRKET) LIKE UPPER(CAST(:P AS VARCHAR(100) CHARACTER SET WIN1254) COLLATE PXW_TURK)",
         "%ılık%", 1},
        {"UPPER LIKE with i", "UPPER(UNVANSIRKET) LIKE UPPER(CAST(:P AS VARCHAR(100) CHARACTER SET WIN1254) COLLATE PXW_TURK)",
         "istanbul%", 1},
        {"UPPER equals", "UPPER(UNVANSIRKET) = UPPER(CAST(:P AS VARCHAR(100) CHARACTER SET WIN1254) COLLATE PXW_TURK)",
         "çİğdem", 1},
        {"plain equals stays exact", "UNVANSIRKET = :P", "İzmir gıda", 0},
    };
    // The condition is joined in as Latin-1 text, so it has to stay plain ASCII; Turkish letters
    // belong in the bound parameter.
    for (const Case& c : cases)
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCARIKAYIT WHERE ") + QLatin1String(c.sql),
                            {{"P", db::Value(c.param)}})
                      .toInt64(),
                  c.hits)
            << c.what;

    // The barcode search of the retail screen, on the stock card.
    db.exec(QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKCINSI, BARKOD) VALUES ('KALEM', 'ab-ik1')"));
    // The stored "ab-ik1" is raised to "AB-İK1", with a dotted İ, which is what the parameter
    // holds. An ASCII upper case would give "AB-IK1" and no hit.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSTOKKAYIT WHERE UPPER(BARKOD) = "
                                       "UPPER(CAST(:B AS VARCHAR(50) CHARACTER SET WIN1254) COLLATE PXW_TURK)"),
                        {{"B", db::Value("AB-İK1")}})
                  .toInt64(),
              1);
}

TEST(SchemaTurkish, SortsInTurkishAlphabetOrder) {
    OPEN_TEMPLATE(db);
    // Inserted out of order so that only ORDER BY can sort them. By byte value ç, ı and ş would
    // land after z in WIN1254. If ğ were merely an accented g, the shorter "ğ" would come before
    // "gaz", and "öğün" before "otel"; the Turkish alphabet puts both after.
    const char* const words[] = {"zeytin", "çay", "cam", "ılgın", "incir", "şeker", "sabun", "öğün", "otel", "üzüm",
                                 "uzun", "ğ", "gaz", "dal"};
    for (const char* w : words)
        db.exec(QStringLiteral("INSERT INTO TBLSTOKGRUP (GRUPADI) VALUES (:G)"), {{"G", db::Value(w)}});
    const db::RowSet rs = db.select(QStringLiteral("SELECT GRUPADI FROM TBLSTOKGRUP ORDER BY GRUPADI"));
    QStringList got;
    for (int r = 0; r < rs.rowCount(); ++r)
        got << rs.value(r, 0).toString();
    const QStringList want = QString::fromUtf8("cam çay dal gaz ğ ılgın incir otel öğün sabun şeker uzun üzüm zeytin")
                                 .split(u' ');
    EXPECT_EQ(got, want);
}

TEST(SchemaTurkish, TextTheCharacterSetLacksIsRefusedNotMangled) {
    OPEN_TEMPLATE(db);
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO TBLCARIKAYIT (UNVANSIRKET) VALUES (:US)"),
                         {{"US", db::Value("Ελλάδα 漢字")}}),
                 db::Error);
    // A title one character longer than its column is refused as well.
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAADI) VALUES (:K)"),
                         {{"K", db::Value("ĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞ")}}),
                 db::Error);
    // The longest title that fits. Ğ takes two bytes in UTF-8 and one in WIN1254, so this insert
    // shows that the limit counts characters. The scalar query after it expects a single row, so
    // the refused title must have left none behind.
    db.exec(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAADI) VALUES (:K)"), {{"K", db::Value("ĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞ")}});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT KASAADI FROM TBLKASAKAYIT")).toString(),
              QString::fromUtf8("ĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞĞ"));
}
