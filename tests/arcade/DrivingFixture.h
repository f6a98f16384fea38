// An engine with a physics world, a large flat ground and helpers that place cars and
// run physics steps until something happens; shared by the vehicle and driver tests.
#pragma once

#include <functional>

#include "platform/core/Time.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/ArcadeCarTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace nw::test {

class DrivingTest : public EngineTest {
protected:
    DrivingTest() { ensurePhysics(engine); }

    // Flat ground from `tiles` x `tiles` boxes of 100 m around the origin. Tiles, not one
    // huge box: ray casts against a box hundreds of metres wide come back centimetres off,
    // which sets ray-cast wheels hopping.
    void ground(int tiles = 6) {
        for (int i = 0; i < tiles; ++i)
            for (int j = 0; j < tiles; ++j)
                box("ground",
                    {(static_cast<float>(i) - (tiles - 1) * 0.5f) * 100, -0.5f,
                     (static_cast<float>(j) - (tiles - 1) * 0.5f) * 100},
                    {100, 1, 100});
    }
    BoxCollider& box(const std::string& name, Vec3 centre, Vec3 size, bool trigger = false) {
        GameObject& o = make(name);
        o.transform().setPosition(centre);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    ArcadeCar& arcadeCar(ArcadeCarSpec design, Vec3 at, float yaw = 0) {
        GameObject& car = buildArcadeCar(scene(), design);
        car.transform().setPositionAndRotation(at, Quat::euler(0, yaw, 0));
        return *car.getComponent<ArcadeCar>();
    }
    // Frames of exactly one physics step each.
    void steps(int n) { step(n, 0.02f); }
    // Steps of one physics step each until `done` holds or `seconds` have passed.
    bool stepUntil(const std::function<bool()>& done, float seconds) {
        return EngineTest::stepUntil(done, seconds, 0.02f);
    }
    static float heading(const Transform& t) { return t.eulerAngles().y; }
};

}  // namespace nw::test
