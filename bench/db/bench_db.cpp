// Inserting and fetching 100,000 account movements through platform/db.
//   VELMORA_BENCH_EMPTY   a database with an empty BENCH_HAR (each insert run works on a copy of it)
//   VELMORA_BENCH_FILLED  a database whose BENCH_HAR holds the rows (read by the fetch run)
// Without them the benchmark makes both itself from the staged template.
#include "bench/db/movements.h"
#include "platform/db/db.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// VELMORA_BENCH_ROWS when set (the smoke run's small size; compare.sh passes the count isql-fb inserts).
const int kRows = qEnvironmentVariableIntValue("VELMORA_BENCH_ROWS") > 0 ? qEnvironmentVariableIntValue("VELMORA_BENCH_ROWS")
                                                                         : 100000;
constexpr quint32 kSeed = 20261222;

const QVector<bench::Movement> &rows()
{
    static const QVector<bench::Movement> r = bench::generateMovements(kRows, kSeed);
    return r;
}

db::ConnectionParams paramsFor(const QString &file)
{
    db::ConnectionParams p;
    p.database = file;
    return p;
}

struct Files {
    QTemporaryDir dir;
    QString empty, filled;
    Files()
    {
        empty = qEnvironmentVariable("VELMORA_BENCH_EMPTY");
        filled = qEnvironmentVariable("VELMORA_BENCH_FILLED");
        if (empty.isEmpty()) {
            empty = dir.filePath(QStringLiteral("EMPTY.FDB"));
            bench::createBenchDatabase(QStringLiteral(VELMORA_TEMPLATE_FDB), empty);
        }
        if (filled.isEmpty()) {
            filled = dir.filePath(QStringLiteral("FILLED.FDB"));
            QFile::copy(empty, filled);
            db::Connection c(paramsFor(filled));
            bench::insertMovements(c, rows());
        }
    }
};

Files &files()
{
    static Files f;
    return f;
}

void BM_Insert100k(benchmark::State &state)
{
    rows();
    const QString work = files().dir.filePath(QStringLiteral("WORK.FDB"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(work);
        QFile::copy(files().empty, work);
        state.ResumeTiming();
        db::Connection conn(paramsFor(work)); // attach and detach are part of what isql-fb does too
        bench::insertMovements(conn, rows());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Fetch100k(benchmark::State &state)
{
    const QString file = files().filled;
    qint64 sumCents = 0;
    for (auto _ : state) {
        db::Connection conn(paramsFor(file));
        db::Transaction tr(conn);
        tr.start(true);
        db::Query q(tr, QString::fromLatin1(bench::kSelectAll));
        q.open();
        int n = 0;
        while (q.next()) {
            sumCents += q.value(5).toDecimal().value;
            ++n;
        }
        tr.commit();
        if (n != kRows)
            state.SkipWithError("the table does not hold the benchmark's rows");
    }
    benchmark::DoNotOptimize(sumCents);
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_Insert100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Fetch100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
