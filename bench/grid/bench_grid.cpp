// The grid over 100,000 account movements from a real Firebird file: fetching the rows alone, fetching them
// and opening the grid (shown, painted, footer sums), then sorting and find-filtering the open grid.
// The ratio of the first two is printed at the end with the target of 1.5; isql-fb fetches the same file in
// the same run (output to /dev/null) for scale.
#include "bench/db/movements.h"
#include "platform/db/db.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#ifdef VELMORA_BENCH_LIST_WINDOW
#include "accounts/ledger.h"
#include "accounts/uCariListe.h"
#include "bench/accounts/fill.h"
#include "core/session.h"
#include "core/uDmDac.h"
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

// An unset variable, a text that is not a number, zero and a negative number all give the
// fallback.
int envSize(const char *name, int fallback)
{
    const int n = qEnvironmentVariableIntValue(name);
    return n > 0 ? n : fallback;
}
// VELMORA_BENCH_ROWS and VELMORA_BENCH_CARDS make them smaller (the smoke run).
const int kRows = envSize("VELMORA_BENCH_ROWS", 100000);
// The same seed as in the data layer's benchmark, so an equal row count gives equal generated
// rows.
constexpr quint32 kSeed = 20261222;

// The path has to be set before params() is called, also inside the constructor. The temporary
// directory removes the database when the object goes.
struct File
{
    QTemporaryDir dir;
    QString path;
    File()
    {
        path = dir.filePath(QStringLiteral("GRIDBENCH.FDB"));
        bench::createBenchDatabase(QStringLiteral(VELMORA_TEMPLATE_FDB), path);
        db::Connection c(params());
        bench::insertMovements(c, bench::generateMovements(kRows, kSeed));
    }
    db::ConnectionParams params() const
    {
        db::ConnectionParams p;
        p.database = path;
        return p;
    }
};

// The first call creates and fills the database, which takes long. A benchmark therefore calls
// this before its timed loop, and later calls return the same file.
File &file()
{
    static File f;
    return f;
}

// Reads the whole result into memory, so the returned rows outlive both the query and the
// transaction.
db::RowSet fetchAll(db::Connection &conn)
{
    db::Transaction tr(conn);
    tr.start(true);
    db::Query q(tr, QString::fromLatin1(bench::kSelectAll));
    db::RowSet rs = q.openAll();
    tr.commit();
    return rs;
}

std::vector<ui::GridColumn> columns()
{
    // CARIID is fetched but gets no column. Captions are read as UTF-8 for their Turkish letters,
    // while field names and masks are plain ASCII.
    const struct { const char *field, *caption, *mask; bool visible; } defs[] = {
        {"ID", "Kayıt No", "", false}, {"TARIH", "Tarih", "", true}, {"SAAT", "Saat", "", true},
        {"HRKKOD", "Hareket Kod", "", true}, {"ACIKLAMA", "Açıklama", "", true},
        {"BORC", "Borç", ",0.00 ;-,0.00 ", true}, {"ALACAK", "Alacak", ",0.00 ;-,0.00 ", true},
        {"KUR", "Kur", "#,##0.####", true}, {"DOVIZ", "Hesap", "", true}};
    std::vector<ui::GridColumn> out;
    for (const auto &d : defs) {
        ui::GridColumn c;
        c.fieldName = QString::fromLatin1(d.field);
        c.caption = QString::fromUtf8(d.caption);
        c.displayMask = QString::fromLatin1(d.mask);
        c.visible = d.visible;
        // ID is marked searchable although its column is hidden.
        c.searchable = c.fieldName == u"HRKKOD" || c.fieldName == u"ACIKLAMA" || c.fieldName == u"ID";
        out.push_back(c);
    }
    return out;
}

// A list window's grid as the statements use it: navigator, footer sums, find panel.
void openGrid(ui::DataGrid &grid, db::RowSet rows)
{
    grid.setColumns(columns());
    grid.setSummaries({{"BORC", ui::SummaryKind::Sum, ",0.00 ₺;-,0.00 ₺"}, {"ALACAK", ui::SummaryKind::Sum, ",0.00 ₺;-,0.00 ₺"}});
    grid.setNavigatorVisible(true);
    grid.setData(std::make_shared<ui::RowSetData>(std::move(rows)));
    grid.resize(1200, 800);
    grid.show();
    // The paint waits in the event queue after show(). Handling it here puts it inside the
    // caller's timing instead of leaving it for later.
    QApplication::processEvents();
    grid.table()->scrollToBottom();  // the statements focus their last row
    // Rows count from 0, so with 100,000 rows the focus goes to row 99,999. The second event pass
    // then paints the grid at its scrolled position.
    grid.setFocusedRow(grid.view()->rowCount() - 1);
    QApplication::processEvents();
}

