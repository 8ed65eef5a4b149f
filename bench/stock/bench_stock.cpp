// The item picker over 50,000 cards, as the user opens it and searches: the picker runs its list query,
// fills the grid and paints; then each letter of the search narrows the list.
//   VELMORA_BENCH_FILE   a database filled by `velmora_bench_stock_gen fill` (compare.sh passes the one isql-fb
//                        reads); without it the benchmark fills a template copy itself.
#include "bench/common/ekranbench.h"
#include "bench/stock/fill.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/grid/datagrid.h"
#include "stock/komutlar.h"
#include "stock/uStokListeModal.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void baglan()
{
    bench::veriModulunuBagla(bench::benchVeritabani(QStringLiteral(VELMORA_TEMPLATE_FDB), [](const QString &f) {
        bench::stokDoldur(f, bench::kStokSayisi, bench::kSatirSayisi, bench::kStokTohum);
    }));
    static QTemporaryDir program;
    core::session().setFolders(program.path() + QLatin1Char('/'), program.path());
    core::session().YetkiOkuma = 1;
    core::session().KullaniciAdi = QStringLiteral("Admin");
    stock::komutlariKaydet();
}

void BM_StokListeModalAc(benchmark::State &state)
{
    baglan();
    int satir = 0;
    bench::IlkVeSicak sure;
    for (auto _ : state) {
        sure.basla();
        auto *p = new stock::TfrmStokListeModal;
        p->show();
        QApplication::processEvents();
        sure.bitti();
        satir = p->grStokModal->view()->rowCount();
        state.PauseTiming();
        delete p;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // The CSV output needs the same counters on every benchmark.
    state.counters["letters"] = 0;
    state.counters["rows"] = satir;
    sure.yaz(state);
}
BENCHMARK(BM_StokListeModalAc)->Unit(benchmark::kMillisecond)->Iterations(3);

// One letter typed and applied, as the find panel does after its delay; the time is per letter.
void BM_StokListeModalAra(benchmark::State &state)
{
    baglan();
    auto *p = new stock::TfrmStokListeModal;
    p->show();
    QApplication::processEvents();
    QLineEdit *bul = p->grStokModal->findEdit();
    const QString metin = bench::aramaMetni();
    int kalan = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bul->clear();
        p->grStokModal->applyFindNow();
        QApplication::processEvents();
        state.ResumeTiming();
        for (const QChar c : metin) {
            uitest::typeText(bul, QString(c));
            p->grStokModal->applyFindNow();
            QApplication::processEvents();
        }
        kalan = p->grStokModal->view()->rowCount();
    }
    state.counters["letters"] = metin.size();
    state.counters["rows"] = kalan;
    delete p;
}
BENCHMARK(BM_StokListeModalAra)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) { return bench::ekranBenchMain(argc, argv); }
