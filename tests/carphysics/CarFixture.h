// A car from the package's template on a large flat ground, driven by setting its inputs
// as an AI driver would, one physics step per frame.
#pragma once

#include "support/EngineFixture.h"

#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace nw::test {

class CarTest : public EngineTest {
protected:
    CarTest() { ensurePhysics(engine); }

    // Ground, then the car at `pos` facing +Z; `extra` adds more content.
    CarPhysics& scene(Vec3 pos = {0, 0, 0}, const std::function<void(Scene&)>& extra = {}) {
        CarPhysics* car = nullptr;
        build([&](Scene& s) {
            GameObject& g = s.create("ground");
            g.transform().setPosition({0, -0.5f, 0});
            g.addComponent<BoxCollider>().size = {3000, 1, 3000};
            GameObject& root = buildCar(s, CarSpec{});
            root.transform().setPosition(pos);
            car = root.getComponent<CarPhysics>();
            car->externalInput = true;
            if (extra) extra(s);
        });
        return *car;
    }
    void steps(int n) { step(n, 0.02f); }
    // Drives with these inputs for `seconds`, calling `each` after every step.
    template <class F>
    void drive(CarPhysics& car, float throttle, float steer, float brake, float seconds, F each) {
        car.throttleInput = throttle;
        car.steerInput = steer;
        car.brakeInput = brake;
        int n = static_cast<int>(seconds / 0.02f);
        for (int i = 0; i < n; ++i) {
            steps(1);
            each();
        }
    }
    void drive(CarPhysics& car, float throttle, float steer, float brake, float seconds) {
        drive(car, throttle, steer, brake, seconds, [] {});
    }
    static float maxSideSlip(CarPhysics& car) {
        float s = 0;
        for (const CarWheel& w : car.wheels) {
            WheelHit hit;
            if (w.collider && w.collider->getGroundHit(hit))
                s = std::max(s, std::fabs(hit.sidewaysSlip));
        }
        return s;
    }
    static float uprightness(const CarPhysics& car) { return car.transform().up().y; }
};

}  // namespace nw::test
