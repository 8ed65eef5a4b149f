// Profit and loss over 50,000 cards and 200,000 document lines as the window reads it: "Genel" (every line per
// item and currency, the calculated columns added) and "Aylık" for six months (the same averages beside those of
// the lines dated in the range).
//   VELMORA_BENCH_FILE   a database filled by `velmora_bench_stock_gen fill`; without it a template copy is
//                        filled here.
//   bench_karzarar genel|aylik [birlesik]   prints the query (or its joined form) for isql-fb, the range written in.
#include "bench/common/ekranbench.h"
#include "bench/stock/fill.h"
#include "core/uDmDac.h"
#include "stock/analizsorgu.h"

#include <QDate>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

const QDate kBas(2026, 1, 1), kBit(2026, 6, 30);

void baglan()
{
    bench::veriModulunuBagla(bench::benchVeritabani(QStringLiteral(VELMORA_TEMPLATE_FDB), [](const QString &f) {
        bench::stokDoldur(f, bench::kStokSayisi, bench::kSatirSayisi, bench::kStokTohum);
    }));
}

template <class Oku>
void olc(benchmark::State &state, Oku oku)
{
    baglan();
    bench::IlkVeSicak sure;
    int satir = 0;
    for (auto _ : state) {
        sure.basla();
        const db::RowSet rows = oku();
        sure.bitti();
        satir = rows.rowCount();
    }
    state.counters["rows"] = satir;
    sure.yaz(state);
}

void BM_KarZararGenel(benchmark::State &state)
{
    olc(state, [] { return stock::stokKarZararGenelOku(*core::frmDmDac); });
}
BENCHMARK(BM_KarZararGenel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KarZararAylik(benchmark::State &state)
{
    olc(state, [] { return stock::stokKarZararAyOku(*core::frmDmDac, kBas, kBit); });
}
BENCHMARK(BM_KarZararAylik)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && (std::strcmp(argv[1], "genel") == 0 || std::strcmp(argv[1], "aylik") == 0)) {
        const bool genel = std::strcmp(argv[1], "genel") == 0;
        const bool birlesik = argc >= 3 && std::strcmp(argv[2], "birlesik") == 0;
        QString sql = genel ? (birlesik ? stock::Sql::stokKarZararGnlBirlesik() : stock::Sql::stokKarZararGnl())
                            : (birlesik ? stock::Sql::stokKarZararAyBirlesik() : stock::Sql::stokKarZararAy());
        sql.replace(QLatin1String(":Tarih1"), QStringLiteral("DATE '%1'").arg(kBas.toString(Qt::ISODate)))
            .replace(QLatin1String(":Tarih2"), QStringLiteral("DATE '%1'").arg(kBit.toString(Qt::ISODate)));
        std::fputs(sql.toUtf8().constData(), stdout);
        std::fputs(";\n", stdout);
        return 0;
    }
    return bench::ekranBenchMain(argc, argv);
}
