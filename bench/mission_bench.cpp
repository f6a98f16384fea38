// The mission scene headless. Its load per level: building the level's scene, its awake
// and start calls and the navigation bake, as a player pays for it after the loading bar
// (budget 0.1 s a level). Its frame: logic and physics of a driven mission frame, as a
// share of the 2 % of a 60 Hz frame it may take.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "scenes/GameScenes.h"

namespace {

constexpr int kMissionScene = 2;
constexpr int kMenuScene = 1;

// A fresh engine each time, so nothing baked by an earlier load is reused; `restart`
// loads the mission a second time in the same engine, as a restarted mission does.
void missionLoad(benchmark::State& state, bool restart) {
    nw::Log::setEcho(false);
    auto dir =
        std::filesystem::temp_directory_path() / ("nw_load_bench_" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            nw::Engine engine;
            engine.dataDir = dir.string();
            engine.contentDir = NW_SOURCE_DATA_DIR;
            engine.setPrefs(std::make_unique<nw::PrefStore>(dir.string()));
            engine.prefs().setInt("Mode", 0);
            engine.prefs().setInt("LevelNo", static_cast<int>(state.range(0)));
            scenes::registerGameScenes(engine);
            engine.loadScene(kMenuScene);
            engine.runFrames(2, 1.0f / 60);
            if (restart) {
                engine.loadScene(kMissionScene);
                engine.runFrames(2, 1.0f / 60);
            }
            state.ResumeTiming();
            // A load lands at the end of a frame; the next frame runs the start calls.
            engine.loadScene(kMissionScene);
            engine.runFrames(2, 1.0f / 60);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    state.SetLabel("LevelNo " + std::to_string(state.range(0)));
}

// The engine of a headless mission run in a fresh data folder.
struct Mission {
    std::filesystem::path dir;
    std::unique_ptr<nw::Engine> engine;
    Mission(int mode, int level) {
        dir = std::filesystem::temp_directory_path() /
              ("nw_frame_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine = std::make_unique<nw::Engine>();
        engine->dataDir = dir.string();
        engine->contentDir = NW_SOURCE_DATA_DIR;
        engine->setPrefs(std::make_unique<nw::PrefStore>(dir.string()));
        engine->prefs().setInt("Mode", mode);
        engine->prefs().setInt("LevelNo", level);
        scenes::registerGameScenes(*engine);
        engine->loadScene(kMissionScene);
    }
    ~Mission() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
};

// range(0): mode (0 career, 1 free ride); range(1): the career level. No input: the
// player's car stands where the level starts it, the rest of the level runs.
void BM_MissionFrameHeadless(benchmark::State& state) {
    nw::Log::setEcho(false);
    Mission m(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    nw::Engine& e = *m.engine;
    e.runFrames(240, 1.0f / 60);  // past the load, the briefing and the car's drop
    for (auto _ : state) e.frame(1.0f / 60);
    state.SetLabel(state.range(0) == 1 ? "free ride" : "LevelNo " + std::to_string(state.range(1)));
}
BENCHMARK(BM_MissionFrameHeadless)
    ->Args({1, 0})
    ->Args({0, 14})
    ->Args({0, 15})
    ->Args({0, 18})
    ->Unit(benchmark::kMicrosecond);

// A /proc/self/status figure in MiB ("VmRSS", "VmHWM"), 0 where there is none.
double statusMiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

// Resident memory of a headless career mission on the chaser's level (the one that
// bakes): steady after ten seconds of play, and the peak of the process. Run it in a
// process of its own (--benchmark_filter=Memory), or the peak is other benchmarks'.
void BM_MissionMemory(benchmark::State& state) {
    nw::Log::setEcho(false);
    double steady = 0, peak = 0;
    for (auto _ : state) {
        Mission m(0, 18);
        m.engine->runFrames(600, 1.0f / 60);
        steady = statusMiB("VmRSS");
        peak = statusMiB("VmHWM");
    }
    state.counters["steadyMiB"] = steady;
    state.counters["peakMiB"] = peak;
}
BENCHMARK(BM_MissionMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MissionLoad(benchmark::State& state) {
    missionLoad(state, false);
}
void BM_MissionRestart(benchmark::State& state) {
    missionLoad(state, true);
}
BENCHMARK(BM_MissionLoad)->DenseRange(0, 19)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MissionRestart)->Arg(18)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
