/*
 * Checks db::Query, db::Transaction and the error classification against a real engine: values go
 * in by parameter name, come back through openAll() or next(), and are compared by content, type
 * and null state. Each QueryTest starts with the table T that SetUp() creates, and usually writes
 * and reads through the same Transaction object, with a commit between where stored data matters.
 * Refused statements are expected as db::Error, judged by kind and by text. The disk-full test
 * needs no database, as it passes error codes straight to classifyCodes(). The last line of the
 * code gives the parameterized tests the values they run with.
 */
#include "db_test_util.h"

#include <ibase.h>

#include <cerrno>

using namespace db;
using decimal::Decimal;
using dbtest::EngineTest;

// Adds the table T to the base fixture, with a column for each kind of value the tests convert:
// padded and unpadded text, two decimal scales, integers of three widths, double, date and time
// types, and text and binary blobs.
class QueryTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip in the base SetUp() returns only from that function, so without this check the
        // CREATE statements would still run.
        if (IsSkipped())
            return;
        exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(40), KOD CHAR(6), "
                            "TUTAR NUMERIC(18,2), FIYAT NUMERIC(18,4), ORAN DOUBLE PRECISION, "
                            "BUYUK BIGINT, KUCUK SMALLINT, TARIH DATE, SAAT TIME, ZAMAN TIMESTAMP, "
                            "NOTU BLOB SUB_TYPE TEXT, RESIM BLOB SUB_TYPE BINARY)"));
        exec(QStringLiteral("CREATE GENERATOR GEN_T_ID"));
        // The trigger fills ID only when an insert leaves it out. Inserts that give their own ID
        // do not advance the generator, so the first ID it hands out in a new table is 1.
        exec(QStringLiteral("CREATE TRIGGER T_BI FOR T ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                            "IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_T_ID; END"));
    }
};

TEST_P(QueryTest, TurkishTextRoundTripsAndIsStoredAsWin1254)
{
    // Twelve letters, none of them ASCII, so the encodings differ in length: 12 bytes in WIN1254
    // against 24 in UTF-8. The doubled text in NOTU must therefore measure 24 bytes, not 48.
    const QString turkish = QStringLiteral("İĞÜŞÇÖığüşçö");
    Transaction tr(conn());
    Query ins(tr, QStringLiteral("INSERT INTO T (AD, KOD, NOTU) VALUES (:AD, :KOD, :NOTU) RETURNING ID"));
    ins.setParam(QStringLiteral("AD"), turkish);
    ins.setParam(QStringLiteral("KOD"), QStringLiteral("ŞÇ"));
    ins.setParam(QStringLiteral("NOTU"), turkish + turkish);
    ins.execute();
    const qint64 id = ins.value(QStringLiteral("ID")).toInt64();
    tr.commit();

    // The same Transaction object serves again after its commit, so this reads the committed row.
    Query sel(tr, QStringLiteral("SELECT AD, KOD, NOTU, OCTET_LENGTH(AD) AS AD_BYTES, OCTET_LENGTH(NOTU) AS NOTU_BYTES, "
                                 "CAST(NOTU AS VARCHAR(100)) AS NOTU_TEXT FROM T WHERE ID = :ID"));
    sel.setParam(QStringLiteral("ID"), id);
    const RowSet rs = sel.openAll();
    ASSERT_EQ(rs.rowCount(), 1);
    // The lower-case name is deliberate: a column is found whatever the case of the name asked
    // for.
    EXPECT_EQ(rs.value(0, QStringLiteral("ad")).toString(), turkish);
    EXPECT_EQ(rs.value(0, QStringLiteral("KOD")).toString(), QStringLiteral("ŞÇ")) << "CHAR padding is trimmed";
    EXPECT_EQ(rs.value(0, QStringLiteral("NOTU")).toString(), turkish + turkish);
    // One byte per letter: the column holds WIN1254, not UTF-8 bytes under a WIN1254 label.
    EXPECT_EQ(rs.value(0, QStringLiteral("AD_BYTES")).toInt(), turkish.size());
    EXPECT_EQ(rs.value(0, QStringLiteral("NOTU_BYTES")).toInt(), 2 * turkish.size());
    // Here the engine itself turns the blob into text, which comes out right only if the blob's
    // bytes match the character set it is declared with.
    EXPECT_EQ(rs.value(0, QStringLiteral("NOTU_TEXT")).toString(), turkish + turkish);
}

