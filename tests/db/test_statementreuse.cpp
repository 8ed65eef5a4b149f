// One prepared statement run for many rows keeps its input message between runs; what it writes and reads must
// be what a fresh statement writes and reads for each row, whatever lengths, NULLs and types the rows bring.
#include "db_test_util.h"

using namespace db;
using decimal::Decimal;
using dbtest::EngineTest;

namespace {

// Shared by the inserts and the selects, so that a column has the same index in each result. ID is
// left out because the comparing selects look rows up by it.
const char *const kColumns = "AD, KOD, TUTAR, FIYAT, ORAN, BUYUK, TARIH, SAAT, ZAMAN, NOTU";

// The members are Values so that one column can get a number, a text or NULL from one row to the
// next. Rows are brace-initialised, so the member order must stay that of kColumns.
struct Satir {
    Value ad, kod, tutar, fiyat, oran, buyuk, tarih, saat, zaman, notu;
};

// Sets each parameter of the insert on each call, NULLs included, so no value of the row before
// can stand in for one of this row.
void bind(Query &q, int id, const Satir &s)
{
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("AD"), s.ad);
    q.setParam(QStringLiteral("kod"), s.kod); // names in any case find their slot
    // The name is also accepted with its leading colon.
    q.setParam(QStringLiteral(":Tutar"), s.tutar);
    q.setParam(QStringLiteral("FIYAT"), s.fiyat);
    q.setParam(QStringLiteral("ORAN"), s.oran);
    q.setParam(QStringLiteral("BUYUK"), s.buyuk);
    q.setParam(QStringLiteral("TARIH"), s.tarih);
    q.setParam(QStringLiteral("SAAT"), s.saat);
    q.setParam(QStringLiteral("ZAMAN"), s.zaman);
    q.setParam(QStringLiteral("NOTU"), s.notu);
}

// The placeholders stand in the order of kColumns after ID. A column added there needs its
// parameter here and in bind, and a column in both tables.
QString insertInto(const char *table)
{
    return QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (:ID, :AD, :KOD, :TUTAR, :FIYAT, :ORAN, :BUYUK, :TARIH, "
                          ":SAAT, :ZAMAN, :NOTU)")
        .arg(QLatin1String(table), QLatin1String(kColumns));
}

} // namespace

class StatementReuseTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // tables would be created although the test is being skipped.
        if (IsSkipped())
            return;
        // Two tables of the same shape: YENIDEN is filled by the reused statement, TAZE by fresh
        // ones. Any difference between their rows then comes from the reuse and not from the
        // columns.
        for (const char *t : {"YENIDEN", "TAZE"})
            exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(40), KOD CHAR(6), "
                                "TUTAR NUMERIC(18,2), FIYAT NUMERIC(18,4), ORAN DOUBLE PRECISION, BUYUK BIGINT, "
                                "TARIH DATE, SAAT TIME, ZAMAN TIMESTAMP, NOTU BLOB SUB_TYPE TEXT)")
                     .arg(QLatin1String(t)));
    }
};

