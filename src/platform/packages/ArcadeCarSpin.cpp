// The arcade car's spin: a hurdle hit turns it round in frame steps while it slides on.
// Transform turns teleport the body, so its spin is cleared each step to keep the
// physics from adding a turn of its own.
#include "platform/core/GameObject.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/physics/Rigidbody.h"

namespace nw {

namespace {
constexpr int kSpinSteps = 35;
constexpr float kSpinStepDegrees = 10;
constexpr float kSlideKeep = 0.97f;  // share of the ground speed kept per step
}  // namespace

Routine<> ArcadeCar::spin(bool right) {
    // Counted down however the routine ends, also when its object is switched off mid-spin.
    struct Spinning {
        int& n;
        explicit Spinning(int& c) : n(c) { ++n; }
        ~Spinning() { --n; }
    } spinning{spins_};
    for (int i = 0; i < kSpinSteps; ++i) {
        Transform& t = transform();
        t.setRotation(Quat::angleAxis(right ? kSpinStepDegrees : -kSpinStepDegrees, Vec3::up()) *
                      t.rotation());
        if (Rigidbody* rb = rigidbody(); rb && !rb->isKinematic) {
            Vec3 v = rb->velocity();
            rb->setVelocity({v.x * kSlideKeep, v.y, v.z * kSlideKeep});
            rb->setAngularVelocity({0, 0, 0});
        }
        co_await nextFrame();
    }
}

RoutineHandle ArcadeCar::startSpin(bool right) {
    return startRoutine(spin(right));
}

}  // namespace nw
