// Opening the account statement of one account with many movements in a ledger of 500,000, as the user
// opens it: the statement shows its first rows and paints (paint_first_ms / paint_warm_ms), then reads the
// rest in parts from the event loop until its last row is in the grid (first_ms / warm_ms).
//   VELMORA_BENCH_FILE   a database filled by `velmora_bench_accounts_gen ekstre`
//   VELMORA_BENCH_CARI   the account whose statement is opened
//   VELMORA_BENCH_KASA, VELMORA_BENCH_HESAP   the cash box and the bank account whose statements are opened
#include "accounts/uCariHarList.h"
#include "bench/common/ekranbench.h"
#include "cashbank/uBnkHesapHareket.h"
#include "cashbank/uKasaHarList.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <tuple>
#include <benchmark/benchmark.h>

namespace {

void baglan()
{
    bench::veriModulunuBagla(qEnvironmentVariable("VELMORA_BENCH_FILE"));
    static QTemporaryDir program;
    core::session().setFolders(program.path(), program.path());
}

// The first rows painted, then the event loop run until the last row arrived and painted.
struct IlkBoyaVeSon
{
    bench::IlkVeSicak boya, son;
    void basla()
    {
        boya.basla();
        son.basla();
    }
    void boyandi() { boya.bitti(); }
    void bitti(const core::ParcaliOkuma &okuma, ui::DataGrid &grid)
    {
        while (okuma.suruyor())
            QApplication::processEvents();
        grid.repaint();
        QApplication::processEvents();
        son.bitti();
    }
    void yaz(benchmark::State &state) const
    {
        boya.yaz(state);
        state.counters["paint_first_ms"] = state.counters["first_ms"];
        state.counters["paint_warm_ms"] = state.counters["warm_ms"];
        son.yaz(state);
    }
};

// Until the statement of the account is on screen: its first rows, then every row.
void BM_CariEkstreAc(benchmark::State &state)
{
    baglan();
    const qint64 cari = qEnvironmentVariable("VELMORA_BENCH_CARI").toLongLong();
    int satir = 0;
    IlkBoyaVeSon sure;
    for (auto _ : state) {
        sure.basla();
        accounts::TfrmCariHarList *l = accounts::cariHarListAc(cari);
        l->resize(1200, 800);
        l->grCariEkstre->repaint();
        sure.boyandi();
        sure.bitti(l->okuma(), *l->grCariEkstre);
        satir = l->grCariEkstre->view()->rowCount();
        state.PauseTiming();
        delete l;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = satir;
    sure.yaz(state);
}
BENCHMARK(BM_CariEkstreAc)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same for the cash statement of a box and the bank statement of an account, in the default currency.
template <class Ac>
void ekstreAc(benchmark::State &state, Ac ac)
{
    baglan();
    int satir = 0;
    IlkBoyaVeSon sure;
    for (auto _ : state) {
        sure.basla();
        auto [pencere, izgara, okuma] = ac();
        pencere->resize(1200, 800);
        izgara->repaint();
        sure.boyandi();
        sure.bitti(*okuma, *izgara);
        satir = izgara->view()->rowCount();
        state.PauseTiming();
        delete pencere;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = satir;
    sure.yaz(state);
}

void BM_KasaEkstreAc(benchmark::State &state)
{
    ekstreAc(state, [] {
        cashbank::TfrmKasaHarList *l = cashbank::kasaHarListAc(qEnvironmentVariable("VELMORA_BENCH_KASA").toLongLong());
        return std::tuple<QWidget *, ui::DataGrid *, core::ParcaliOkuma *>(l, l->grKasaEkstre, &l->okuma());
    });
}
BENCHMARK(BM_KasaEkstreAc)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HesapEkstreAc(benchmark::State &state)
{
    ekstreAc(state, [] {
        cashbank::TfrmBnkHesapHareket *l =
            cashbank::bnkHesapHareketAc(qEnvironmentVariable("VELMORA_BENCH_HESAP").toLongLong(), true);
        return std::tuple<QWidget *, ui::DataGrid *, core::ParcaliOkuma *>(l, l->grHesapEkstre, &l->okuma());
    });
}
BENCHMARK(BM_HesapEkstreAc)->Unit(benchmark::kMillisecond)->Iterations(3);

// Until the newest rows are on screen (what the user sees first; the rest is read after them).
void BM_CariEkstreIlkSatirlar(benchmark::State &state)
{
    baglan();
    const qint64 cari = qEnvironmentVariable("VELMORA_BENCH_CARI").toLongLong();
    accounts::TfrmCariHarList *l = accounts::cariHarListAc(0);
    l->resize(1200, 800);
    QApplication::processEvents();
    QElapsedTimer saat;
    double ms = 0;
    accounts::TfrmCariHarList::ilkSatirlarEkranda = [&] { ms = double(saat.nsecsElapsed()) / 1e6; };
    for (auto _ : state) {
        saat.start();
        l->barKayitSec->setValue(cari); // the user choosing the account
        state.SetIterationTime(ms / 1000.0);
        state.PauseTiming();
        l->barKayitSec->setValue(QVariant());
        state.ResumeTiming();
    }
    accounts::TfrmCariHarList::ilkSatirlarEkranda = nullptr;
    delete l;
}
BENCHMARK(BM_CariEkstreIlkSatirlar)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// A whole re-read of the open statement, until its last row arrived.
void BM_CariEkstreYenile(benchmark::State &state)
{
    baglan();
    accounts::TfrmCariHarList *l = accounts::cariHarListAc(qEnvironmentVariable("VELMORA_BENCH_CARI").toLongLong());
    l->resize(1200, 800);
    while (l->okuma().suruyor())
        QApplication::processEvents();
    for (auto _ : state) {
        l->barYenileClick();
        while (l->okuma().suruyor())
            QApplication::processEvents();
        l->grCariEkstre->repaint();
    }
    delete l;
}
BENCHMARK(BM_CariEkstreYenile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) { return bench::ekranBenchMain(argc, argv); }
