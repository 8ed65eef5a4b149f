// Opening the account list over 5,000 accounts and 500,000 movements, as the user opens it: the list
// window runs its query, fills the grid and paints.
//   VELMORA_BENCH_FILE   a database filled by `velmora_bench_accounts_gen fill` (compare.sh passes the one
//                        isql-fb reads); without it the benchmark fills a template copy itself.
#include "accounts/uCariListe.h"
#include "bench/accounts/fill.h"
#include "bench/common/ekranbench.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/grid/datagrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_CariListeAc(benchmark::State &state)
{
    bench::veriModulunuBagla(bench::benchVeritabani(QStringLiteral(VELMORA_TEMPLATE_FDB), [](const QString &f) {
        bench::doldur(f, bench::kKartSayisi, bench::kHareketSayisi, bench::kTohum);
    }));
    static QTemporaryDir program;
    core::session().setFolders(program.path(), program.path());
    int satir = 0;
    bench::IlkVeSicak sure;
    for (auto _ : state) {
        sure.basla();
        accounts::TfrmCariListe *l = accounts::cariListeAc();
        l->resize(1200, 800);
        QApplication::processEvents();
        sure.bitti();
        satir = l->grCariListe->view()->rowCount();
        state.PauseTiming();
        delete l;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = satir;
    sure.yaz(state);
}
BENCHMARK(BM_CariListeAc)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) { return bench::ekranBenchMain(argc, argv); }
