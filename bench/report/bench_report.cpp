// Account statement rendered to PDF at 1,000, 5,000 and 20,000 rows. The counters give the time
// per page: it has to stay flat as the row count grows (no quadratic layout).
//   build/bench-bin/bench_report
#include "platform/report/engine.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times a report template filled with generated statement rows, once for the layout alone and once
// for layout followed by PDF export. Each benchmark function builds one Setup before its timed
// loop, so copying the template, loading it and making the rows are not measured. The page count
// is read after the loop, since it belongs to the last prepare(), and then feeds the time-per-page
// counter.
std::shared_ptr<report::MemoryDataSet> statement(int rows)
{
    auto ds = std::make_shared<report::MemoryDataSet>(QStringList{
        QStringLiteral("TARIH"), QStringLiteral("ACIKLAMA"), QStringLiteral("BORC"), QStringLiteral("ALACAK"),
        QStringLiteral("DOVIZ"), QStringLiteral("MODULID")});
    ds->reserve(rows);
    const QDate start(2026, 1, 1);
    // Twenty consecutive rows share a date. Row 0 is a credit of 99.90, rows 1 and 2 are debits of
    // 126.75 and 127.75, and the pattern repeats. With 1,000 rows, 0 to 749 are in TL and the last
    // 250 in EURO.
    for (int i = 0; i < rows; ++i)
        ds->addRow({start.addDays(i / 20), QStringLiteral("Hareket açıklaması %1").arg(i + 1),
                    i % 3 ? QVariant(125.75 + i) : QVariant(0.0), i % 3 ? QVariant(0.0) : QVariant(99.9),
                    i < rows * 3 / 4 ? QStringLiteral("TL") : QStringLiteral("EURO"), QVariant()});
    return ds;
}

struct Setup
{
    // Declared before rep, so it is destroyed after it and the template folder outlives the
    // report.
    QTemporaryDir dir;
    report::Report rep;
    explicit Setup(int rows)
    {
        const QString raporlar = dir.filePath(QStringLiteral("RAPORLAR"));
        QDir().mkpath(raporlar);
        QFile::copy(QStringLiteral(VELMORA_REPORT_TESTDATA "/rpTestEkstre.fr3"), raporlar + QStringLiteral("/rpTestEkstre.fr3"));
        rep.setReportFolder(raporlar);
        rep.load(QStringLiteral("rpTestEkstre.fr3"));
        rep.setBandVisible(QStringLiteral("DetailData1"), false);
        auto company = std::make_shared<report::MemoryDataSet>(QStringList{QStringLiteral("SIRKETADI")});
        company->addRow({QStringLiteral("ÖRNEK TİCARET LTD. ŞTİ.")});
        rep.bindDataSet(QStringLiteral("dbSirAdresBil"), company);
        rep.bindDataSet(QStringLiteral("dbCariEkstre"), statement(rows));
    }
};

void perPage(benchmark::State &state, int pages)
{
    state.counters["pages"] = pages;
    // kIsRate divides by the elapsed time and kInvert turns the result over: 40 pages in 10
    // iterations over 2 s is 200 pages a second, shown as 0.005 s.
    state.counters["time_per_page"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StatementLayout(benchmark::State &state)
{
    Setup s(int(state.range(0)));
    for (auto _ : state)
        s.rep.prepare();
    perPage(state, s.rep.pageCount());
    state.counters["pdf_bytes"] = 0; // every run of the CSV output carries the same counters
}

void BM_StatementPdf(benchmark::State &state)
{
    Setup s(int(state.range(0)));
    const QString pdf = s.dir.filePath(QStringLiteral("ekstre.pdf"));
    for (auto _ : state) {
        s.rep.prepare();
        s.rep.exportPdf(pdf);
    }
    perPage(state, s.rep.pageCount());
    state.counters["pdf_bytes"] = double(QFile(pdf).size());
}

} // namespace

BENCHMARK(BM_StatementLayout)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementPdf)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The platform is chosen when QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
