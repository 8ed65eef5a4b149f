#pragma once
// What the screen benchmarks share: the database they read, the data module on it, and their main (Qt offscreen
// unless told otherwise, then Google Benchmark).
#include "core/uDmDac.h"

#include <QApplication>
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
        dm->connect(p);
    }
}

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
