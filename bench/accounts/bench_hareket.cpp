// The movement list ("Hareket Listesi") on its account page over a ledger of 500,000 movements, as the user opens
// it: the page's query read, the grid filled and painted.
//   BM_HareketListesiAc      the first opening in this process (run it alone, in a fresh process: the engine's
//                            page cache cold), counter first_ms
//   BM_HareketListesiBellek  the memory: the page's pages read once by a count first (so the engine's own cache
//                            is not taken for the list's), then the heap the open window holds per row
//                            (bytes_per_row; result_bytes_per_row: the rows alone), the process's RSS before, open and after the window is closed (MB)
//   VELMORA_BENCH_FILE       a database filled by `velmora_bench_accounts_gen fill`
#include "accounts/raporsorgu.h"
#include "accounts/raporyardim.h"
#include "accounts/uHareketListesi.h"
#include "bench/common/ekranbench.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/grid/datagrid.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

void baglan()
{
    bench::veriModulunuBagla(qEnvironmentVariable("VELMORA_BENCH_FILE"));
    static QTemporaryDir program;
    core::session().setFolders(program.path(), program.path());
}

// The process's resident size, MB (VmRSS of /proc/self/status).
double rssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Heap bytes in use.
double heapBytes()
{
    return double(mallinfo2().uordblks) + double(mallinfo2().hblkhd);
}

accounts::TfrmHareketListesi *ac()
{
    accounts::TfrmHareketListesi *l = accounts::hareketListesiAc(accounts::TfrmHareketListesi::SayfaCari);
    l->resize(1200, 800);
    l->grCariDBTableView1->repaint();
    QApplication::processEvents();
    return l;
}

void kapat(accounts::TfrmHareketListesi *l)
{
    delete l;
    QApplication::processEvents();
}

void BM_HareketListesiAc(benchmark::State &state)
{
    baglan();
    int satir = 0;
    bench::IlkVeSicak sure;
    for (auto _ : state) {
        sure.basla();
        accounts::TfrmHareketListesi *l = ac();
        sure.bitti();
        satir = l->grCariDBTableView1->view()->rowCount();
        state.PauseTiming();
        kapat(l);
        state.ResumeTiming();
    }
    state.counters["rows"] = satir;
    sure.yaz(state);
}
BENCHMARK(BM_HareketListesiAc)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HareketListesiBellek(benchmark::State &state)
{
    baglan();
    // The engine's cache filled with the page's data pages first, as it will be after the window.
    {
        db::Query say(core::frmDmDac->FDTransSORGU,
                      QStringLiteral("select count(*) from (") + accounts::Sql::cariHareket() + QStringLiteral(")"));
        say.openAll();
    }
    // One opening and closing first: what the window and its grid make once (styles, fonts) is not the rows'.
    accounts::hareketRaporSorgulariniKaydet();
    kapat(ac());
    malloc_trim(0);
    int satir = 0;
    double once = 0, acik = 0, sonra = 0, satirBasi = 0, sonucBasi = 0;
    {
        // The result alone, as the page reads it: what the rows cost without the grid.
        const double heap = heapBytes();
        const db::RowSet rs = accounts::raporSorgusuOku(accounts::Sorgu::QryCariHareket);
        sonucBasi = rs.rowCount() ? (heapBytes() - heap) / rs.rowCount() : 0;
    }
    malloc_trim(0);
    for (auto _ : state) {
        once = rssMb();
        const double heap = heapBytes();
        accounts::TfrmHareketListesi *l = ac();
        satir = l->grCariDBTableView1->view()->rowCount();
        satirBasi = satir ? (heapBytes() - heap) / satir : 0;
        acik = rssMb();
        kapat(l);
        sonra = rssMb();
    }
    state.counters["rows"] = satir;
    state.counters["bytes_per_row"] = satirBasi;
    state.counters["result_bytes_per_row"] = sonucBasi;
    state.counters["rss_before_mb"] = once;
    state.counters["rss_open_mb"] = acik;
    state.counters["rss_after_mb"] = sonra;
}
BENCHMARK(BM_HareketListesiBellek)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::ekranBenchMain(argc, argv);
}