// Both Ω and ₺ are missing from WIN1254. The insert has to fail as a whole, and the count
// afterwards shows that no altered text was stored.
TEST_P(QueryTest, LetterOutsideWin1254IsRefusedNotWrittenAsQuestionMark)
{
    Transaction tr(conn());
    Query ins(tr, QStringLiteral("INSERT INTO T (AD) VALUES (:AD)"));
    ins.setParam(QStringLiteral("AD"), QStringLiteral("Ωmega ₺"));
    try {
        ins.execute();
        // FAIL() returns from the test and throws nothing, so it cannot be caught by the handler
        // below.
        FAIL() << "a letter WIN1254 lacks was accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Arithmetic) << e.what();
    }
    tr.rollback();
    Transaction tr2(conn());
    EXPECT_EQ(scalar(tr2, QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
}

TEST_P(QueryTest, RefusedValuesGetASentenceThatSaysWhy)
{
    struct Case {
        const char *column;
        Value value;
        QString says;
    };
    // Each value lies just outside what its column can take: an emoji WIN1254 does not have, 41
    // letters for a VARCHAR(40), and 70000 for a SMALLINT that ends at 32767.
    const Case cases[] = {
        {"AD", Value(QStringLiteral("Teşekkürler 🙂")), QStringLiteral("Türkçe karakter setinde (WIN1254) bulunmayan")},
        {"AD", Value(QString(41, u'Ş')), QStringLiteral("alanın alabileceği uzunluktan uzun")},
        {"KUCUK", Value(qint64(70000)), QStringLiteral("alanın alabileceği değerden büyük")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        Transaction tr(conn());
        // A column name cannot be a parameter, so it is put into the text from the fixed list
        // above; the value itself is still bound as :V.
        Query ins(tr, QStringLiteral("INSERT INTO T (%1) VALUES (:V)").arg(QLatin1String(c.column)));
        ins.setParam(QStringLiteral("V"), c.value);
        try {
            ins.execute();
            // Unlike FAIL(), this records the failure and carries on, so the remaining cases still
            // run.
            ADD_FAILURE() << "the value was accepted";
        } catch (const Error &e) {
            // All three refusals share one kind, so turkishMessage() has to draw on more than the
            // kind to choose its sentence.
            EXPECT_EQ(e.kind(), ErrorKind::Arithmetic) << e.what();
            EXPECT_TRUE(turkishMessage(e).contains(c.says)) << turkishMessage(e).toStdString() << " / " << e.what();
        }
        tr.rollback();
    }
}

TEST(ErrorKinds, AFullDiskIsToldFromOtherWriteErrors)
{
    // What the engine reports for a write that found no space: "I/O error during write ..." with errno.
    const QVector<qint64> codes = {isc_io_error, isc_io_write_err};
    // The engine codes are the same in both calls and only the system error number differs: ENOSPC
    // makes it a full disk, EIO a database that cannot be reached.
    EXPECT_EQ(classifyCodes(codes, ENOSPC), ErrorKind::DiskFull);
    EXPECT_EQ(classifyCodes(codes, EIO), ErrorKind::DatabaseMissing);
    // The backup's own "free disk space exhausted", with or without the system's error number beside it.
    EXPECT_EQ(classifyCodes({isc_gbak_disk_space_ex, isc_gbak_read_error}), ErrorKind::DiskFull);
    // A failed backup write says nothing about the cause by itself. With ENOSPC it counts as a
    // full disk, and without an error number, as in the next check, it stays Other.
    EXPECT_EQ(classifyCodes({isc_gbak_write_error, isc_gbak_read_error}, ENOSPC), ErrorKind::DiskFull);
    EXPECT_EQ(classifyCodes({isc_gbak_write_error, isc_gbak_read_error}), ErrorKind::Other);
    const Error full(classifyCodes(codes, ENOSPC), QStringLiteral("I/O error"), isc_io_error, codes, {}, ENOSPC);
    EXPECT_EQ(turkishMessage(full),
              QStringLiteral("Diskte yer kalmadığı için kayıt yazılamadı. Diskte yer açıp tekrar deneyin."));
}

TEST_P(QueryTest, DecimalsStayExactAtScalesTwoAndFour)
{
    Transaction tr(conn());
    Query ins(tr, QStringLiteral("INSERT INTO T (TUTAR, FIYAT) VALUES (:T, :F)"));
    // 0.10 + 0.20 and friends: a double sum drifts, the scaled integers do not.
    for (int i = 0; i < 1000; ++i) {
        // Decimal takes the unscaled integer and the scale, so {10, 2} is 0.10. Over 1000 rows the
        // remainder 0 comes 334 times and 1 and 2 come 333 times each: 33.40 + 66.60 + 99.90 =
        // 199.90, the sum expected below.
        ins.setParam(QStringLiteral("T"), Decimal{10 + (i % 3) * 10, 2});      // 0.10, 0.20, 0.30
        ins.setParam(QStringLiteral("F"), Decimal{1 + (i % 7) * 1111, 4});     // 0.0001 .. 0.6667
        ins.execute();
    }
    // Eighteen digits, the full precision of NUMERIC(18,2), and more than a double can hold
    // exactly.
    ins.setParam(QStringLiteral("T"), *Decimal::parseExact(u"9999999999999999.99"));
    ins.setParam(QStringLiteral("F"), *Decimal::parseExact(u"-12345678901234.5678"));
    ins.execute();
    tr.commit();

    // The limit keeps the one huge row out of the sums; the query for TUTAR > 1 then picks up that
    // row alone.
    Query sum(tr, QStringLiteral("SELECT SUM(TUTAR) AS S2, SUM(FIYAT) AS S4 FROM T WHERE TUTAR < 1"));
    const RowSet rs = sum.openAll();
    EXPECT_EQ(rs.value(0, QStringLiteral("S2")).type(), Value::Type::Decimal);
    EXPECT_EQ(rs.value(0, QStringLiteral("S2")).toDecimal().toString(), QStringLiteral("199.90"));
    qint64 expected4 = 0;
    for (int i = 0; i < 1000; ++i)
        expected4 += 1 + (i % 7) * 1111;
    // The expected sum is built from the same scaled integers, with no floating point: 3330667 at
    // scale 4, which is 333.0667.
    EXPECT_EQ(rs.value(0, QStringLiteral("S4")).toDecimal(), (Decimal{expected4, 4}));

    Query big(tr, QStringLiteral("SELECT TUTAR, FIYAT FROM T WHERE TUTAR > 1"));
    const RowSet b = big.openAll();
    ASSERT_EQ(b.rowCount(), 1);
    EXPECT_EQ(b.value(0, 0).toDecimal().toString(), QStringLiteral("9999999999999999.99"));
    EXPECT_EQ(b.value(0, 1).toDecimal().toString(), QStringLiteral("-12345678901234.5678"));
    EXPECT_EQ(b.columns()[0].scale, 2);
    EXPECT_EQ(b.columns()[1].scale, 4);

    // A product of scale 2 and scale 4 is scale 6 in 64 bits: beyond about 9.2e12 it overflows, and
    // that is an error, not a wrong amount.
    Query mul(tr, QStringLiteral("SELECT CAST(:A AS NUMERIC(18,2)) * CAST(:B AS NUMERIC(18,4)) FROM RDB$DATABASE"));
    mul.setParam(QStringLiteral("A"), *Decimal::parseExact(u"1234567.89"));
    mul.setParam(QStringLiteral("B"), *Decimal::parseExact(u"2.5000"));
    EXPECT_EQ(mul.openAll().value(0, 0).toDecimal().toString(), QStringLiteral("3086419.725000"));
    // B keeps its 2.5000 from the run before. The product is 22500000000000, which at scale 6
    // needs the integer 2.25e19, above the 64-bit limit of about 9.22e18.
    mul.setParam(QStringLiteral("A"), *Decimal::parseExact(u"9000000000000.00"));
    try {
        mul.openAll();
        FAIL() << "overflow not reported";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::Arithmetic) << e.what();
    }
}

// Binds values whose types differ from their columns' types. The conversion is left to the engine,
// and what comes back has the type and scale of the column, not of the parameter.
TEST_P(QueryTest, ParameterTypesComeFromTheValuesAndTheEngineConverts)
{
    Transaction tr(conn());
    Query ins(tr, QStringLiteral("INSERT INTO T (TUTAR, FIYAT, ORAN, BUYUK, KUCUK, AD) VALUES (:A, :B, :C, :D, :E, :F)"));
    ins.setParam(QStringLiteral("A"), Decimal{1005, 3});       // 1.005 onto scale 2: half away from zero
    ins.setParam(QStringLiteral("B"), 7);                       // an integer into NUMERIC(18,4)
    ins.setParam(QStringLiteral("C"), Decimal{125, 2});        // exact into a double column
    // This is 2^53 + 1. Passing through a double anywhere on the way would turn it into
    // 9007199254740992.
    ins.setParam(QStringLiteral("D"), qint64(9007199254740993)); // beyond double's exact range
    ins.setParam(QStringLiteral("E"), QStringLiteral("12"));    // text into SMALLINT
    ins.setParam(QStringLiteral("F"), 42);                      // a number into VARCHAR
    ins.execute();
    Query sel(tr, QStringLiteral("SELECT TUTAR, FIYAT, ORAN, BUYUK, KUCUK, AD FROM T"));
    const RowSet rs = sel.openAll();
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.value(0, 0).toDecimal().toString(), QStringLiteral("1.01"));
    EXPECT_EQ(rs.value(0, 1).toDecimal().toString(), QStringLiteral("7.0000"));
    EXPECT_DOUBLE_EQ(rs.value(0, 2).toDouble(), 1.25);
    EXPECT_EQ(rs.value(0, 3).toInt64(), 9007199254740993LL);
    // The parameter was text, yet the value read is a 16-bit integer, because the result follows
    // the SMALLINT column.
    EXPECT_EQ(rs.value(0, 4).type(), Value::Type::Int16);
    EXPECT_EQ(rs.value(0, 4).toInt(), 12);
    EXPECT_EQ(rs.value(0, 5).toString(), QStringLiteral("42"));
}

TEST_P(QueryTest, DatesAndTimesAtTheirEdges)
{
    struct Case {
        QDate date;
        QTime time;
        QDateTime stamp;
    };
    const Case cases[] = {
        {QDate(1858, 11, 17), QTime(0, 0), QDateTime(QDate(1858, 11, 17), QTime(0, 0))}, // day zero of the engine
        {QDate(1858, 11, 16), QTime(0, 0, 0, 1), QDateTime(QDate(1, 1, 1), QTime(0, 0))}, // before day zero
        {QDate(2024, 2, 29), QTime(23, 59, 59, 999), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999))},
        {QDate(9999, 12, 31), QTime(12, 0), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999))},
    };
    Transaction tr(conn());
    Query ins(tr, QStringLiteral("INSERT INTO T (ID, TARIH, SAAT, ZAMAN) VALUES (:ID, :D, :T, :S)"));
    // IDs are numbered from 1 in the order of the cases, so ORDER BY ID makes row i belong to
    // cases[i].
    int id = 0;
    for (const Case &c : cases) {
        ins.setParam(QStringLiteral("ID"), ++id);
        ins.setParam(QStringLiteral("D"), c.date);
        ins.setParam(QStringLiteral("T"), c.time);
        ins.setParam(QStringLiteral("S"), c.stamp);
        ins.execute();
    }
    Query sel(tr, QStringLiteral("SELECT TARIH, SAAT, ZAMAN, EXTRACT(WEEKDAY FROM TARIH) AS WD FROM T ORDER BY ID"));
    const RowSet rs = sel.openAll();
    // Has to stop the test on a mismatch, since the loop below uses the row number as an index
    // into cases.
    ASSERT_EQ(rs.rowCount(), int(std::size(cases)));
    for (int i = 0; i < rs.rowCount(); ++i) {
        SCOPED_TRACE(cases[i].date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(rs.value(i, 0).toDate(), cases[i].date);
        EXPECT_EQ(rs.value(i, 1).toTime(), cases[i].time);
        // Qt counts Monday as 1 and Sunday as 7, and the remainder by 7 turns Sunday into 0 as the
        // engine has it. 29 February 2024, a Thursday, gives 4 on both sides.
        EXPECT_EQ(rs.value(i, 2).toDateTime(), cases[i].stamp);
        // The engine agrees about which day it is (0 = Sunday), so the day count is not off by one.
        EXPECT_EQ(rs.value(i, 3).toInt(), cases[i].date.dayOfWeek() % 7);
    }
}

