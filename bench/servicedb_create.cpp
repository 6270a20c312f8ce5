// Creating the embedded demo database (SQLite), as the client does on its first start.
#include "ServiceDatabase.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

static void BM_CreateEmbeddedDemoDatabase(benchmark::State& state) {
    std::string base = (std::filesystem::temp_directory_path() / "parcelo-bench-create-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the string's own buffer and returns null on failure.
    if (!mkdtemp(base.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // Each iteration uses a new subfolder, db0, db1 and so on, so Create never meets a
        // database left from an earlier run.
        DbLocation location{DbLocation::Kind::SQLite, base + "/db" + std::to_string(n++)};
        std::string error;
        if (!ServiceDatabase::Create(location, true, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        // Removal is left out of the timing, so only Create is measured.
        state.PauseTiming();
        std::filesystem::remove_all(location.target);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(base);
}
BENCHMARK(BM_CreateEmbeddedDemoDatabase)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
