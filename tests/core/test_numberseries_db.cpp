/*
 * Runs the number series against a real database made afresh for each test. A helper reads the
 * last code or transfer number through the test's open transaction, the routine under test makes
 * the next one, and inserts move the series on. Reads and inserts share that transaction, so
 * uncommitted rows are seen, and no test commits.
 */
#include "core/numberseries.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace core;

namespace {

// The series step as a save runs it: last row by ID, its KOD as text (empty when there is none).
QString lastCode(db::Transaction &tr, const char *sql)
{
    db::Query q(tr, QString::fromLatin1(sql));
    QString kod;
    q.open();
    // Each row overwrites the one before, so the last row wins even when its code is empty. The
    // select must name its column KOD and order by ID.
    while (q.next())
        kod = q.value(QStringLiteral("KOD")).toString();
    return kod;
}

class NumberSeriesDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder already set in the environment is kept; the built-in path fills in when there
        // is none.
        if (qEnvironmentVariableIsEmpty("VELMORA_DIST_DIR"))
            qputenv("VELMORA_DIST_DIR", VELMORA_CORE_DIST_DIR);
        tdb = std::make_unique<test::TempDatabase>();
    }
    db::Connection &connection() { return tdb->connection(); }
    std::unique_ptr<test::TempDatabase> tdb;
};

TEST_F(NumberSeriesDb, EverySelectRunsOnTheTemplateAndStartsAtTheSeed)
{
    db::Transaction tr(connection());
    tr.start();
    for (const KodSerisi &s : KodSerileri) {
        SCOPED_TRACE(s.rutin);
        QString kod = QStringLiteral("?");
        // ASSERT leaves the test if a select fails, as no code would have been read to go on with.
        ASSERT_NO_THROW(kod = lastCode(tr, s.sonKodSql));
        EXPECT_EQ(s.uret(kod), QString::fromLatin1(s.tohum));
    }
}

TEST_F(NumberSeriesDb, CodesFollowTheLastRowByIdAndFitTheColumn)
{
    db::Transaction tr(connection());
    tr.start();
    const char *select = "select ID, KASAKOD as KOD from TBLKASAKAYIT ORDER BY ID";
    auto insert = [&](const QString &kod) {
        db::Query q(tr, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI) VALUES (:K, :A)"));
        q.setParam(QStringLiteral("K"), kod);
        q.setParam(QStringLiteral("A"), QStringLiteral("Kasa"));
        q.execute();
    };
    const char *expected[] = {"KS00001", "KS00002", "KS00003"};
    for (const char *e : expected) {
        const QString kod = KasaKodUret(lastCode(tr, select));
        EXPECT_EQ(kod, QString::fromLatin1(e));
        insert(kod);
    }
    // A last row with an empty code restarts the series, whatever the rows before hold.
    insert(QString());
    // The empty code is the newest row, so the routine gets an empty text and gives the seed,
    // although KS00003 is still in the table.
    EXPECT_EQ(KasaKodUret(lastCode(tr, select)), QStringLiteral("KS00001"));
    // All nines after the prefix grow by the seed; the result still fits KASAKOD.
    insert(QStringLiteral("KS99999"));
    const QString grown = KasaKodUret(lastCode(tr, select));
    EXPECT_EQ(grown, QStringLiteral("KSKS0000100000"));
    insert(grown);
    // Reading the grown code back whole shows that the column did not cut it.
    EXPECT_EQ(lastCode(tr, select), grown);
    EXPECT_EQ(KasaKodUret(grown), QStringLiteral("KSKS0000100001"));
}

TEST_F(NumberSeriesDb, TransferNumberIsTheNewestTransferPlusOne)
{
    db::Transaction tr(connection());
    tr.start();
    auto lastTransfer = [&](VirmanDefteri d) {
        db::Query q(tr, VirmanSiraNoSql(d));
        q.setParam(QStringLiteral("MAD"), QString::fromUtf16(VirmanModulAdi));
        // Stays 0 when no row matches, so the first transfer gets number 1.
        qint64 modulId = 0;
        q.open();
        while (q.next())
            modulId = q.value(QStringLiteral("MODULID")).toInt64();
        return QString::number(modulId);
    };
    for (VirmanDefteri d : {VirmanDefteri::Cari, VirmanDefteri::Kasa, VirmanDefteri::Banka})
        EXPECT_EQ(SiraNoUret(lastTransfer(d)), QStringLiteral("1"));

    auto post = [&](qint64 modulId, const QString &modulAdi) {
        db::Query q(tr, QStringLiteral("INSERT INTO TBLKASAHAR (MODULID, MODULADI) VALUES (:M, :A)"));
        q.setParam(QStringLiteral("M"), modulId);
        q.setParam(QStringLiteral("A"), modulAdi);
        q.execute();
    };
    // Two rows with the same number stand for one transfer: the next number comes from the last
    // matching row, 41 + 1 = 42, not from a row count. The later row with 500 is left out by the
    // MODULADI filter.
    post(41, QString::fromUtf16(VirmanModulAdi));
    post(41, QString::fromUtf16(VirmanModulAdi));
    post(500, QStringLiteral("Kasa")); // another link text does not count
    EXPECT_EQ(SiraNoUret(lastTransfer(VirmanDefteri::Kasa)), QStringLiteral("42"));
    // The rows went into TBLKASAHAR, and this select reads TBLCARIHAR, so its number still starts
    // at 1.
    EXPECT_EQ(SiraNoUret(lastTransfer(VirmanDefteri::Cari)), QStringLiteral("1"));
}

} // namespace
