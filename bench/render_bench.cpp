// Frame cost of the real mission scene drawn offscreen at 1280x720 at each quality tier:
// the world (roads, town, trees), the player's car and the HUD, after the car has settled
// on the road. Reports draw calls, renderers and triangles per frame next to the time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/DesktopSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/store/PrefStore.h"
#include "scenes/GameScenes.h"

namespace {

constexpr int kMissionScene = 2;

void BM_MissionFrameOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    nw::Log::setEcho(false);
    auto dir = std::filesystem::temp_directory_path() / ("nw_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        nw::Engine engine;
        engine.dataDir = dir.string();
        engine.contentDir = NW_SOURCE_DATA_DIR;
        engine.setPrefs(std::make_unique<nw::PrefStore>(dir.string()));
        engine.qualityLevel = static_cast<int>(state.range(0));
        nw::DesktopSession session(engine);
        nw::DesktopConfig cfg;
        cfg.audio = false;
        if (!session.open(cfg)) {
            state.SkipWithError("no offscreen GL context");
            return;
        }
        scenes::registerGameScenes(engine);
        engine.loadScene(kMissionScene);
        // Past the load, the car's drop onto the road and the first uploads.
        engine.runFrames(90, 1.0f / 60);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        for (auto _ : state) {
            engine.frame(1.0f / 60);
            session.present();
            // Wait for the GPU so the time is the frame's, not just its submission.
            session.renderer()->readFrame(px, w, h);
        }
        const nw::FrameStats& st = session.renderer()->stats();
        state.counters["drawCalls"] = st.drawCalls;
        state.counters["meshDrawCalls"] = st.meshDrawCalls;
        state.counters["renderers"] = st.renderers;
        state.counters["triangles"] = st.triangles;
        state.SetLabel(std::to_string(w) + "x" + std::to_string(h) + " quality " +
                       std::to_string(state.range(0)));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MissionFrameOffscreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
