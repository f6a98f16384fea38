// Frame cost of drawing offscreen at 1280x720: a mission-sized field of primitives (road
// strips, rings, hurdles, a car of boxes) under a chase-height camera, with a HUD on top.
// Reports draw calls and triangles per frame next to the time.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/backend/DesktopSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace {

void buildMissionLike(nw::Scene& s) {
    using namespace nw;
    auto road = std::make_shared<Material>("road");
    road->texture = "road";
    auto grass = std::make_shared<Material>("grass");
    grass->texture = "grass";
    auto ring = std::make_shared<Material>("ring", Color{1, 0.8f, 0.1f, 1});
    auto hurdle = std::make_shared<Material>("hurdle", Color{0.9f, 0.2f, 0.1f, 1});
    auto body = std::make_shared<Material>("body", Color{0.1f, 0.3f, 0.9f, 1});

    GameObject& cam = s.create("MainCamera");
    cam.transform().setPosition({0, 4, -8});
    cam.transform().setRotation(Quat::euler(15, 0, 0));
    cam.addComponent<Camera>().farClipPlane = 600;
    GameObject& sun = s.create("Sun");
    sun.transform().setRotation(Quat::euler(50, 30, 0));
    sun.addComponent<Light>().type = LightType::Directional;

    GameObject& ground = s.create("Ground");
    ground.transform().setLocalScale({60, 1, 60});
    ground.addComponent<MeshRenderer>(primitives::plane(60), grass);
    auto box = primitives::box();
    auto torus = primitives::torus(3, 0.3f);
    for (int i = 0; i < 60; ++i) {
        GameObject& r = s.create("road");
        r.transform().setPosition({0, 0.01f, static_cast<float>(i) * 10});
        r.transform().setLocalScale({8, 0.02f, 10});
        r.addComponent<MeshRenderer>(box, road);
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& r = s.create("Ring");
        r.transform().setPosition({0, 3, 20.0f + static_cast<float>(i) * 14});
        r.addComponent<MeshRenderer>(torus, ring);
        GameObject& h = s.create("Hurdle");
        h.transform().setPosition({(i % 2 ? 3.0f : -3.0f), 0.5f, 27.0f + static_cast<float>(i) * 14});
        h.transform().setLocalScale({2, 1, 0.3f});
        h.addComponent<MeshRenderer>(box, hurdle);
    }
    GameObject& car = s.create("Player");
    for (int i = 0; i < 12; ++i) {
        GameObject& part = s.create("part", &car);
        part.transform().setLocalPosition({static_cast<float>(i % 3) - 1, 0.5f, static_cast<float>(i / 3) - 1.5f});
        part.transform().setLocalScale({0.9f, 0.6f, 0.9f});
        part.addComponent<MeshRenderer>(box, body);
    }
    for (int i = 0; i < 6; ++i) {
        GameObject& hud = s.create("hud");
        hud.addComponent<UiRect>().rect = {20.0f + static_cast<float>(i) * 200, 20, 180, 50};
        hud.addComponent<Image>().color = {0, 0, 0, 0.5f};
        hud.addComponent<Text>().text = "Coins 12345";
    }
}

void BM_MissionFrameOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    nw::Log::setEcho(false);
    nw::Engine engine;
    engine.qualityLevel = static_cast<int>(state.range(0));
    nw::DesktopSession session(engine);
    nw::DesktopConfig cfg;
    cfg.audio = false;
    if (!session.open(cfg)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine.buildScene("mission", buildMissionLike);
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
    state.SetLabel("1280x720 quality " + std::to_string(state.range(0)));
}
BENCHMARK(BM_MissionFrameOffscreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
