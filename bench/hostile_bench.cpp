// What hostile but in-bounds inputs cost: a property list of repeated keys at the download
// bound, screens nested to their depth bound, and a script of many future events. Each
// should grow with its input, not with its square; the script's frame not at all.
#include <benchmark/benchmark.h>

#include <string>

#include "InputScript.h"
#include "ScriptFeeder.h"
#include "game/promo/PropertyList.h"
#include "platform/core/BehaviourTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/ScreenLoader.h"

namespace {

void BM_PropertyListOfRepeatedKeys(benchmark::State& state) {
    nw::Log::setEcho(false);
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0))) text += "<key>k</key>";
    for (auto _ : state) {
        nw::Log::clear();
        benchmark::DoNotOptimize(game::readPropertyList(text, "bench"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PropertyListOfRepeatedKeys)
    ->Arg(16 << 10)
    ->Arg(64 << 10)
    ->Unit(benchmark::kMillisecond);

void BM_ScreenNestedToItsBound(benchmark::State& state) {
    nw::Log::setEcho(false);
    nw::Engine engine;
    nw::BehaviourTypes types;
    // `range` siblings at every level, each with one child, 24 levels down.
    std::string open, close;
    for (int i = 0; i < 24; ++i) {
        open += R"({"name": "n", "text": "x", "children": [)";
        close += "]}";
    }
    std::string objects;
    for (int i = 0; i < state.range(0); ++i) objects += (i ? "," : "") + open + close;
    const std::string text = R"({"objects": [)" + objects + "]}";
    for (auto _ : state) {
        engine.buildScene("bench", [&](nw::Scene& s) {
            benchmark::DoNotOptimize(nw::loadScreenText(s, text, "bench.json", types));
        });
    }
}
BENCHMARK(BM_ScreenNestedToItsBound)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A script of many events far in the future costs each frame only a look at its heads.
void BM_FramesWithManyFutureEvents(benchmark::State& state) {
    nw::Log::setEcho(false);
    nw::Engine engine;
    std::vector<nw::app::ScriptEvent> events(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < events.size(); ++i) events[i].frame = 1000000 + static_cast<long>(i);
    nw::app::ScriptFeeder feed(std::move(events));
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        feed(engine, frame, frame / 60.0);
    }
}
BENCHMARK(BM_FramesWithManyFutureEvents)->Arg(1000)->Arg(200000)->Unit(benchmark::kMicrosecond);

}  // namespace
