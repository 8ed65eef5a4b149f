// Test data of the account benchmarks and what isql-fb runs.
//   velmora_bench_accounts_gen fill <file> [accounts] [movements] [seed]   cards, movements and the index list
//   velmora_bench_accounts_gen select                                      the list query in its plain joined form
//   velmora_bench_accounts_gen liste                                       the list's own query
//   velmora_bench_accounts_gen check <file>                                the list's rows against the join's
//   velmora_bench_accounts_gen ekstre <file> <n> [ledger]   500,000 (or ledger) movements, n of them on the first
//                                                    card (its ID printed)
//   velmora_bench_accounts_gen ekstresql <id>        that card's statement query, for isql-fb
//   velmora_bench_accounts_gen kutular <file>        the cash box's and the bank account's IDs
//   velmora_bench_accounts_gen kasasql <id> | hesapsql <id>   their statements in "TL", for isql-fb
//   velmora_bench_accounts_gen taban cari|kasa|hesap <id>     the engine's floor: a count of the same rows
//   velmora_bench_accounts_gen hareketsql            the movement list's account page query, for isql-fb
#include "accounts/raporsorgu.h"
#include "bench/accounts/fill.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 2 && a.at(1) == QLatin1String("liste")) {
        std::fputs(bench::listeninSorgusu().toUtf8().constData(), stdout);
        std::fputs(";\n", stdout);
        return 0;
    }
    if (a.size() >= 2 && a.at(1) == QLatin1String("hareketsql")) {
        std::fputs(accounts::Sql::cariHareket().toUtf8().constData(), stdout);
        std::fputs(";\n", stdout);
        return 0;
    }
    if (a.size() >= 2 && a.at(1) == QLatin1String("select")) {
        std::fputs(bench::listeSorgusu().toUtf8().constData(), stdout);
        std::fputs(";\n", stdout);
        return 0;
    }
    if (a.size() >= 4 && a.at(1) == QLatin1String("ekstre")) {
        // velmora_bench_accounts_gen ekstre <file> <movements of the account>: prints the account's ID
        const int defter = a.size() > 4 ? a.at(4).toInt() : bench::kHareketSayisi;
        const qint64 id = bench::ekstreDoldur(a.at(2), qMax(defter, a.at(3).toInt()), a.at(3).toInt(), bench::kTohum);
        std::printf("%lld\n", static_cast<long long>(id));
        return 0;
    }
    if (a.size() >= 3 && a.at(1) == QLatin1String("ekstresql")) {
        std::fputs(bench::ekstreSorgusu(a.at(2).toLongLong()).toUtf8().constData(), stdout);
        return 0;
    }
    if (a.size() >= 3 && a.at(1) == QLatin1String("kutular")) {
        const auto [kasa, hesap] = bench::kutular(a.at(2));
        std::printf("%lld %lld\n", static_cast<long long>(kasa), static_cast<long long>(hesap));
        return 0;
    }
    if (a.size() >= 3 && (a.at(1) == QLatin1String("kasasql") || a.at(1) == QLatin1String("hesapsql"))) {
        const QString sql = a.at(1) == QLatin1String("kasasql") ? bench::kasaEkstreSorgusu(a.at(2).toLongLong())
                                                                : bench::hesapEkstreSorgusu(a.at(2).toLongLong());
        std::fputs(sql.toUtf8().constData(), stdout);
        return 0;
    }
    if (a.size() >= 4 && a.at(1) == QLatin1String("taban")) {
        std::fputs(bench::ekstreTabani(a.at(2), a.at(3).toLongLong()).toUtf8().constData(), stdout);
        return 0;
    }
    if (a.size() >= 3 && a.at(1) == QLatin1String("fill")) {
        const int kartlar = a.size() > 3 ? a.at(3).toInt() : bench::kKartSayisi;
        const int hareketler = a.size() > 4 ? a.at(4).toInt() : bench::kHareketSayisi;
        const quint32 tohum = a.size() > 5 ? a.at(5).toUInt() : bench::kTohum;
        bench::doldur(a.at(2), kartlar, hareketler, tohum);
        return 0;
    }
    if (a.size() >= 3 && a.at(1) == QLatin1String("check")) {
        const bench::Karsilastirma k = bench::karsilastir(a.at(2));
        std::printf("%d %d %d\n", k.satir, k.farkli, k.kayanKurus);
        return k.farkli == 0 ? 0 : 1;
    }
    std::fputs("usage: velmora_bench_accounts_gen fill <file> [accounts] [movements] [seed] | select | check <file>\n",
               stderr);
    return 2;
}