TEST_P(QueryTest, BlobOverOneMegabyteRoundTrips)
{
    // 1572881 bytes. The odd 17 at the end leaves a short last piece whenever the blob is moved in
    // blocks of an even size.
    QByteArray picture(1536 * 1024 + 17, Qt::Uninitialized);
    // With i * 131 alone the bytes would repeat every 256. Adding i / 7 stretches that to 1792,
    // which divides no power of two, so a block of such a size written to its neighbour's place
    // shows up.
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = char((i * 131 + i / 7) & 0xff);
    Transaction tr(conn());
    Query ins(tr, QStringLiteral("INSERT INTO T (RESIM) VALUES (:R) RETURNING ID"));
    ins.setParam(QStringLiteral("R"), picture);
    ins.execute();
    const Value id = ins.value(0);
    tr.commit();
    Query sel(tr, QStringLiteral("SELECT RESIM, OCTET_LENGTH(RESIM) FROM T WHERE ID = :ID"));
    sel.setParam(QStringLiteral("ID"), id);
    const RowSet rs = sel.openAll();
    ASSERT_EQ(rs.rowCount(), 1);
    // The engine's own length is checked apart from the content, which tells a short write from a
    // short read.
    EXPECT_EQ(rs.value(0, 1).toInt64(), picture.size());
    // Compared inside EXPECT_TRUE so that a failure does not print over a megabyte of bytes.
    EXPECT_TRUE(rs.value(0, 0).toBytes() == picture);
}

