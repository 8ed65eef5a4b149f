#pragma once
// What the list benchmarks share: the filled file (kept where VELMORA_BENCH_BASE names it), isql-fb's fetch of
// the list's query, the list's openings, each measured after one warming run, and the ratio printed.
#include "bench/common/kayitbench.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace bench {

// The file to measure: VELMORA_BENCH_BASE when set, else one in `dir`; made from the template and filled with
// `adet` `ne` by `doldur` when it does not exist yet.
template<class Doldur>
QString listeDosyasi(const QTemporaryDir &dir, const char *ne, int adet, Doldur doldur)
{
    QString dosya = qEnvironmentVariable("VELMORA_BENCH_BASE");
    if (dosya.isEmpty())
        dosya = dir.filePath(QStringLiteral("BENCH.FDB"));
    if (!QFile::exists(dosya)) {
        QFile::copy(QStringLiteral(VELMORA_TEMPLATE_FDB), dosya);
        QFile(dosya).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        std::printf("filling %d %s...\n", adet, ne);
        std::fflush(stdout);
        doldur(dosya, adet);
    }
    return dosya;
}

// isql-fb's run of `sorgu` with every row fetched (written to nowhere): the median ms over `turlar` runs, or -1
// (and said why) when it fails. The first run warms the file's pages as the list's first opening does.
inline double isqlMedyani(const QString &sorgu, const QString &dosya, int turlar)
{
    const QString betik = QStringLiteral("SET HEADING OFF;\n") + sorgu + QStringLiteral(";\n");
    std::vector<double> isql;
    for (int i = 0; i <= turlar; ++i) {
        QString hata;
        const double s = runIsql(betik, dosya, &hata);
        if (!hata.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(hata));
            return -1;
        }
        if (i > 0)
            isql.push_back(s * 1000);
    }
    return median(isql);
}

// The median ms of `turlar` openings by `ac(ms)` (which gives the rows shown, put in `satir`) after a warming one.
template<class Ac>
double acilisMedyani(int turlar, int &satir, Ac ac)
{
    std::vector<double> liste;
    for (int i = 0; i <= turlar; ++i) {
        double ms = 0;
        satir = ac(ms);
        if (i > 0)
            liste.push_back(ms);
    }
    return median(liste);
}

inline void listeOraniYaz(double l, double q, int turlar)
{
    std::printf("list opened: median %.1f ms over %d openings\n", l, turlar);
    std::printf("isql-fb query: median %.1f ms over %d runs\n", q, turlar);
    std::printf("ratio list / isql-fb: %.2f (target 1.5)\n", q > 0 ? l / q : 0.0);
}

} // namespace bench
