// Cost of the skid-mark field: appending one section per sliding wheel, and the mesh
// rebuild of a late frame with a full ring of strips (the worst case: 1024 sections, four
// wheels sliding). The rebuild's figure is what a frame with marks pays after the frame.
#include <benchmark/benchmark.h>

#include "game/camera/Skidmarks1.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

game::Skidmarks1& field(nw::Engine& engine) {
    nw::Log::setEcho(false);
    game::Skidmarks1* made = nullptr;
    engine.buildScene("Bench", [&](nw::Scene& s) {
        made = &s.create("skidmarks").addComponent<game::Skidmarks1>();
    });
    return *made;
}

// Four strips side by side, one section each per call.
struct Wheels {
    int last[4] = {-1, -1, -1, -1};
    float z = 0;
    void step(game::Skidmarks1& f) {
        for (int w = 0; w < 4; ++w)
            last[w] =
                f.AddSkidMark({static_cast<float>(w) * 1.6f, 0, z}, nw::Vec3::up(), 0.6f, last[w]);
        z += 0.3f;
    }
};

void BM_AddSkidMark(benchmark::State& state) {
    nw::Engine engine;
    auto& f = field(engine);
    int last = -1;
    float z = 0;
    for (auto _ : state) {
        last = f.AddSkidMark({0, 0, z}, nw::Vec3::up(), 0.5f, last);
        z += 0.3f;
    }
    benchmark::DoNotOptimize(last);
}
BENCHMARK(BM_AddSkidMark);

// One late frame's rebuild after four wheels added a section each to a full ring.
void BM_RebuildFullRing(benchmark::State& state) {
    nw::Engine engine;
    auto& f = field(engine);
    Wheels wheels;
    for (int i = 0; i < 300; ++i) wheels.step(f);
    f.lateUpdate();
    for (auto _ : state) {
        wheels.step(f);
        f.lateUpdate();
    }
    state.counters["vertices"] = static_cast<double>(f.mesh()->vertices.size());
}
BENCHMARK(BM_RebuildFullRing)->Unit(benchmark::kMicrosecond);

}  // namespace
