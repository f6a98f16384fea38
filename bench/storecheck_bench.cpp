// What the store's start-up check costs: the quick check against the full integrity check
// on stores of the game's size (a few dozen keys) and far beyond it, and a whole open.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SqlClient.h"

namespace {

namespace fs = std::filesystem;

// A store folder holding `keys` saved integers, written once per size.
fs::path storeWith(int keys) {
    fs::path dir = fs::temp_directory_path() / ("nw-storecheck-" + std::to_string(keys));
    fs::remove_all(dir);
    nw::PrefStore store(dir.string());
    for (int i = 0; i < keys; ++i) store.setInt("Key" + std::to_string(i), i);
    return dir;
}

void check(benchmark::State& state, const char* pragma) {
    const fs::path dir = storeWith(static_cast<int>(state.range(0)));
    nw::SqlClient client((dir / "prefs.db").string());
    for (auto _ : state) benchmark::DoNotOptimize(client.rows(pragma));
    state.SetLabel(std::to_string(fs::file_size(dir / "prefs.db") / 1024) + " KiB");
}

void BM_QuickCheck(benchmark::State& state) {
    check(state, "PRAGMA quick_check");
}
BENCHMARK(BM_QuickCheck)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_IntegrityCheck(benchmark::State& state) {
    check(state, "PRAGMA integrity_check");
}
BENCHMARK(BM_IntegrityCheck)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The store as the game opens it: checks, table layout, the switch to a write-ahead log.
void BM_OpenStore(benchmark::State& state) {
    nw::Log::setEcho(false);
    const fs::path dir = storeWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        nw::PrefStore store(dir.string());
        benchmark::DoNotOptimize(store.isDurable());
    }
}
BENCHMARK(BM_OpenStore)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
