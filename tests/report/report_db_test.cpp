// A query result of the real database printed through a report: decimals stay exact, dates and
// NULLs print as the user expects.
#include "reporttestutil.h"

#ifdef VELMORA_REPORT_HAS_DB
#include "platform/report/rowsetdataset.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace reporttest;

TEST(ReportDatabase, QueryRowsPrintWithExactSums)
{
    test::TempDatabase tdb;
    db::Transaction tr(tdb.connection());
    tr.start(true);
    db::Query q(tr, QStringLiteral(
        "select cast('Satış' as varchar(20)) as ACIKLAMA, cast(1234.56 as numeric(18,2)) as TUTAR, "
        "cast('2026-03-01' as date) as TARIH from rdb$database "
        "union all select 'Tahsilat', cast(0.01 as numeric(18,2)), cast('2026-03-02' as date) from rdb$database "
        "union all select 'İade', cast(-0.07 as numeric(18,2)), null from rdb$database"));
    auto rows = std::make_shared<report::RowSetDataSet>(q.openAll());
    ASSERT_EQ(rows->rowCount(), 3);

    report::Template t;
    auto data = std::make_shared<report::Band>();
    data->name = QStringLiteral("MasterData1");
    data->dataset = QStringLiteral("dbKasaEkstre");
    data->height = 6;
    auto line = std::make_shared<report::ReportObject>();
    line->text = QStringLiteral("[dbKasaEkstre.\"TARIH\"] [dbKasaEkstre.\"ACIKLAMA\"] [dbKasaEkstre.\"TUTAR\"]");
    line->mask = QStringLiteral(",0.00 ;-,0.00 ");
    line->width = 150;
    data->objects << line;
    auto sum = std::make_shared<report::Band>();
    sum->type = report::BandType::ReportSummary;
    sum->name = QStringLiteral("ReportSummary1");
    auto total = std::make_shared<report::ReportObject>();
    total->text = QStringLiteral("Toplam: [SUM(dbKasaEkstre.\"TUTAR\")]");
    total->mask = QStringLiteral(",0.00 ;-,0.00 ");
    total->width = 150;
    sum->objects << total;
    t.bands << data << sum;

    report::Report rep;
    rep.setLayout(t);
    rep.bindDataSet(QStringLiteral("dbKasaEkstre"), rows);
    ReportFolder folder;
    const QString pdf = folder.dir.filePath(QStringLiteral("db.pdf"));
    ASSERT_TRUE(rep.exportPdf(pdf));
    QString missing;
    EXPECT_TRUE(appearInOrder(pdfText(pdf), {QStringLiteral("01.03.2026 Satış 1.234,56"), QStringLiteral("02.03.2026 Tahsilat 0,01"),
                                             QStringLiteral("İade -0,07"), QStringLiteral("Toplam: 1.234,50")}, &missing))
        << missing.toStdString() << pdfText(pdf).toStdString();
}
#endif
