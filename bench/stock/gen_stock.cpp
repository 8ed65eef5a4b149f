// Test data of the item-picker benchmark and the picker's query for isql-fb.
//   velmora_bench_stock_gen fill <file> [cards] [lines] [seed]   cards, price rows and lines into a template copy
//   velmora_bench_stock_gen select                               the picker's list query, for isql-fb
#include "bench/stock/fill.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 2 && a.at(1) == QLatin1String("select")) {
        std::fputs(bench::pickerSorgusu().toUtf8().constData(), stdout);
        std::fputs(";\n", stdout);
        return 0;
    }
    if (a.size() >= 3 && a.at(1) == QLatin1String("fill")) {
        bench::stokDoldur(a.at(2), a.size() > 3 ? a.at(3).toInt() : bench::kStokSayisi,
                          a.size() > 4 ? a.at(4).toInt() : bench::kSatirSayisi,
                          a.size() > 5 ? a.at(5).toUInt() : bench::kStokTohum);
        return 0;
    }
    std::fputs("usage: velmora_bench_stock_gen fill <file> [cards] [lines] [seed] | select\n", stderr);
    return 2;
}
