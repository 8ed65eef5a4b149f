#pragma once
// The main of a screen benchmark: Qt offscreen unless told otherwise, then Google Benchmark.
#include <QApplication>
#include <benchmark/benchmark.h>

namespace bench {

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