void BM_FetchOnly(benchmark::State &state)
{
    // Builds the database before the loop, where time is not counted. The connection below is
    // opened outside the timing as well, so the loop measures only the transaction, the query and
    // the fetch.
    file();
    db::Connection conn(file().params());
    for (auto _ : state) {
        auto rs = std::make_unique<db::RowSet>(fetchAll(conn));
        if (rs->rowCount() != kRows)
            state.SkipWithError("the table does not hold the benchmark's rows");
        benchmark::DoNotOptimize(rs);
        state.PauseTiming();  // freed outside the timing, as the grid side frees its window
        rs.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Does the same fetch as BM_FetchOnly and then opens a grid on the rows, so the difference between
// the two is the cost of the grid. What is timed must stay alike on both sides, or the ratio
// printed by main loses its meaning.
void BM_FetchAndOpenGrid(benchmark::State &state)
{
    file();
    db::Connection conn(file().params());
    for (auto _ : state) {
        auto grid = std::make_unique<ui::DataGrid>();
        openGrid(*grid, fetchAll(conn));
        if (grid->view()->rowCount() != kRows)
            state.SkipWithError("the grid does not show every row");
        benchmark::DoNotOptimize(grid->view()->summaryText(0));
        state.PauseTiming();  // closing the window is not part of opening it
        grid.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Argument 0 sorts the amounts in BORC and argument 1 the texts in ACIKLAMA. The grid is filled
// once, outside the timing, and sorted again in each round.
void BM_SortOpenGrid(benchmark::State &state)
{
    db::Connection conn(file().params());
    ui::DataGrid grid;
    openGrid(grid, fetchAll(conn));
    int column = grid.view()->columnIndex(state.range(0) ? QStringLiteral("ACIKLAMA") : QStringLiteral("BORC"));
    // The direction turns after each round, so no round asks for the order already in place: four
    // rounds run ascending, descending, ascending, descending.
    bool asc = true;
    for (auto _ : state) {
        grid.view()->setSort(column, asc ? Qt::AscendingOrder : Qt::DescendingOrder);
        QApplication::processEvents();
        asc = !asc;
    }
    state.SetLabel(state.range(0) ? "text column" : "amount column");
}

void BM_FindFilterOpenGrid(benchmark::State &state)
{
    db::Connection conn(file().params());
    ui::DataGrid grid;
    openGrid(grid, fetchAll(conn));
    // The first two texts differ in case from the stored Tahsilat and Ödeme, and the first also
    // needs İ and i to count as one letter.
    const QStringList texts = {QStringLiteral("TAHSİLAT"), QStringLiteral("ödeme"), QStringLiteral("CH00000001234"), QString()};
    int i = 0;
    for (auto _ : state) {
        // The four registered iterations use each text once. A fifth would start again at the
        // first.
        grid.view()->setFindText(texts[i++ % texts.size()]);
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid.view()->rowCount());
    }
}

#ifdef VELMORA_BENCH_LIST_WINDOW
// The account list as the user opens it, over 100,000 cards (most with movements): the window runs its query,
// fills its grid (layout, find panel, footer sums) and paints; against fetching the same query's rows alone.
// Both free what they made outside the timing.
const int kListCards = envSize("VELMORA_BENCH_CARDS", 100000);

// Like File, but filled with account cards for the list window and built on the first call of
// listFile().
struct ListFile
{
    QTemporaryDir dir;
    QString path;
    ListFile()
    {
        path = dir.filePath(QStringLiteral("LISTBENCH.FDB"));
        QFile::copy(QStringLiteral(VELMORA_TEMPLATE_FDB), path);
        // QFile::copy carries over the template's permissions, so a read-only template would leave
        // a copy that cannot be filled.
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        bench::doldur(path, kListCards, 2 * kListCards, kSeed);
        // Points the session's folders at the temporary directory, which is removed together with
        // this object.
        core::session().setFolders(dir.path(), dir.path());
    }
};

ListFile &listFile()
{
    static ListFile f;
    return f;
}

// Connects only when the module has no connection yet, so both list benchmarks can call it in
// either order or alone. The first connection also builds the list database.
core::TfrmDmDac &listModule()
{
    core::TfrmDmDac *dm = core::TfrmDmDac::olustur();
    if (!dm->isConnected()) {
        db::ConnectionParams p;
        p.database = listFile().path;
        dm->connect(p);
    }
    return *dm;
}

void BM_ListFetchOnly(benchmark::State &state)
{
    core::TfrmDmDac &dm = listModule();
    accounts::sorgulariKaydet();
    int rows = 0;
    for (auto _ : state) {
        db::Query &q = dm.query(accounts::Sorgu::QryCariListe);
        // The query belongs to the data module and stays there between rounds, so it is closed
        // before it is opened again.
        q.close();
        auto rs = std::make_unique<db::RowSet>(q.openAll());
        q.close();
        rows = rs->rowCount();
        state.PauseTiming();
        rs.reset();
        state.ResumeTiming();
    }
    // Both list benchmarks report their row count, which shows whether they worked on the same
    // number of rows.
    state.counters["rows"] = rows;
}

void BM_OpenListWindow(benchmark::State &state)
{
    // Connects before the loop, so that neither filling the database nor attaching to it is timed
    // as part of opening the window.
    listModule();
    int rows = 0;
    for (auto _ : state) {
        accounts::TfrmCariListe *l = accounts::cariListeAc();
        l->resize(1200, 800);
        QApplication::processEvents();
        // Read before the window is deleted, because the grid belongs to it.
        rows = l->grCariListe->view()->rowCount();
        state.PauseTiming();
        delete l;
        accounts::DsCariListe()->setRowSet({});  // the rows the window held, freed as the fetch side frees them
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
#endif

// Keeps the mean real time of each run by name, for the ratio line.
class Reporter : public benchmark::ConsoleReporter
{
public:
    // The key is the full run name with its suffixes, such as BM_FetchOnly/iterations:3/real_time.
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The adjusted time is per iteration and in the unit the benchmark was registered with. It
        // is milliseconds here because each registration below asks for that unit.
        for (const Run &r : runs)
            ms[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

// Gives the fastest of three runs in milliseconds: 410, 395 and 402 give 395. The result is -1
// when isql-fb is not found, the script cannot be written, or a run fails or takes longer than 120
// seconds.
double isqlFetchMs()
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        return -1;
    const QString script = file().dir.filePath(QStringLiteral("fetch.sql"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    f.write(QByteArray(bench::kSelectAll) + ";\n");
    f.close();
    double best = -1;
    for (int i = 0; i < 3; ++i) {
        QProcess p;
        // The rows are thrown away, so the speed of a terminal does not enter the time.
        p.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer t;
        // The clock starts before the process does, so its start and its attach to the database
        // count too, unlike the connection in BM_FetchOnly.
        t.start();
        p.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-i"), script, file().path});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            return -1;
        const double ms = double(t.nsecsElapsed()) / 1e6;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

} // namespace

// The iteration count and UseRealTime become part of the run's name, which main looks up as text.
// Changing either here without changing it there makes the ratio lines disappear.
BENCHMARK(BM_FetchOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FetchAndOpenGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SortOpenGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_FindFilterOpenGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
#ifdef VELMORA_BENCH_LIST_WINDOW
BENCHMARK(BM_ListFetchOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OpenListWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
#endif

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform. A value
    // from the environment wins, so the grid can still be shown on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QApplication app(argc, argv);
    // Takes the benchmark library's own options out of argv, such as the filter that picks which
    // benchmarks run.
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a filter has no entry, and operator[] then gives 0. The checks below
    // skip the ratio in that case, which also avoids a division by zero.
    const double fetch = reporter.ms["BM_FetchOnly/iterations:3/real_time"];
    const double open = reporter.ms["BM_FetchAndOpenGrid/iterations:3/real_time"];
    std::printf("\n%d rows                       ms\n", kRows);
    if (fetch > 0 && open > 0)
        std::printf("fetch alone                  %8.1f\nfetch + open the grid        %8.1f\nratio                        %8.2f  (target <= 1.50)\n",
                    fetch, open, open / fetch);
#ifdef VELMORA_BENCH_LIST_WINDOW
    const double listFetch = reporter.ms["BM_ListFetchOnly/iterations:3/real_time"];
    const double listOpen = reporter.ms["BM_OpenListWindow/iterations:3/real_time"];
    if (listFetch > 0 && listOpen > 0)
        std::printf("\nthe account list, %d cards  ms\nfetch its rows alone         %8.1f\nopen the list window         %8.1f\n"
                    "ratio                        %8.2f  (target <= 1.50)\n",
                    kListCards, listFetch, listOpen, listOpen / listFetch);
#endif
    const double isql = isqlFetchMs();  // after our attachments are gone: the embedded engine opens a file once
    // A fetch of 300 ms against 200 ms for isql-fb prints 1.50, so a figure above 1 means
    // platform/db took longer.
    if (isql > 0 && fetch > 0)
        std::printf("isql-fb fetch, same file     %8.1f  (platform/db / isql-fb %.2f)\n", isql, fetch / isql);
    benchmark::Shutdown();
    return 0;
}
