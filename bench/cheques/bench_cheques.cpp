// The cheque list over 20,000 cheques, opened as the user opens it (the received cheques' query, the grid filled
// and painted).
//   VELMORA_BENCH_FILE   a database filled by `velmora_bench_cheques_gen fill`; without it a template copy is
//                        filled here.
#include "bench/cheques/fill.h"
#include "bench/common/ekranbench.h"
#include "cheques/komutlar.h"
#include "cheques/uCekListesi.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/grid/datagrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir &programKlasoru()
{
    static QTemporaryDir d;
    return d;
}

void baglan()
{
    bench::veriModulunuBagla(bench::benchVeritabani(QStringLiteral(VELMORA_TEMPLATE_FDB), [](const QString &f) {
        bench::cekDoldur(f, bench::kCekSayisi, bench::kCekCariSayisi, bench::kCekTohum);
    }));
    const QString program = programKlasoru().path();
    core::Session &s = core::session();
    s.setFolders(program + QLatin1Char('/'), program);
    s.YetkiOkuma = 1;
    s.KullaniciAdi = QStringLiteral("Admin");
    cheques::komutlariKaydet();
}

void BM_CekListesiAc(benchmark::State &state)
{
    baglan();
    int satir = 0;
    bench::IlkVeSicak sure;
    for (auto _ : state) {
        sure.basla();
        auto *f = new cheques::TfrmCekListesi;
        f->resize(1400, 800);
        f->show();
        QApplication::processEvents();
        sure.bitti();
        satir = f->gridler[0]->view()->rowCount();
        state.PauseTiming();
        delete f;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = satir;
    sure.yaz(state);
}
BENCHMARK(BM_CekListesiAc)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) { return bench::ekranBenchMain(argc, argv); }
