// The world generator, cold: a world of about 5 km of road (a winding 3.4 km road through
// hills, a 1.2 km circuit, a 0.6 km crossing road with two junctions, a bridge and a ramp)
// generated from its data, and that world built into a scene with its colliders, as a
// mission load would. Counters give the road length, triangles and scenery items. Then the
// rays cars cast at that world: wheels down onto the road, and a look ahead along it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/world/WorldData.h"
#include "platform/world/WorldGen.h"
#include "platform/world/WorldScene.h"

namespace {

using namespace nw;

WorldData fiveKilometres() {
    WorldData w;
    w.name = "bench";
    w.theme = WorldTheme::Forest;
    w.seed = 5;
    w.terrain.hills = 30;
    WorldRoad main;
    main.name = "main";
    for (int i = 0; i <= 36; ++i) {
        const float z = -900 + 50.0f * static_cast<float>(i);
        main.road.points.push_back({{380 * std::sin(z / 170), 6 * std::sin(z / 400), z}});
    }
    main.barriers = Barriers::Right;
    main.spans = {{SpanKind::Ramp, 400, 415, 1.2f}};
    WorldRoad ring;
    ring.name = "ring";
    ring.road.closed = true;
    for (int i = 0; i < 16; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 16;
        ring.road.points.push_back({{600 + 190 * std::sin(a), 0, 190 * std::cos(a)}});
    }
    WorldRoad cross;
    cross.name = "cross";
    cross.road.points = {{{-420, 0, 0}}, {{0, 0, 0}}, {{420, 0, 0}}};
    cross.spans = {{SpanKind::Bridge, 300, 340, 0}};
    w.roads = {main, ring, cross};
    w.scenery = {{SceneryKind::Tree, "", 0, 12, {3, 80}, Side::Both, WorldTheme::Forest},
                 {SceneryKind::Rock, "", 0, 2, {5, 60}, Side::Both, WorldTheme::Forest},
                 {SceneryKind::Lamp, "main", 40, 0, {0.6f, 0.6f}, Side::Right, WorldTheme::Town},
                 {SceneryKind::Building, "cross", 0, 6, {8, 40}, Side::Both, WorldTheme::Town},
                 {SceneryKind::Fence, "ring", 3, 0, {2, 2}, Side::Left, WorldTheme::Forest}};
    return w;
}

void addCounters(benchmark::State& state, const GeneratedWorld& g) {
    float road = 0;
    for (const RoadPath& p : g.roads) road += p.length();
    state.counters["road_m"] = road;
    state.counters["triangles"] = static_cast<double>(g.triangleCount());
    state.counters["scenery"] = static_cast<double>(g.scenery.size());
    state.counters["pieces"] = static_cast<double>(g.pieces.size());
}

void BM_GenerateWorld(benchmark::State& state) {
    Log::setEcho(false);
    const WorldData data = fiveKilometres();
    GeneratedWorld g;
    for (auto _ : state) {
        g = generateWorld(data);
        benchmark::DoNotOptimize(g.pieces.data());
    }
    addCounters(state, g);
}
BENCHMARK(BM_GenerateWorld)->Unit(benchmark::kMillisecond);

// Generation, the scene's objects and the physics world's triangle meshes, in a fresh
// engine each time.
void BM_GenerateAndBuildIntoScene(benchmark::State& state) {
    Log::setEcho(false);
    const WorldData data = fiveKilometres();
    GeneratedWorld kept;
    for (auto _ : state) {
        Engine engine;
        PhysicsWorld& physics = ensurePhysics(engine);
        GeneratedWorld g = generateWorld(data);
        engine.buildScene("world", [&](Scene& s) { buildWorldObjects(s, g); });
        engine.frame(1.0f / 60);
        // The first query makes the physics world take in every collider.
        RaycastHit hit;
        benchmark::DoNotOptimize(physics.raycast({0, 500, 0}, {0, -1, 0}, 1000, hit, false));
        state.PauseTiming();
        kept = std::move(g);
        state.ResumeTiming();
    }
    addCounters(state, kept);
}
BENCHMARK(BM_GenerateAndBuildIntoScene)->Unit(benchmark::kMillisecond);

// The world in a scene, its scenery grouped as the builder leaves it (range(1) = 1) or each
// item alone (0). range(0): 0 a wheel's ray (0.8 m above the road straight down through
// it, at four wheels' places every 5 m of every road), 1 a car's look ahead (30 m along
// the road, 0.6 m above it). The time is for one ray.
void BM_CarRaysOnTheWorld(benchmark::State& state) {
    Log::setEcho(false);
    const bool ahead = state.range(0) == 1, grouped = state.range(1) == 1;
    Engine engine;
    PhysicsWorld& physics = ensurePhysics(engine);
    GeneratedWorld g = generateWorld(fiveKilometres());
    engine.buildScene("world", [&](Scene& s) { buildWorldObjects(s, g); });
    // Colliders take their place in the physics world at its first step.
    if (!grouped)
        for (Collider* c : engine.findObjectsOfType<Collider>()) c->grouped = false;
    for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60);  // past the broadphase's rebuild
    struct Ray {
        Vec3 from, dir;
        float length;
    };
    std::vector<Ray> rays;
    for (const RoadPath& p : g.roads)
        for (float d = 0; d < p.length(); d += 5) {
            const RoadFrame f = p.at(d);
            if (ahead) {
                rays.push_back({f.position + Vec3{0, 0.6f, 0}, f.forward, 30});
                continue;
            }
            for (float side : {-1.0f, 1.0f})
                for (float along : {-1.3f, 1.3f})
                    rays.push_back({f.position + f.right * (0.8f * side) + f.forward * along +
                                        Vec3{0, 0.8f, 0},
                                    {0, -1, 0},
                                    1.0f});
        }
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        hits += physics.raycast(r.from, r.dir, r.length, hit, false) ? 1 : 0;
    }
    state.counters["hitShare"] = static_cast<double>(hits) / static_cast<double>(i);
    state.counters["objects"] = physics.bodyCount();
    state.SetLabel(std::string(ahead ? "look ahead" : "wheel") +
                   (grouped ? ", scenery grouped" : ", scenery alone"));
}
BENCHMARK(BM_CarRaysOnTheWorld)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kNanosecond);

}  // namespace
