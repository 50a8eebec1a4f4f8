// Google Benchmark's main inside a QApplication, for benchmarks of widgets
// and painting, which need one.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

inline int RunBenchmarksInQtApplication(int argc, char* argv[])
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