TEST_P(QueryTest, ReturningIdAndRowsAffected)
{
    Transaction tr(conn());
    Query ins(tr, QStringLiteral("INSERT INTO T (AD) VALUES (:AD) RETURNING ID"));
    QList<qint64> ids;
    for (const char *name : {"a", "b", "c", "d"}) {
        ins.setParam(QStringLiteral("AD"), name);
        const RowSet rs = ins.openAll(); // "opening" an insert gives its one returned row
        ASSERT_EQ(rs.rowCount(), 1);
        ids << rs.value(0, QStringLiteral("ID")).toInt64();
    }
    // Depends on the generator being new for this test and on the trigger filling in the ID that
    // the insert leaves out.
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 4}));

    Query upd(tr, QStringLiteral("UPDATE T SET AD = 'x' WHERE ID >= :FROM"));
    upd.setParam(QStringLiteral("FROM"), 2);
    // IDs 2, 3 and 4 match. The same count is returned by execute() and stays readable through
    // rowsAffected().
    EXPECT_EQ(upd.execute(), 3);
    EXPECT_EQ(upd.rowsAffected(), 3);
    Query del(tr, QStringLiteral("DELETE FROM T WHERE ID = :ID"));
    del.setParam(QStringLiteral("ID"), 99);
    // A statement that matches no row gives 0 and raises no error.
    EXPECT_EQ(del.execute(), 0);
    del.setParam(QStringLiteral("ID"), 1);
    EXPECT_EQ(del.execute(), 1);
    tr.commit();
}

