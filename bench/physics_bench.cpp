// Cost of one engine frame of a world with 200 static boxes and 5 cars driving at full
// throttle (one physics step per frame: behaviours, wheels, syncing, callbacks and the
// library's step), against the library alone stepping the same world with its own
// raycast vehicles in this process. The ratio of the two is the price of our layer.
#include <benchmark/benchmark.h>

#include "RawBulletWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;

// Two rows of boxes along a road, and five cars side by side on it.
nw::RawBulletLayout layout() {
    nw::RawBulletLayout l;
    for (int i = 0; i < 200; ++i)
        l.boxPositions.push_back(
            {i % 2 ? 14.0f : -14.0f, 1.0f, -100.0f + 4.0f * static_cast<float>(i / 2)});
    for (int i = 0; i < 5; ++i)
        l.carPositions.push_back({-10.0f + 5.0f * static_cast<float>(i), 0, -90});
    return l;
}

void BM_EngineFrame(benchmark::State& state) {
    nw::Log::setEcho(false);
    nw::Engine engine;
    nw::ensurePhysics(engine);
    nw::RawBulletLayout l = layout();
    std::vector<nw::CarPhysics*> cars;
    engine.buildScene("bench", [&](nw::Scene& s) {
        nw::GameObject& g = s.create("ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<nw::BoxCollider>().size = {l.groundSize, 1, l.groundSize};
        for (nw::Vec3 p : l.boxPositions) {
            nw::GameObject& b = s.create("box");
            b.transform().setPosition(p);
            b.addComponent<nw::BoxCollider>().size = l.boxSize;
        }
        for (nw::Vec3 p : l.carPositions) {
            nw::GameObject& car = nw::buildCar(s, nw::CarSpec{});
            car.transform().setPosition(p);
            auto* cp = car.getComponent<nw::CarPhysics>();
            cp->externalInput = true;
            cp->throttleInput = 1;
            cars.push_back(cp);
        }
    });
    engine.runFrames(50, kStep);  // settled and rolling
    int frames = 0;
    float speed = 0;  // of the first car after 10 s at full throttle
    for (auto _ : state) {
        engine.frame(kStep);
        // Back to the start before the road runs out; not timed.
        if (++frames % 500 == 0) {
            state.PauseTiming();
            speed = cars[0]->rigidbody()->velocity().magnitude();
            for (size_t i = 0; i < cars.size(); ++i) {
                cars[i]->transform().setPosition(l.carPositions[i]);
                cars[i]->rigidbody()->setVelocity({});
            }
            state.ResumeTiming();
        }
    }
    state.counters["bodies"] = nw::physicsWorld()->bodyCount();
    // Where the first car is now: both worlds really drive.
    state.counters["carZ"] = cars[0]->transform().position().z;
    state.counters["carY"] = cars[0]->transform().position().y;
    state.counters["speed"] = speed;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_RawBulletStep(benchmark::State& state) {
    nw::RawBulletLayout l = layout();
    auto world = nw::makeRawBulletWorld(l);
    for (int i = 0; i < 50; ++i) nw::stepRawBulletWorld(*world, kStep);
    int frames = 0;
    float speed = 0;
    int manifolds = 0;
    for (auto _ : state) {
        nw::stepRawBulletWorld(*world, kStep);
        if (++frames % 500 == 0) {  // the same restart, so both drive the same stretch
            state.PauseTiming();
            speed = nw::rawBulletCarSpeed(*world, 0);
            manifolds = nw::rawBulletContactManifolds(*world);
            world = nw::makeRawBulletWorld(l);
            for (int i = 0; i < 50; ++i) nw::stepRawBulletWorld(*world, kStep);
            state.ResumeTiming();
        }
    }
    state.counters["carZ"] = nw::rawBulletCarPosition(*world, 0).z;
    state.counters["carY"] = nw::rawBulletCarPosition(*world, 0).y;
    state.counters["speed"] = speed;
    state.counters["manifolds"] = manifolds;
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