// Each row is written twice, by a statement that lives through the whole loop and by one built for
// that row alone, and the two tables are compared value by value. What a long text or a NULL
// leaves behind in the reused statement would show up as a difference in a later row.
TEST_P(StatementReuseTest, ReExecutedInsertWritesWhatFreshStatementsWrite)
{
    const QString uzun = QStringLiteral("ĞÜŞİÖÇğüşıöç").repeated(3) + QStringLiteral("abcd"); // 40 letters, 64 bytes
    const QDateTime an(QDate(2026, 5, 10), QTime(10, 30, 15, 250));
    // Texts growing and shrinking (one byte, many bytes, Turkish letters of two bytes, the column's full
    // length), NULLs between values of every type, decimals of other scales, integers and doubles into
    // numerics, a number into a text column and back.
    const Satir satirlar[] = {
        {QStringLiteral("a"), QStringLiteral("K1"), Decimal{150, 2}, Decimal{12345, 4}, 1.5, qint64(7),
         QDate(2026, 1, 1), QTime(8, 0), an, QStringLiteral("not")},
        {Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value()},
        {QStringLiteral("orta uzunlukta bir ad"), QStringLiteral("KOD-22"), Decimal{1005, 3}, 3, Decimal{25, 1},
         qint64(9007199254740993), QDate(1858, 11, 17), QTime(23, 59, 59, 999), an.addDays(-400),
         QStringLiteral("İğne").repeated(5000)},
        {uzun, QStringLiteral("Ş"), 42, 2.5, 3, Value(), QDate(9999, 12, 31), Value(), Value(), Value()},
        {QStringLiteral("kısa"), Value(), Value(), Decimal{-7, 0}, Value(), qint64(-1), Value(), QTime(0, 0),
         an, QStringLiteral("")},
        {QString(), QStringLiteral("ÇÇÇÇÇÇ"), Decimal{-99999, 2}, Value(), 0.1, 12, QDate(2024, 2, 29), QTime(12, 0),
         Value(), QStringLiteral("x")},
        {42, 7, QStringLiteral("12.34"), QStringLiteral("0.0001"), QStringLiteral("2"), QStringLiteral("5"),
         QStringLiteral("2026-03-01"), QStringLiteral("09:15:00"), QStringLiteral("2026-03-01 09:15:00"), QStringLiteral("17")},
        // Longer texts into the same numeric and date parameters, the rest of the row of the same types.
        {43, 8, QStringLiteral("-99999999.25"), QStringLiteral("123456.0001"),
         QStringLiteral("-2.5e3"), QStringLiteral("9007199254740993"), QStringLiteral("2026-12-31"),
         QStringLiteral("23:59:59.999"), QStringLiteral("2026-12-31 23:59:59.999"), QStringLiteral("on yedi")},
        {uzun, QStringLiteral("A"), Decimal{1, 2}, Decimal{1, 4}, -0.5, qint64(0), QDate(2026, 6, 30), QTime(1, 2, 3),
         an, Value()},
        {QStringLiteral("b"), QStringLiteral("B"), Decimal{2, 2}, Decimal{2, 4}, Value(), Value(), Value(), Value(),
         Value(), QStringLiteral("son")},
    };

    // Reads and writes share this transaction, so the selects below see the rows before they are
    // committed.
    Transaction tr(conn());
    // Must stay outside the loop: built inside it, this statement would be as fresh as the other
    // and the test would prove nothing.
    Query yeniden(tr, insertInto("YENIDEN"));
    int id = 0;
    for (const Satir &s : satirlar) {
        // IDs start at 1, so a row's ID is its index in satirlar plus one. After the loop id is
        // also the number of rows, and is used as such below.
        ++id;
        SCOPED_TRACE(id);
        bind(yeniden, id, s);
        EXPECT_EQ(yeniden.execute(), 1);
        Query taze(tr, insertInto("TAZE"));
        bind(taze, id, s);
        EXPECT_EQ(taze.execute(), 1);
    }

    // Read back through one re-opened select as well, row by row, against a fresh select per row.
    const QString sec = QStringLiteral("SELECT %1 FROM %2 WHERE ID = :ID");
    // Kept open for reuse like the insert: only its ID parameter changes between runs, while the
    // select on TAZE is built anew for each row.
    Query okuyan(tr, sec.arg(QLatin1String(kColumns), QStringLiteral("YENIDEN")));
    for (int i = 1; i <= id; ++i) {
        SCOPED_TRACE(i);
        okuyan.setParam(QStringLiteral("ID"), i);
        const RowSet a = okuyan.openAll();
        Query taze(tr, sec.arg(QLatin1String(kColumns), QStringLiteral("TAZE")));
        taze.setParam(QStringLiteral("ID"), i);
        const RowSet b = taze.openAll();
        ASSERT_EQ(a.rowCount(), 1);
        ASSERT_EQ(b.rowCount(), 1);
        for (int c = 0; c < a.columnCount(); ++c) {
            SCOPED_TRACE(a.columns().at(c).name.toStdString());
            // One row is NULL throughout, so this relies on two NULL Values comparing equal,
            // unlike in SQL. Both the write and the read differ between the sides, so a mismatch
            // here can come from either.
            EXPECT_EQ(a.value(0, c), b.value(0, c)) << a.value(0, c).toString().toStdString() << " / "
                                                    << b.value(0, c).toString().toStdString();
        }
    }

    // And what went in is what the rows said (the fresh statements are right, not merely alike).
    Query kontrol(tr, QStringLiteral("SELECT AD, KOD, TUTAR, CHAR_LENGTH(NOTU) FROM YENIDEN ORDER BY ID"));
    const RowSet rs = kontrol.openAll();
    ASSERT_EQ(rs.rowCount(), id);
    EXPECT_EQ(rs.value(0, 0).toString(), QStringLiteral("a"));
    EXPECT_TRUE(rs.value(1, 0).isNull());
    EXPECT_EQ(rs.value(2, 0).toString(), QStringLiteral("orta uzunlukta bir ad"));
    // 1.005 was bound with three decimals to a column with two, and is stored rounded half up as
    // 1.01.
    EXPECT_EQ(rs.value(2, 2).toDecimal().toString(), QStringLiteral("1.01"));
    // The four letters of "İğne" 5000 times make 20000 characters but 30000 bytes in UTF-8, so a
    // length counted in bytes would not match.
    EXPECT_EQ(rs.value(2, 3).toInt64(), 20000);
    EXPECT_EQ(rs.value(3, 0).toString(), uzun);
    // The engine pads CHAR(6) with blanks; the expected text has none, so they must be gone by the
    // time the value is read.
    EXPECT_EQ(rs.value(3, 1).toString(), QStringLiteral("Ş"));
    EXPECT_EQ(rs.value(4, 0).toString(), QStringLiteral("kısa"));
    EXPECT_EQ(rs.value(5, 0).toString(), QString()); // an empty text is no NULL
    // The row was given a null QString, which a Value takes as text. SQL NULL needs an empty
    // Value(), as in the second row.
    EXPECT_FALSE(rs.value(5, 0).isNull());
    EXPECT_EQ(rs.value(6, 0).toString(), QStringLiteral("42"));
    EXPECT_EQ(rs.value(6, 2).toDecimal().toString(), QStringLiteral("12.34"));
    EXPECT_EQ(rs.value(7, 2).toDecimal().toString(), QStringLiteral("-99999999.25"));
    EXPECT_EQ(rs.value(8, 0).toString(), uzun);
    EXPECT_EQ(rs.value(9, 0).toString(), QStringLiteral("b"));
    EXPECT_EQ(rs.value(9, 1).toString(), QStringLiteral("B"));
    tr.commit();
}

