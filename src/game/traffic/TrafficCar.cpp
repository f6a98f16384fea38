// The look ahead is a ray along the car's own forward (so it climbs with the car) about a
// metre up, from just past the front bumper. A ray and not a swept sphere: sweeping through
// the road and terrain meshes cost a traffic car several times its own physics. Only moving
// bodies block: the ground the ray may graze on a crest is no reason to stop.
#include "game/traffic/TrafficCar.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {
constexpr float kHeight = 1.0f;  // metres above the car's origin, along its up
// Physics steps between looks: a car closes under a metre in three at town pace, well inside
// the stopping gap, and the ray is most of a traffic car's own cost.
constexpr int kLookEvery = 3;
}  // namespace

void TrafficCar::awake() {
    driver_ = getComponent<nw::ArcadeCarAI>();
    body_ = getComponent<nw::Rigidbody>();
}

void TrafficCar::onEnable() {
    wait_ = 0;  // a car put back on the road looks at once
}

void TrafficCar::fixedUpdate() {
    nw::ArcadeCarAI* driver = driver_.get();
    if (!driver) return;
    if (wait_-- > 0) return;
    wait_ = kLookEvery - 1;
    const nw::Vec3 forward = transform().forward();
    // From just past the front bumper, so the ray never starts inside the car's own body.
    const nw::Vec3 from =
        transform().position() + transform().up() * kHeight + forward * (frontReach + 0.3f);
    nw::RaycastHit hit;
    blocked_ = -1;
    if (nw::Physics::raycast(from, forward, sight, hit) && hit.rigidbody &&
        hit.rigidbody != body_.get())
        blocked_ = hit.distance + 0.3f;
    if (blocked_ < 0) {
        driver->holdSpeed = -1;
        return;
    }
    // The speed (km/h) that keeps the time gap to what is ahead, if it stood still; zero
    // within the stopping gap.
    const float room = blocked_ - stopGap;
    driver->holdSpeed = room <= 0 ? 0 : room / timeGap * 3.6f;
}

}  // namespace game
