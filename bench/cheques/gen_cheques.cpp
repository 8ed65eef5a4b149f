// Test data of the cheque list benchmark and the list's query for isql-fb.
//   velmora_bench_cheques_gen fill <file> [cheques] [accounts] [seed]   accounts, boxes, bank accounts, cheques
//   velmora_bench_cheques_gen select                                   QryCekMusteriList as the list runs it
#include "bench/cheques/fill.h"
#include "cheques/listesorgu.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 2 && a.at(1) == QLatin1String("select")) {
        std::fputs(cheques::listeSql(false, cheques::ListeTuru::Musteri).toUtf8().constData(), stdout);
        std::fputs(";\n", stdout);
        return 0;
    }
    if (a.size() >= 3 && a.at(1) == QLatin1String("fill")) {
        bench::cekDoldur(a.at(2), a.size() > 3 ? a.at(3).toInt() : bench::kCekSayisi,
                         a.size() > 4 ? a.at(4).toInt() : bench::kCekCariSayisi,
                         a.size() > 5 ? a.at(5).toUInt() : bench::kCekTohum);
        return 0;
    }
    std::fputs("usage: velmora_bench_cheques_gen fill <file> [cheques] [accounts] [seed] | select\n", stderr);
    return 2;
}