// Refused rows are mixed with good ones on a single statement, so a failed run has to leave it fit
// for the next row.
TEST_P(StatementReuseTest, TextTooLongForItsColumnIsRefusedAndTheStatementStaysUsable)
{
    Transaction tr(conn());
    Query ins(tr, QStringLiteral("INSERT INTO YENIDEN (ID, AD, KOD) VALUES (:ID, :AD, :KOD)"));
    struct Case {
        QString ad, kod;
        bool yazilir;
    };
    // The limit counts letters and not bytes: forty "İ" take 80 bytes in UTF-8 and still fit
    // VARCHAR(40). The 300-letter text comes right before the short last one, so leftovers of it
    // would be seen there.
    const Case cases[] = {
        {QStringLiteral("ilk"), QStringLiteral("A"), true},
        {QStringLiteral("x").repeated(41), QStringLiteral("B"), false},   // one over VARCHAR(40)
        {QStringLiteral("ikinci"), QStringLiteral("ABCDEFG"), false},     // one over CHAR(6)
        {QStringLiteral("İ").repeated(40), QStringLiteral("ÇÇÇÇÇÇ"), true}, // full, in two-byte letters
        {QStringLiteral("ş").repeated(300), QStringLiteral("C"), false},
        {QStringLiteral("son"), QStringLiteral("D"), true},
    };
    int id = 0;
    QStringList yazilan;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ad.left(10).toStdString());
        // Counts up for refused rows too. The stored IDs have gaps, but their order is that of the
        // cases, which the comparison at the end depends on.
        ins.setParam(QStringLiteral("ID"), ++id);
        ins.setParam(QStringLiteral("AD"), c.ad);
        ins.setParam(QStringLiteral("KOD"), c.kod);
        if (c.yazilir) {
            EXPECT_EQ(ins.execute(), 1);
            yazilan << c.ad;
        } else {
            // Caught by hand, since the kind of the error is checked as well. ADD_FAILURE does not
            // leave the loop, so the remaining cases still run.
            try {
                ins.execute();
                ADD_FAILURE() << "a text longer than its column was written";
            } catch (const Error &e) {
                // Firebird reports string truncation together with arithmetic exceptions, hence
                // this kind for a text.
                EXPECT_EQ(e.kind(), ErrorKind::Arithmetic) << e.what();
            }
        }
    }
    Query sel(tr, QStringLiteral("SELECT AD FROM YENIDEN ORDER BY ID"));
    const RowSet rs = sel.openAll();
    QStringList stored;
    for (int i = 0; i < rs.rowCount(); ++i)
        stored << rs.value(i, 0).toString();
    // Comparing whole lists shows both that the refused rows left nothing and that the accepted
    // texts arrived uncut: "ilk", the forty "İ" and "son".
    EXPECT_EQ(stored, yazilan);
    tr.commit();
}

// TEST_P only defines the tests; googletest runs them once the suite is instantiated, so this line
// must stay.
DB_INSTANTIATE(StatementReuseTest);
