// Routes over the roads, as the browser's chasers plan them: the graph made from a shipped
// world's generated roads and junctions (once per mission load), and one route planned (a
// chaser plans one every frame while it runs). The town has the most road; the pass is the
// chase level's world. Counters give the graph's nodes and the route's corners.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "platform/nav/RoadGraph.h"
#include "platform/world/WorldData.h"
#include "platform/world/WorldGen.h"

namespace {

using namespace nw;

const GeneratedWorld& world(const std::string& name) {
    static std::map<std::string, GeneratedWorld> made;
    auto it = made.find(name);
    if (it == made.end()) {
        auto data = readWorldFile(std::string(NW_SOURCE_DATA_DIR) + "/worlds/" + name + ".json",
                                  name + ".json");
        it = made.emplace(name, data ? generateWorld(*data) : GeneratedWorld{}).first;
    }
    return it->second;
}

void BM_RoadGraphBuild(benchmark::State& state, const char* name) {
    const GeneratedWorld& w = world(name);
    size_t nodes = 0;
    for (auto _ : state) {
        RoadGraph g = roadGraph(w.roads, w.junctions);
        nodes = g.nodes.size();
        benchmark::DoNotOptimize(g);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}

// From a road's first tenth to its far end, so the search crosses most of the graph.
void BM_RoadRoute(benchmark::State& state, const char* name) {
    const GeneratedWorld& w = world(name);
    if (w.roads.empty()) {
        state.SkipWithError("no world");
        return;
    }
    const RoadGraph g = roadGraph(w.roads, w.junctions);
    const RoadPath& road = w.roads.front();
    const Vec3 from = road.place(road.length() * 0.1f, 2);
    const Vec3 to = road.place(road.length() * 0.6f, 20);
    size_t corners = 0;
    for (auto _ : state) {
        std::vector<Vec3> route = roadRoute(g, from, to);
        corners = route.size();
        benchmark::DoNotOptimize(route);
    }
    state.counters["corners"] = static_cast<double>(corners);
}

BENCHMARK_CAPTURE(BM_RoadGraphBuild, town, "town")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RoadGraphBuild, pass, "pass")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RoadRoute, town, "town")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RoadRoute, pass, "pass")->Unit(benchmark::kMicrosecond);

}  // namespace