// Shows how names are found in the SQL text: without regard to case, once per name, and not inside
// string literals or comments.
TEST_P(QueryTest, NamedParametersBindOneValuePerNameAndUnsetIsNull)
{
    Transaction tr(conn());
    exec(QStringLiteral("INSERT INTO T (ID, AD, BUYUK) VALUES (1, 'a', 5)"));
    exec(QStringLiteral("INSERT INTO T (ID, AD, BUYUK) VALUES (2, ':KID', 7)"));
    // The same name twice, a marker inside a string and a comment left alone.
    Query q(tr, QStringLiteral("SELECT ID FROM T WHERE (BUYUK = :kid OR ID = :KID) /* :NOPE */ "
                               "AND AD <> ':KID' -- :NOPE\n ORDER BY ID"));
    // The list keeps the spelling met first, while setParam() below reaches the same parameter as
    // KID. The line break inside the SQL ends the -- comment, so ORDER BY is still part of the
    // statement.
    EXPECT_EQ(q.paramNames(), QStringList{QStringLiteral("kid")});
    q.setParam(QStringLiteral("KID"), 5);
    RowSet rs = q.openAll();
    ASSERT_EQ(rs.rowCount(), 1);
    // With 5 bound to both places, row 1 matches through BUYUK = 5; row 2 has 7 and 2 and does
    // not.
    EXPECT_EQ(rs.value(0, 0).toInt(), 1);

    try {
        q.setParam(QStringLiteral("NOPE"), 1);
        FAIL() << "a name the SQL does not have was accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::UnknownParameter);
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QLatin1String("NOPE")), -1);
    }

    // Unset parameters go as NULL, whatever their column type.
    Query ins(tr, QStringLiteral("INSERT INTO T (ID, AD, TUTAR, TARIH, NOTU) VALUES (:ID, :AD, :TUTAR, :TARIH, :NOTU)"));
    ins.setParam(QStringLiteral("ID"), 3);
    ins.execute();
    ins.setParam(QStringLiteral("ID"), 4);
    // Row 3 left AD unset and row 4 sets it to an empty Value; the count of 2 below shows that
    // both were stored as NULL.
    ins.setParam(QStringLiteral("AD"), Value()); // explicitly NULL
    ins.execute();
    Query nulls(tr, QStringLiteral("SELECT COUNT(*) FROM T WHERE ID IN (3, 4) AND AD IS NULL AND TUTAR IS NULL "
                                   "AND TARIH IS NULL AND NOTU IS NULL"));
    EXPECT_EQ(nulls.openAll().value(0, 0).toInt(), 2);
    Query sel(tr, QStringLiteral("SELECT AD, TUTAR FROM T WHERE ID = 3"));
    rs = sel.openAll();
    EXPECT_TRUE(rs.value(0, 0).isNull());
    EXPECT_TRUE(rs.value(0, 1).isNull());
    // A NULL becomes an invalid QVariant, not a zero amount.
    EXPECT_FALSE(rs.value(0, 1).toVariant().isValid());
}

