// The look ahead is a sphere swept along the car's own forward (so it climbs with the car)
// at about a metre up, so a car a little to one side in the lane is seen and the car's own
// body is passed through. Only moving bodies block: the ground the sweep may graze on a
// crest is no reason to stop.
#include "game/traffic/TrafficCar.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {
constexpr float kRadius = 0.7f;  // metres: the sweep's half width
constexpr float kHeight = 1.0f;  // metres above the car's origin, along its up
}  // namespace

void TrafficCar::awake() {
    driver_ = getComponent<nw::ArcadeCarAI>();
}

void TrafficCar::fixedUpdate() {
    nw::ArcadeCarAI* driver = driver_.get();
    if (!driver) return;
    const nw::Vec3 forward = transform().forward();
    const nw::Vec3 from = transform().position() + transform().up() * kHeight;
    nw::RaycastHit hit;
    const auto* body = getComponent<nw::Rigidbody>();
    blocked_ = -1;
    if (nw::Physics::sphereCast(from, kRadius, forward, frontReach + sight, hit, body) &&
        hit.rigidbody)
        blocked_ = std::max(0.0f, hit.distance - frontReach);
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
