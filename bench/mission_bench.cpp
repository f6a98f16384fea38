// The mission scene headless. Its load per level: building the level's scene, its awake
// and start calls and the navigation bake, as a player pays for it after the loading bar
// (budget 0.1 s a level). Its frame: logic and physics of a mission frame with the player
// driving, on every scene, as a share of the 2 % of a 60 Hz frame it may take.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/traffic/TrafficManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Prefabs.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefStore.h"
#include "scenes/BehaviourCatalog.h"
#include "scenes/GameScenes.h"
#include "scenes/WorldCache.h"
#include "scenes/WorldFile.h"

namespace {

constexpr int kMissionScene = 2;
constexpr int kMenuScene = 1;

// A fresh engine each time, so nothing baked by an earlier load is reused; `restart`
// loads the mission a second time in the same engine, as a restarted mission does. The
// generated worlds are kept in memory for the program's life: a cold load forgets them
// first (the first mission on a world), a warm one finds its world there (Next, Restart,
// another level on the same world).
void missionLoad(benchmark::State& state, bool restart, bool cold = true, int mode = 0) {
    nw::Log::setEcho(false);
    auto dir =
        std::filesystem::temp_directory_path() / ("nw_load_bench_" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (cold) scenes::forgetWorlds();
        {
            nw::Engine engine;
            engine.dataDir = dir.string();
            engine.contentDir = NW_SOURCE_DATA_DIR;
            engine.setPrefs(std::make_unique<nw::PrefStore>(dir.string()));
            engine.prefs().setInt("Mode", mode);
            engine.prefs().setInt("LevelNo", static_cast<int>(state.range(0)));
            scenes::registerGameScenes(engine);
            engine.loadScene(kMenuScene);
            engine.runFrames(2, 1.0f / 60);
            if (restart || !cold) {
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
    state.SetLabel(mode == 1
                       ? std::string("free ride (the largest world), ") + (cold ? "cold" : "warm")
                       : "LevelNo " + std::to_string(state.range(0)));
}

// The engine of a headless mission run in a fresh data folder, on the shipped content or
// on the copy in `content`.
struct Mission {
    std::filesystem::path dir;
    std::unique_ptr<nw::Engine> engine;
    Mission(int mode, int level, const std::string& content = NW_SOURCE_DATA_DIR,
            std::initializer_list<std::pair<const char*, int>> saved = {}) {
        dir = std::filesystem::temp_directory_path() /
              ("nw_frame_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine = std::make_unique<nw::Engine>();
        engine->dataDir = dir.string();
        engine->contentDir = content;
        engine->setPrefs(std::make_unique<nw::PrefStore>(dir.string()));
        engine->prefs().setInt("Mode", mode);
        engine->prefs().setInt("LevelNo", level);
        if (mode == 2) engine->prefs().setInt("CoinsMode", 1);  // the coin hunt is open
        for (const auto& [key, value] : saved) engine->prefs().setInt(key, value);
        scenes::registerGameScenes(*engine);
        engine->loadScene(kMissionScene);
    }
    ~Mission() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
};

// A player's drive: the throttle held from the start, and every three seconds a 0.4 s tap
// of the steering, left and right in turn. No restarts, no pause.
struct ScriptedDrive {
    int frame = 0;
    void before(nw::Engine& e) {
        ++frame;
        nw::InputState& in = e.input();
        if (frame == 1) in.queueKey(nw::Key::W, true);
        int t = frame % 180, turn = (frame / 180) % 2;
        nw::Key steer = turn ? nw::Key::D : nw::Key::A;
        if (t == 0) in.queueKey(steer, true);
        if (t == 24) in.queueKey(steer, false);
    }
};

// range(0): mode (0 career, 1 free ride, 2 coin hunt); range(1): the career level (as
// LevelNo, 0-19: the player's level is one more). The player drives as ScriptedDrive does
// from the load on; the rest of the level (opponents, chasers, props) runs as it would.
void driveOn(benchmark::State& state, nw::Engine& e) {
    ScriptedDrive drive;
    // Past the load, the briefing, the car's drop and a race's countdown.
    for (int i = 0; i < 240; ++i) {
        drive.before(e);
        e.frame(1.0f / 60);
    }
    for (auto _ : state) {
        drive.before(e);
        e.frame(1.0f / 60);
    }
    if (nw::PhysicsWorld* w = nw::physicsWorld()) state.counters["bodies"] = w->bodyCount();
}

void BM_MissionFrameHeadless(benchmark::State& state) {
    nw::Log::setEcho(false);
    int mode = static_cast<int>(state.range(0)), level = static_cast<int>(state.range(1));
    Mission m(mode, level);
    driveOn(state, *m.engine);
    state.SetLabel(mode == 1   ? "free ride"
                   : mode == 2 ? "coin hunt"
                               : "level " + std::to_string(level + 1));
}
BENCHMARK(BM_MissionFrameHeadless)
    ->Args({1, 0})
    ->Args({2, 0})
    ->ArgsProduct({{0}, benchmark::CreateDenseRange(0, 19, 1)})
    ->Unit(benchmark::kMicrosecond);

// Free ride with its traffic off (0) and on (1), measured once the traffic round the player
// has filled in (20 s of driving): the difference over the cars driving is a car's cost
// (far cars glide without physics: `gliding` of the `trafficCars`).
void BM_FreeRideTraffic(benchmark::State& state) {
    nw::Log::setEcho(false);
    const int on = static_cast<int>(state.range(0));
    Mission m(1, 0, NW_SOURCE_DATA_DIR, {{"Traffic", on}});
    ScriptedDrive drive;
    for (int i = 0; i < 60 * 20; ++i) {
        drive.before(*m.engine);
        m.engine->frame(1.0f / 60);
    }
    auto* traffic = m.engine->findObjectOfType<game::TrafficManager>();
    // The cars driving and those of them gliding without physics, counted once a second.
    long frames = 0, cars = 0, gliding = 0;
    for (auto _ : state) {
        drive.before(*m.engine);
        m.engine->frame(1.0f / 60);
        if (!traffic || ++frames % 60 != 0) continue;
        cars += traffic->activeCars();
        for (size_t i = 0; i < traffic->pool.size(); ++i) gliding += traffic->gliding(i) ? 1 : 0;
    }
    const double seconds = static_cast<double>(frames / 60);
    state.counters["trafficCars"] = seconds > 0 ? static_cast<double>(cars) / seconds : 0;
    state.counters["gliding"] = seconds > 0 ? static_cast<double>(gliding) / seconds : 0;
    state.SetLabel(on ? "free ride, traffic" : "free ride, no traffic");
}
// A fixed half minute of driving: left running for minutes the car wanders off the roads.
BENCHMARK(BM_FreeRideTraffic)->Arg(0)->Arg(1)->Iterations(1800)->Unit(benchmark::kMicrosecond);

// The free ride on a copy of the content with range(0) more coin rings along its route,
// two a car length apart, alternately left and right: how the frame grows with the props.
void BM_MissionFramePropGrowth(benchmark::State& state) {
    nw::Log::setEcho(false);
    int extra = static_cast<int>(state.range(0));
    auto content =
        std::filesystem::temp_directory_path() / ("nw_prop_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(content);
    std::filesystem::copy(NW_SOURCE_DATA_DIR, content, std::filesystem::copy_options::recursive);
    nlohmann::json levels;
    {
        std::ifstream in(content / "levels.json");
        levels = nlohmann::json::parse(in, nullptr, false);
    }
    if (!levels.is_object() || !levels.contains("freeRide") ||
        !levels["freeRide"].contains("content")) {
        state.SkipWithError("levels.json has no free ride content to add to");
        std::filesystem::remove_all(content);
        return;
    }
    for (int i = 0; i < extra; ++i)
        levels["freeRide"]["content"].push_back(
            {{"type", "ring1"}, {"at", {i % 2 ? 4 : -4, 0, 20 + 2.5 * i}}});
    std::ofstream(content / "levels.json") << levels.dump();
    {
        Mission m(1, 0, content.string());
        driveOn(state, *m.engine);
    }
    std::filesystem::remove_all(content);
    state.counters["extraProps"] = extra;
    state.SetLabel("free ride +" + std::to_string(extra) + " rings");
}
BENCHMARK(BM_MissionFramePropGrowth)->Arg(0)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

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
// Every shipped prefab file made ready to place by a fresh library, as each mission build
// makes one: after the first, the files are the ones parsed before.
void BM_PrefabLibraryRead(benchmark::State& state) {
    nw::Log::setEcho(false);
    const std::string folder = std::string(NW_SOURCE_DATA_DIR) + "/prefabs";
    for (auto _ : state) {
        nw::Prefabs prefabs(folder, scenes::behaviourCatalog());
        for (const std::string& name : prefabs.names()) benchmark::DoNotOptimize(prefabs.has(name));
    }
}
BENCHMARK(BM_PrefabLibraryRead)->Unit(benchmark::kMicrosecond);

// A world file read as a cold mission load reads it: the bytes taken to the world's data,
// the generator's keys and the scene's (the largest file, the town's).
void BM_WorldFileRead(benchmark::State& state) {
    nw::Log::setEcho(false);
    std::ifstream in(std::string(NW_SOURCE_DATA_DIR) + "/worlds/town.json");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    for (auto _ : state) benchmark::DoNotOptimize(scenes::readWorld(text, "worlds/town.json"));
}
BENCHMARK(BM_WorldFileRead)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_MissionLoad)->DenseRange(0, 19)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MissionRestart)->Arg(18)->Unit(benchmark::kMillisecond)->Iterations(3);

// Free ride on the largest world: its first load generates the world, a later one (a
// restart, or free ride again) finds it in memory.
void BM_FreeRideLoad(benchmark::State& state) {
    missionLoad(state, false, state.range(0) == 0, 1);
}
BENCHMARK(BM_FreeRideLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