TEST_P(QueryTest, OptionalFilterParameterUsedAsNullTestAndAsValue)
{
    // "(:P IS NULL OR col = :P)": the engine describes the first use as type NULL, the second as
    // the column's type; one value serves both.
    exec(QStringLiteral("INSERT INTO T (ID, AD, TARIH) VALUES (1, 'Ankara', '2026-03-01')"));
    exec(QStringLiteral("INSERT INTO T (ID, AD, TARIH) VALUES (2, 'İzmir', '2026-04-01')"));
    Transaction tr(conn());
    Query q(tr, QStringLiteral("SELECT COUNT(*) FROM T WHERE (:AD IS NULL OR AD = :AD) "
                               "AND (:BAS IS NULL OR TARIH >= :BAS)"));
    struct Case {
        Value ad, bas;
        int count;
    };
    // The date 15 March lies between the two rows: Ankara is from 1 March, İzmir from 1 April. The
    // date alone therefore finds İzmir, and Ankara together with the date finds nothing.
    const Case cases[] = {
        {Value(), Value(), 2},
        {QStringLiteral("İzmir"), Value(), 1},
        {Value(), QDate(2026, 3, 15), 1},
        {QStringLiteral("Ankara"), QDate(2026, 3, 15), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ad.toString().toStdString() + " " + c.bas.toString().toStdString());
        // Both parameters are set on every round, since a value stays bound until it is replaced.
        // Binding an empty Value is what switches a filter off again.
        q.setParam(QStringLiteral("AD"), c.ad);
        q.setParam(QStringLiteral("BAS"), c.bas);
        EXPECT_EQ(q.openAll().value(0, 0).toInt(), c.count);
    }
}

