#pragma once
// What the screen benchmarks share: the database they read, the data module on it, and their main (Qt offscreen
// unless told otherwise, then Google Benchmark).
#include "core/uDmDac.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace bench {

// VELMORA_BENCH_FILE when it is set (compare.sh passes the file isql-fb reads); else a copy of `sablon` in a
// temporary folder, filled once by `doldur`. The same file for the whole run.
template <class Doldur>
QString benchVeritabani(const QString &sablon, Doldur doldur)
{
    static QTemporaryDir dir;
    static QString dosya = [&] {
        QString f = qEnvironmentVariable("VELMORA_BENCH_FILE");
        if (f.isEmpty()) {
            f = dir.filePath(QStringLiteral("BENCH.FDB"));
            QFile::copy(sablon, f);
            QFile(f).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            doldur(f);
        }
        return f;
    }();
    return dosya;
}

// The global data module, connected to `dosya` the first time.
inline void veriModulunuBagla(const QString &dosya)
{
    core::TfrmDmDac *dm = core::TfrmDmDac::olustur();
    if (!dm->isConnected()) {
        db::ConnectionParams p;
        p.database = dosya;
        // VELMORA_BENCH_CACHE_PAGES: the engine's page cache in pages (2048 is the engine's own default); unset,
        // the program's size for the machine.
        p.cachePages = qEnvironmentVariableIntValue("VELMORA_BENCH_CACHE_PAGES");
        dm->connect(p);
    }
}

// Each opening timed by hand: the process's first (the engine's page cache cold: nothing of the file read
// yet; the compare scripts start a fresh process for it) as the counter "first_ms", the mean of the others as
// "warm_ms". Run a benchmark that uses it on its own (--benchmark_filter) for its first to be the process's.
class IlkVeSicak
{
public:
    void basla() { m_saat.start(); }
    void bitti()
    {
        const double ms = double(m_saat.nsecsElapsed()) / 1e6;
        if (m_ilk < 0)
            m_ilk = ms;
        else {
            m_sicak += ms;
            ++m_n;
        }
    }
    void yaz(benchmark::State &state) const
    {
        state.counters["first_ms"] = m_ilk;
        state.counters["warm_ms"] = m_n ? m_sicak / m_n : m_ilk;
    }

private:
    QElapsedTimer m_saat;
    double m_ilk = -1, m_sicak = 0;
    int m_n = 0;
};

inline int ekranBenchMain(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
