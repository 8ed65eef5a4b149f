// The stock list over 50,000 cards and 200,000 document lines, opened as the user opens it (the list query
// with the sums of the lines, the grid filled and painted), and a sheet of barcode labels rendered to PDF:
// 100 and 1,000 labels, and the first and the last page of the 1,000 drawn on their own.
//   VELMORA_BENCH_FILE   a database filled by `velmora_bench_stock_gen fill`; without it a template copy is
//                        filled here.
//   bench_stokliste select   prints the list query as the list opens it, for isql-fb.
#include "bench/common/ekranbench.h"
#include "bench/stock/fill.h"
#include "core/reportcatalog.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/report/engine.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/grid/datagrid.h"
#include "stock/komutlar.h"
#include "stock/stoksorgu.h"
#include "stock/uStokListe.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

QTemporaryDir &programKlasoru()
{
    static QTemporaryDir d;
    return d;
}

void baglan()
{
    bench::veriModulunuBagla(bench::benchVeritabani(QStringLiteral(VELMORA_TEMPLATE_FDB), [](const QString &f) {
        bench::stokDoldur(f, bench::kStokSayisi, bench::kSatirSayisi, bench::kStokTohum);
    }));
    const QString program = programKlasoru().path();
    core::session().setFolders(program + QLatin1Char('/'), program);
    core::session().YetkiOkuma = 1;
    core::session().KullaniciAdi = QStringLiteral("Admin");
    stock::komutlariKaydet();
    // The shipped label sheet, as the program folder holds it.
    static const bool kopyalandi = [&] {
        QDir().mkpath(program + QStringLiteral("/RAPORLAR"));
        return QFile::copy(QStringLiteral(VELMORA_RAPORLAR) + QStringLiteral("/rpStokBarkod.fr3"),
                           program + QStringLiteral("/RAPORLAR/rpStokBarkod.fr3"));
    }();
    (void)kopyalandi;
}

void BM_StokListeAc(benchmark::State &state)
{
    baglan();
    int satir = 0;
    bench::IlkVeSicak sure;
    for (auto _ : state) {
        sure.basla();
        auto *f = new stock::TfrmStokListe;
        f->resize(1400, 800);
        f->show();
        QApplication::processEvents();
        sure.bitti();
        satir = f->cxGrid1->view()->rowCount();
        state.PauseTiming();
        delete f;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["labels"] = 0;
    state.counters["pages"] = 0;
    state.counters["rows"] = satir;
    sure.yaz(state);
}
BENCHMARK(BM_StokListeAc)->Unit(benchmark::kMillisecond)->Iterations(3);

// The label query's rows of the first `n` cards, as the sheet's dataset.
db::RowSet etiketler(int n)
{
    db::Query q(core::frmDmDac->FDTransSORGU, QStringLiteral("select ID from TBLSTOKKAYIT Order By ID Rows 1 to :N"));
    q.setParam(QStringLiteral("N"), n);
    const db::RowSet idler = q.openAll();
    const qint64 son = idler.value(idler.rowCount() - 1, QStringLiteral("ID")).toInt64();
    return stock::sorguOku(stock::Sorgu::QryPerFiyatBul, {{QStringLiteral("SON"), son}},
                           stock::Sql::kartFiyat(stock::FiyatGecerli, QStringLiteral("(Stok.ID<=:SON)")));
}

report::Report &etiketSayfasi(int n)
{
    static report::Report rep;
    rep.setReportFolder(programKlasoru().path() + QStringLiteral("/RAPORLAR"));
    core::loadReportTemplate(rep, QStringLiteral("rpStokBarkod.fr3"));
    rep.bindDataSet(QStringLiteral("dbStokBarkod"), std::make_shared<report::RowSetDataSet>(etiketler(n)));
    return rep;
}

// The whole sheet prepared and written to PDF; the time per page is the CSV's time / pages.
void BM_EtiketPdf(benchmark::State &state)
{
    baglan();
    const int n = int(state.range(0));
    report::Report &rep = etiketSayfasi(n);
    const QString pdf = programKlasoru().filePath(QStringLiteral("etiket.pdf"));
    int sayfa = 0;
    for (auto _ : state) {
        rep.clear();
        core::loadReportTemplate(rep, QStringLiteral("rpStokBarkod.fr3"));
        if (!rep.exportPdf(pdf))
            state.SkipWithError("PDF not written");
        sayfa = rep.pageCount();
    }
    state.counters["labels"] = n;
    state.counters["pages"] = sayfa;
    state.counters["rows"] = 0;
}
BENCHMARK(BM_EtiketPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One page of the 1,000-label sheet drawn at 300 dpi: the first (0) or the last (1).
void BM_EtiketSayfaCiz(benchmark::State &state)
{
    baglan();
    report::Report &rep = etiketSayfasi(1000);
    rep.prepare();
    const int sayfa = state.range(0) == 0 ? 0 : rep.pageCount() - 1;
    QImage img(2480, 3508, QImage::Format_RGB32);
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        rep.paintPage(p, sayfa, 300);
    }
    state.counters["labels"] = 1000;
    state.counters["pages"] = sayfa + 1;
    state.counters["rows"] = 0;
}
BENCHMARK(BM_EtiketSayfaCiz)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "select") == 0) {
        std::fputs(stock::Sql::stokListe(stock::StokListeTuru::Tumu).toUtf8().constData(), stdout);
        std::fputs(";\n", stdout);
        return 0;
    }
    return bench::ekranBenchMain(argc, argv);
}