TEST_P(QueryTest, ValuesAreNeverSplicedIntoTheText)
{
    Transaction tr(conn());
    exec(QStringLiteral("INSERT INTO T (ID, AD) VALUES (1, 'keep')"));
    // Pasted into the SQL, the quote would close the string and the rest would be read as
    // statements. As a bound value it has to come back letter for letter, with the 'keep' row
    // still there.
    const QString hostile = QStringLiteral("x'); DELETE FROM T; --");
    Query ins(tr, QStringLiteral("INSERT INTO T (ID, AD) VALUES (2, :AD)"));
    ins.setParam(QStringLiteral("AD"), hostile);
    ins.execute();
    Query sel(tr, QStringLiteral("SELECT AD FROM T ORDER BY ID"));
    const RowSet rs = sel.openAll();
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.value(1, 0).toString(), hostile);
}

TEST_P(QueryTest, ForwardFetchAndReopenWithNewParameters)
{
    Transaction tr(conn());
    Query ins(tr, QStringLiteral("INSERT INTO T (ID, BUYUK) VALUES (:ID, :ID * 10)"));
    for (int i = 1; i <= 50; ++i) {
        ins.setParam(QStringLiteral("ID"), i);
        ins.execute();
    }
    Query q(tr, QStringLiteral("SELECT ID, BUYUK FROM T WHERE ID > :MIN ORDER BY ID"));
    // Gives 50, 5 and 0 rows, so the last round opens a cursor that has nothing to fetch.
    for (int min : {0, 45, 50}) {
        q.setParam(QStringLiteral("MIN"), min);
        q.open();
        int n = 0;
        while (q.next()) {
            ++n;
            EXPECT_EQ(q.value(QStringLiteral("BUYUK")).toInt64(), q.value(0).toInt64() * 10);
        }
        EXPECT_EQ(n, 50 - min);
        // Reading past the last row closes the query, without an explicit close.
        EXPECT_FALSE(q.isOpen());
    }
    // A cursor left open does not survive a hard commit but the query can be opened again.
    q.setParam(QStringLiteral("MIN"), 0);
    q.open();
    ASSERT_TRUE(q.next());
    tr.commit();
    // The commit closes the cursor after one fetched row. The next open() starts from the
    // beginning with the MIN still bound.
    EXPECT_FALSE(q.isOpen());
    q.open();
    EXPECT_TRUE(q.next());
}

