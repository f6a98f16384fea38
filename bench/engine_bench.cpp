// Cost of the engine's own work per frame: the hooks of many behaviours, delayed calls and
// waiting routines at scale. Each figure is one frame (or the stated unit) with no systems,
// so it is the engine's share of a headless frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Overrides every hook with a little work, so each call is really made.
class EveryHook final : public nw::Behaviour {
public:
    long calls = 0;
    float acc = 0;
    void awake() override { ++calls; }
    void onEnable() override { ++calls; }
    void start() override { ++calls; }
    void fixedUpdate() override { acc += nw::Time::deltaTime(); }
    void update() override {
        acc += nw::Time::deltaTime();
        ++calls;
    }
    void lateUpdate() override { ++calls; }
    void onTriggerEnter(nw::Collider&) override { ++calls; }
    void onTriggerStay(nw::Collider&) override { ++calls; }
    void onTriggerExit(nw::Collider&) override { ++calls; }
    void onCollisionEnter(const nw::Collision&) override { ++calls; }
    void onJointBreak(float) override { ++calls; }
    void onAnimatorIK(int) override { ++calls; }
    void onDisable() override { ++calls; }
    void onDestroy() override { ++calls; }

    void ping() { ++calls; }
};

void quietLog() {
    nw::Log::setEcho(false);
}

// N objects, a third of them children of another, each with one behaviour.
void buildObjects(nw::Engine& engine, int n) {
    engine.buildScene("Bench", [n](nw::Scene& s) {
        nw::GameObject* parent = nullptr;
        for (int i = 0; i < n; ++i) {
            nw::GameObject& o = s.create("o" + std::to_string(i), i % 3 == 2 ? parent : nullptr);
            o.addComponent<EveryHook>();
            if (i % 3 == 0) parent = &o;
        }
    });
}

void BM_FrameWithBehaviours(benchmark::State& state) {
    quietLog();
    nw::Engine engine;
    const int n = static_cast<int>(state.range(0));
    buildObjects(engine, n);
    engine.frame(kFrame);  // the starts
    for (auto _ : state) engine.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["objects"] = n;
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every behaviour schedules a delayed call each frame that fires the next: the steady state of
// many short timers.
// Components that are not what the look-up asks for, and a few that are.
struct Plain final : nw::Behaviour {};
struct Wanted final : nw::Behaviour {};
struct Quiet final : nw::Component {};

// findObjectsOfType over N objects with three components each, 16 of them wanted: the
// cost of a look-up by type in a scene the size of a mission (7k components).
void BM_FindObjectsOfType(benchmark::State& state) {
    quietLog();
    nw::Engine engine;
    const int n = static_cast<int>(state.range(0));
    engine.buildScene("Bench", [n](nw::Scene& s) {
        for (int i = 0; i < n; ++i) {
            nw::GameObject& o = s.create("o");
            o.addComponent<Plain>();
            o.addComponent<Quiet>();
            if (i % (n / 16) == 0) o.addComponent<Wanted>();
        }
    });
    engine.frame(kFrame);
    size_t found = 0;
    for (auto _ : state) found += engine.findObjectsOfType<Wanted>().size();
    benchmark::DoNotOptimize(found);
    state.counters["found"] = static_cast<double>(engine.findObjectsOfType<Wanted>().size());
}
BENCHMARK(BM_FindObjectsOfType)->Arg(2400)->Unit(benchmark::kMicrosecond);

class Rescheduler final : public nw::Behaviour {
public:
    float delay = 0;
    void update() override { invoke(&Rescheduler::fire, delay); }
    void fire() { ++fired; }
    long fired = 0;
};

void BM_InvokeScheduleAndFire(benchmark::State& state) {
    quietLog();
    nw::Engine engine;
    const int n = static_cast<int>(state.range(0));
    engine.buildScene("Bench", [n](nw::Scene& s) {
        for (int i = 0; i < n; ++i) s.create("o").addComponent<Rescheduler>();
    });
    engine.runFrames(3, kFrame);
    for (auto _ : state) engine.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_InvokeScheduleAndFire)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Many calls pending far in the future while a few fire: the queue's cost of waiting ones.
void BM_InvokeManyPending(benchmark::State& state) {
    quietLog();
    nw::Engine engine;
    const int pending = static_cast<int>(state.range(0));
    EveryHook* b = nullptr;
    engine.buildScene("Bench", [&](nw::Scene& s) { b = &s.create("o").addComponent<EveryHook>(); });
    for (int i = 0; i < pending; ++i) b->invoke(&EveryHook::ping, 1e6f + static_cast<float>(i));
    engine.frame(kFrame);
    for (auto _ : state) {
        b->invoke(&EveryHook::ping, 0);
        engine.frame(kFrame);
    }
    state.counters["pending"] = static_cast<double>(engine.pendingInvokes());
}
BENCHMARK(BM_InvokeManyPending)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

nw::Routine<> everyFrame(long& count) {
    for (;;) {
        co_await nw::nextFrame();
        ++count;
    }
}

nw::Routine<> everyZeroWait(long& count, const nw::Wait& w) {
    for (;;) {
        co_await w;
        ++count;
    }
}

// N routines each resumed once a frame: by nextFrame, or by a shared Wait{0}.
template <bool kTimed>
void BM_RoutineResume(benchmark::State& state) {
    quietLog();
    nw::Engine engine;
    const int n = static_cast<int>(state.range(0));
    long count = 0;
    const nw::Wait zero{0};
    engine.buildScene("Bench", [&](nw::Scene& s) {
        for (int i = 0; i < n; ++i) {
            EveryHook& b = s.create("o").addComponent<EveryHook>();
            if (kTimed)
                b.startRoutine(everyZeroWait(count, zero));
            else
                b.startRoutine(everyFrame(count));
        }
    });
    engine.runFrames(2, kFrame);
    long before = count;
    for (auto _ : state) engine.frame(kFrame);
    state.SetItemsProcessed(count - before);
}
BENCHMARK(BM_RoutineResume<false>)
    ->Name("BM_RoutineResume/nextFrame")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutineResume<true>)
    ->Name("BM_RoutineResume/Wait0")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

nw::Routine<int> shortChild(int v) {
    co_await nw::nextFrame();
    co_return v + 1;
}

nw::Routine<> shortParent(long& sum) {
    int v = co_await shortChild(1);
    sum += v;
}

// Routines started and ended every frame, each awaiting a child: creation, the child hand-off
// and release of the finished frames.
void BM_RoutineStartAndFinish(benchmark::State& state) {
    quietLog();
    nw::Engine engine;
    const int n = static_cast<int>(state.range(0));
    EveryHook* b = nullptr;
    engine.buildScene("Bench", [&](nw::Scene& s) { b = &s.create("o").addComponent<EveryHook>(); });
    engine.frame(kFrame);
    long sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) b->startRoutine(shortParent(sum));
        engine.frame(kFrame);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineStartAndFinish)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
