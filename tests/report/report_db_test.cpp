// A query result of the real database printed through a report: decimals stay exact, dates and
// NULLs print as the user expects.
#include "reporttestutil.h"

#ifdef VELMORA_REPORT_HAS_DB
#include "platform/report/rowsetdataset.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace reporttest;

// Takes rows from SQL through the data set and the layout to the text of a PDF, so the types of
// the columns matter at each stage.
TEST(ReportDatabase, QueryRowsPrintWithExactSums)
{
    test::TempDatabase tdb;
    db::Transaction tr(tdb.connection());
    tr.start(true);
    // rdb$database has a single row, so each select yields one record. The casts fix the column
    // types, and the last record brings a negative amount and a null date.
    db::Query q(tr, QStringLiteral(
        "select cast('Satış' as varchar(20)) as ACIKLAMA, cast(1234.56 as numeric(18,2)) as TUTAR, "
        "cast('2026-03-01' as date) as TARIH from rdb$database "
        "union all select 'Tahsilat', cast(0.01 as numeric(18,2)), cast('2026-03-02' as date) from rdb$database "
        "union all select 'İade', cast(-0.07 as numeric(18,2)), null from rdb$database"));
    auto rows = std::make_shared<report::RowSetDataSet>(q.openAll());
    ASSERT_EQ(rows->rowCount(), 3);

    const report::Template t = listWithTotal(QStringLiteral("dbKasaEkstre"),
                                             QStringLiteral("[dbKasaEkstre.\"TARIH\"] [dbKasaEkstre.\"ACIKLAMA\"] [dbKasaEkstre.\"TUTAR\"]"),
                                             QStringLiteral("Toplam: [SUM(dbKasaEkstre.\"TUTAR\")]"), QStringLiteral(",0.00 ;-,0.00 "));

    report::Report rep;
    rep.setLayout(t);
    rep.bindDataSet(QStringLiteral("dbKasaEkstre"), rows);
    ReportFolder folder;
    const QString pdf = folder.dir.filePath(QStringLiteral("db.pdf"));
    ASSERT_TRUE(rep.exportPdf(pdf));
    QString missing;
    // The null date prints as nothing, so the third line is looked for from "İade" on. The total
    // is 1234.56 + 0.01 - 0.07 = 1234.50.
    EXPECT_TRUE(appearInOrder(pdfText(pdf), {QStringLiteral("01.03.2026 Satış 1.234,56"), QStringLiteral("02.03.2026 Tahsilat 0,01"),
                                             QStringLiteral("İade -0,07"), QStringLiteral("Toplam: 1.234,50")}, &missing))
        << missing.toStdString() << pdfText(pdf).toStdString();
}

// Builds the result by hand, so no database connection is opened.
TEST(ReportDataSet, QueryResultsBindWithTheirExactDecimals)
{
    db::RowSet rs;
    db::Column c1;
    c1.name = QStringLiteral("ACIKLAMA");
    db::Column c2;
    c2.name = QStringLiteral("TUTAR");
    rs.m_columns = {c1, c2};
    // The decimal is an unscaled number with its scale: 333333333333333 with 2 decimals is
    // 3333333333333.33, and three such rows add up to 9999999999999.99.
    for (int i = 0; i < 3; ++i)
        rs.appendRow({db::Value(QStringLiteral("Satır %1").arg(i)), db::Value(decimal::Decimal{333333333333333, 2})});
    // A row of nulls must come out as an invalid value and leave the sum as it was.
    rs.appendRow({db::Value(), db::Value()});
    auto ds = std::make_shared<report::RowSetDataSet>(rs);
    // Field names are found without regard to case.
    EXPECT_EQ(ds->fieldIndex(QStringLiteral("tutar")), 1);
    EXPECT_FALSE(ds->value(3, 1).isValid());

    const report::Template t = listWithTotal(QStringLiteral("dbListe"), QStringLiteral("[dbListe.\"ACIKLAMA\"] [dbListe.\"TUTAR\"]"),
                                             QStringLiteral("[SUM(dbListe.\"TUTAR\")]"), QStringLiteral(",0.00 ;-,0.00 "));
    report::Report rep;
    rep.setLayout(t);
    rep.bindDataSet(QStringLiteral("dbListe"), ds);
    ASSERT_TRUE(rep.prepare());
    const auto &items = rep.pages()[0].items;
    // The space at the end comes from the mask, whose two sections both end in one.
    EXPECT_EQ(items[0].text, QStringLiteral("Satır 0 3.333.333.333.333,33 "));
    EXPECT_EQ(items.last().text, QStringLiteral("9.999.999.999.999,99 "));
}
#endif