// Texts repeated down a column, texts that are each other's prefixes, trailing spaces that belong to a
// VARCHAR and padding that does not belong to a CHAR, empty texts and NULLs, a stretch of texts that never repeat
// and the repeated ones again after it: every row reads back as it was written, on every opening.
TEST_P(QueryTest, RepeatedAndChangingTextsDownAColumnReadBackAsWritten)
{
    const QStringList tekrar = {QStringLiteral("AB"), QStringLiteral("ABC"), QStringLiteral("AB "), QString(""),
                                QStringLiteral("Çıkış"), QStringLiteral("Cikis"), QStringLiteral("İĞ"), QStringLiteral("ab")};
    std::vector<std::pair<db::Value, db::Value>> yazilan; // AD, KOD by ID 1..n
    Transaction tr(conn());
    Query ins(tr, QStringLiteral("INSERT INTO T (ID, AD, KOD) VALUES (:ID, :AD, :KOD)"));
    // Stores one row and remembers what was written. The ID is always one more than the position
    // in yazilan, which is how the check below finds the expected pair.
    const auto yaz = [&](const db::Value &ad, const db::Value &kod) {
        ins.setParam(QStringLiteral("ID"), int(yazilan.size()) + 1);
        ins.setParam(QStringLiteral("AD"), ad);
        ins.setParam(QStringLiteral("KOD"), kod);
        ins.execute();
        yazilan.emplace_back(ad, kod);
    };
    // NULL comes at every ninth row and the texts repeat every eight, so the NULLs do not always
    // replace the same text.
    for (int i = 0; i < 40; ++i)
        yaz(i % 9 == 8 ? db::Value() : db::Value(tekrar.at(i % tekrar.size())),
            db::Value(i % 2 ? QStringLiteral("X") : QStringLiteral("XY")));
    for (int i = 0; i < 400; ++i) // more distinct texts than a column remembers
        yaz(db::Value(QStringLiteral("Tek %1").arg(i)), db::Value(QStringLiteral("K%1").arg(i % 40)));
    // Steps of 5 through eight texts still visit each one, but in another order: 0, 5, 2, 7, 4, 1,
    // 6, 3. The repeated texts thus return with different neighbours.
    for (int i = 0; i < 40; ++i)
        yaz(db::Value(tekrar.at((i * 5) % tekrar.size())), i % 4 ? db::Value(QStringLiteral("XY")) : db::Value());

    Query sel(tr, QStringLiteral("SELECT ID, AD, KOD FROM T WHERE ID > :MIN ORDER BY ID"));
    // There are 480 rows. The openings start at the first row, inside the first repeated stretch
    // at ID 31, and at ID 441 where the last stretch begins, so each one meets a different text
    // first.
    for (int min : {0, 30, 440}) {
        SCOPED_TRACE(min);
        sel.setParam(QStringLiteral("MIN"), min);
        const RowSet rs = sel.openAll();
        ASSERT_EQ(rs.rowCount(), int(yazilan.size()) - min);
        for (int r = 0; r < rs.rowCount(); ++r) {
            const auto &[ad, kod] = yazilan[std::size_t(rs.value(r, 0).toInt64() - 1)];
            EXPECT_TRUE(rs.value(r, 1) == ad) << "row " << r << ": " << rs.value(r, 1).toString().toStdString()
                                              << " against " << ad.toString().toStdString();
            // Checked on its own, because a NULL and an empty text both occur in this column and
            // must not be mistaken for each other.
            EXPECT_EQ(rs.value(r, 1).isNull(), ad.isNull()) << "row " << r;
            EXPECT_TRUE(rs.value(r, 2) == kod) << "row " << r << ": " << rs.value(r, 2).toString().toStdString()
                                               << " against " << kod.toString().toStdString();
        }
    }
}

TEST_P(QueryTest, BrokenSqlGivesAClearErrorAndTheTransactionCanRollBack)
{
    Transaction tr(conn());
    // Takes ID 1, so that the insert among the cases breaks the primary key.
    exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    struct Case {
        const char *sql;
        const char *needle;
    };
    const Case cases[] = {
        {"SELEC * FROM T", "Token unknown"},
        {"SELECT NOSUCH FROM T", "NOSUCH"},
        {"SELECT * FROM NOSUCHTABLE", "NOSUCHTABLE"},
        {"INSERT INTO T (ID) VALUES (1)", "PRIMARY"},
        {"SELECT 1/0 FROM RDB$DATABASE", "divide"},
        {"", "no SQL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        // Built outside the try block, so even for empty SQL the error has to come from openAll()
        // and not from the constructor.
        Query q(tr, QString::fromUtf8(c.sql));
        try {
            q.openAll();
            FAIL() << "no error";
        } catch (const Error &e) {
            EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QLatin1String(c.needle), 0, Qt::CaseInsensitive), -1)
                << e.what();
            // Whatever the engine's own text, the user has to get some Turkish sentence.
            EXPECT_FALSE(turkishMessage(e).isEmpty());
        }
    }
    // Failed statements leave the transaction open, and ending it remains the caller's task.
    EXPECT_TRUE(tr.isActive());
    EXPECT_NO_THROW(tr.rollback());
}

// TEST_P only defines the tests; googletest runs them once the suite is instantiated with
// parameter values.
DB_INSTANTIATE(QueryTest);
