// The engine's frame, in its order:
//  1 scene loads complete, pending starts; 2 fixed steps (fixedUpdate, physics step and its
//  callbacks, fixed-step routines); 3 input; 4 update; 5 delayed calls, then routines;
//  6 animation; 7 lateUpdate; 8 rendering; 9 end-of-frame routines, deferred destroys.
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"

namespace nw {
namespace {

Engine* gCurrent = nullptr;
constexpr float kMaxDelta = 1.0f / 3.0f;

}  // namespace

Engine::Engine() {
    if (gCurrent) {
        std::fprintf(stderr, "a second engine was created while one runs\n");
        std::abort();
    }
    gCurrent = this;
    Log::setClock([this] { return clock_.frame; }, [this] { return time(); });
}

Engine::~Engine() {
    // Tear down as a scene unload would, so onDestroy hooks still see a live engine.
    scenes_.unloadAll();
    scheduler_.clear();
    systems_.clear();
    Log::setClock(nullptr, nullptr);
    gCurrent = nullptr;
}

Engine& Engine::current() {
    if (!gCurrent) {
        std::fprintf(stderr, "no engine is running\n");
        std::abort();
    }
    return *gCurrent;
}

bool Engine::hasCurrent() {
    return gCurrent != nullptr;
}

void Engine::frame(float unscaledDt) {
    int i = 0;
    for (; frameTimes_; ++i) {
        FrameTimes times = frameTimes_;  // the source may be replaced while it runs
        std::optional<BeatFrame> f = times(unscaledDt, i);
        if (!f) {
            if (i == 0) drawStill();
            return;
        }
        runFrame(f->dt, f->last, f->timeScale);
        if (f->last) return;
    }
    if (i == 0) runFrame(unscaledDt, true);
}

void Engine::drawStill() {
    clock_.phase = Phase::Render;
    for (auto& s : systems_.all()) s->render();
    clock_.phase = Phase::Idle;
}

void Engine::runFrame(float unscaledDt, bool draw, float timeScale) {
    FrameClock& c = clock_;
    ++c.frame;
    if (timeScale >= 0) c.timeScale = timeScale;
    c.unscaledDelta = std::clamp(unscaledDt, 0.0f, kMaxDelta);
    c.frameScale = c.timeScale;
    c.delta = c.unscaledDelta * c.timeScale;
    c.time += c.delta;
    c.unscaledTime += c.unscaledDelta;
    const auto& systems = systems_.all();

    c.phase = Phase::Load;
    scenes_.completeLoad();
    lifecycle_.runPendingStarts();

    c.phase = Phase::Fixed;
    c.accumulator += c.delta;
    while (c.accumulator + 1e-9 >= c.fixedDelta) {
        c.accumulator -= c.fixedDelta;
        c.fixedTime += c.fixedDelta;
        ++c.fixedSteps;
        c.inFixed = true;
        lifecycle_.eachLive(FrameHook::FixedUpdate, [](Behaviour& b) { b.fixedUpdate(); });
        for (auto& s : systems) s->fixedStep(c.fixedDelta);
        scheduler_.resumeDue(WaitKind::FixedStep);
        c.inFixed = false;
    }
    // The fixed clock never runs ahead of the frame clock.
    if (c.fixedTime > c.time) c.fixedTime = c.time;

    c.phase = Phase::Input;
    if (inputStep_) inputStep_(c.unscaledDelta);
    for (auto& s : systems) s->beginFrame();

    c.phase = Phase::Update;
    lifecycle_.eachLive(FrameHook::Update, [](Behaviour& b) { b.update(); });

    c.phase = Phase::Delayed;
    scheduler_.runInvokes();
    scheduler_.resumeDue(WaitKind::Time);
    lifecycle_.runDelayedDestroys();

    c.phase = Phase::Animate;
    for (auto& s : systems) s->animate(c.delta);

    c.phase = Phase::LateUpdate;
    lifecycle_.eachLive(FrameHook::LateUpdate, [](Behaviour& b) { b.lateUpdate(); });

    c.phase = Phase::Render;
    if (draw)
        for (auto& s : systems) s->render();

    c.phase = Phase::EndOfFrame;
    scheduler_.resumeDue(WaitKind::EndOfFrame);
    lifecycle_.processDestroys();
    objects_.compact();
    scheduler_.releaseIfStopped();
    c.phase = Phase::Idle;
}

void Engine::runFrames(int count, float unscaledDt) {
    for (int i = 0; i < count && !quitRequested; ++i) frame(unscaledDt);
}

}  // namespace nw
