// Cost of the interface's geometry and text: the main menu's whole interface laid out into
// triangles for one frame (rounded panels, shadows, icons, labels), and one label laid out
// with the text shaped afresh or from the cache of shaped lines.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/text/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGeometry.h"
#include "scenes/GameScenes.h"

namespace {

constexpr int kMainMenuScene = 1;

void BM_MenuInterfaceGeometry(benchmark::State& state) {
    nw::Log::setEcho(false);
    auto dir =
        std::filesystem::temp_directory_path() / ("nw_bench_ui_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        nw::Engine engine;
        engine.dataDir = dir.string();
        engine.contentDir = NW_SOURCE_DATA_DIR;
        engine.setPrefs(std::make_unique<nw::PrefStore>(dir.string()));
        engine.prefs().setInt("PRIVACYPOLICEY", 1);
        scenes::registerGameScenes(engine);
        engine.loadScene(kMainMenuScene);
        engine.runFrames(30, 1.0f / 60);
        const auto canvas = nw::CanvasTransform::fit(1280, 720);
        size_t vertices = 0, commands = 0;
        for (auto _ : state) {
            auto out = nw::buildUiGeometry(engine, canvas);
            commands = out.size();
            vertices = 0;
            for (const auto& c : out) vertices += c.vertices.size();
            benchmark::DoNotOptimize(out);
        }
        state.counters["vertices"] = static_cast<double>(vertices);
        state.counters["batches"] = static_cast<double>(commands);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MenuInterfaceGeometry)->Unit(benchmark::kMicrosecond);

void BM_LabelLayout(benchmark::State& state, bool fresh) {
    nw::Font& font = nw::Font::shared();
    if (!font.loaded()) {
        state.SkipWithError("no font");
        return;
    }
    long n = 0;
    for (auto _ : state) {
        // A fresh line each time (a clock ticking) is shaped anew; the same line is not.
        const std::string line = fresh ? "time left " + std::to_string(n++) : "ACHIEVEMENTS";
        int quads = 0;
        font.layout(line, 28, 0, 40, [&](const nw::GlyphQuad&) { ++quads; });
        benchmark::DoNotOptimize(quads);
    }
}
BENCHMARK_CAPTURE(BM_LabelLayout, shaped, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LabelLayout, cached, false)->Unit(benchmark::kMicrosecond);

}  // namespace
