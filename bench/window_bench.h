// What the window benchmarks share: the platform they run on and the main of those that need no database.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

namespace window_bench {

// The offscreen platform unless QT_QPA_PLATFORM names another. Call before the QApplication is made.
inline void OffscreenUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// The whole main of a window benchmark without a database: the application, the benchmark's flags (an
// unknown one is refused) and the registered benchmarks.
inline int Main(int argc, char** argv) {
    OffscreenUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace window_bench
