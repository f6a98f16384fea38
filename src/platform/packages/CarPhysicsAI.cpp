// Waypoint driving for the physics car. Brake zones are remembered from enter and stay
// calls and forgotten on exit or when no stay came for a step, so a zone whose collider
// is switched off (which reports no exit) does not hold the car back for good.
#include "platform/packages/CarPhysicsAI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/DriverMarkers.h"
#include "platform/packages/DriverSteering.h"
#include "platform/physics/Collider.h"

namespace nw {

namespace {
constexpr float kStandstill = 3;  // km/h: below this the brake pedal would reverse the car
}

void CarPhysicsAI::awake() {
    car_ = getComponent<CarPhysics>();
    if (car_) car_->externalInput = true;
}

// The first leg begins where the car stands; passedNode and bendSpeed both need the point the car
// is coming from.
void CarPhysicsAI::start() {
    legStart_ = transform().position();
}

void CarPhysicsAI::onEnable() {
    if (car_) car_->handbrakeInput = 0;
}

void CarPhysicsAI::onDisable() {
    if (!car_) return;
    // externalInput stays on, so the car is left with these values, rolling to rest on the
    // handbrake; onEnable releases it again.
    car_->throttleInput = 0;
    car_->brakeInput = 0;
    car_->steerInput = 0;
    car_->handbrakeInput = 1;
}

// Gives null for an index out of range as well as for an empty entry, so fixedUpdate can pass -1
// to mean that nothing follows.
Transform* CarPhysicsAI::waypoint(int i) const {
    return i >= 0 && i < static_cast<int>(waypoints.size()) ? waypoints[i].get() : nullptr;
}

void CarPhysicsAI::stop(CarPhysics& car) {
    wanted_ = 0;
    car.throttleInput = 0;
    car.steerInput = 0;
    // Pedal and handbrake take turns: at 20 km/h the brake is full and the handbrake off, at 3 or
    // below they swap, because a brake pedal still held would set the car reversing.
    bool rolling = std::fabs(car.speed) > kStandstill;
    car.brakeInput = rolling ? 1.0f : 0.0f;
    car.handbrakeInput = rolling ? 0.0f : 1.0f;
}

void CarPhysicsAI::noteZone(Collider& other) {
    const BrakeZoneInfo* z = other.gameObject().getComponent<BrakeZoneInfo>();
    if (!z) return;
    long now = Engine::current().fixedStepCount();
    // One entry per collider, refreshed in place, so a target speed changed while the car is
    // inside takes effect on the next stay.
    for (Zone& zone : zones_)
        if (zone.collider.get() == &other) {
            zone.speed = z->zoneTargetSpeed();
            zone.seen = now;
            return;
        }
    zones_.push_back(Zone{&other, z->zoneTargetSpeed(), now});
}

void CarPhysicsAI::onTriggerEnter(Collider& other) {
    noteZone(other);
}
void CarPhysicsAI::onTriggerStay(Collider& other) {
    noteZone(other);
}

void CarPhysicsAI::onTriggerExit(Collider& other) {
    std::erase_if(zones_, [&](const Zone& z) { return z.collider.get() == &other; });
}

float CarPhysicsAI::zoneSpeed() {
    long now = Engine::current().fixedStepCount();
    // A zone last noted on step 100 still counts on step 102 and is dropped on 103. With none left
    // the result is infinity, which leaves the caller's minimum alone.
    std::erase_if(zones_, [&](const Zone& z) {
        return !z.collider || !z.collider->isActiveAndEnabled() || now - z.seen > 2;
    });
    float v = kInfinity;
    for (const Zone& z : zones_) v = std::min(v, z.speed);
    return v;
}

void CarPhysicsAI::fixedUpdate() {
    CarPhysics* car = car_.get();
    if (!car) return;
    int n = static_cast<int>(waypoints.size());
    if (n == 0 || finished_) return stop(*car);
    // With 5 waypoints, an index of 7 becomes 4 and -2 becomes 0; the error is logged once per
    // driver.
    if (currentWaypoint < 0 || currentWaypoint >= n) {
        if (!reportedBadIndex_)
            Log::error("waypoint " + std::to_string(currentWaypoint) + " of " +
                       gameObject().name() + " is outside its " + std::to_string(n) +
                       " waypoints; starting at the nearest end");
        reportedBadIndex_ = true;
        currentWaypoint = std::clamp(currentWaypoint, 0, n - 1);
    }

    Vec3 pos = transform().position();
    // Several close waypoints can be ticked off in one step. The guard ends the search after n of
    // them, since a looped list lying wholly within reach would otherwise spin forever. A waypoint
    // driven past counts too if it is within three times reachDistance, 18 m by default, so the
    // car does not turn back for a near miss.
    for (int guard = 0; guard < n; ++guard) {
        Transform* w = waypoint(currentWaypoint);
        if (!w) break;
        float d = flatDistance(pos, w->position());
        bool overshot = passedNode(pos, legStart_, w->position()) && d < reachDistance * 3;
        if (d > reachDistance && !overshot) break;
        legStart_ = w->position();
        if (currentWaypoint + 1 < n)
            ++currentWaypoint;
        else if (loop)
            currentWaypoint = 0;
        else {
            // Nothing in this class clears finished_, so later steps go straight to stop().
            finished_ = true;
            return stop(*car);
        }
    }
    Transform* w = waypoint(currentWaypoint);
    if (!w) return stop(*car);  // a destroyed waypoint: wait where we are
    Transform* next = waypoint(currentWaypoint + 1 < n ? currentWaypoint + 1 : loop ? 0 : -1);

    Vec3 target = w->position();
    float d = flatDistance(pos, target);
    float aspeed = std::fabs(car->speed);
    // The heading error is divided by the lock available at this speed. With the car's defaults at
    // 110 km/h that is 23.5 degrees, so an error of 11.75 steers half way.
    float maxAngle = Mathf::lerp(car->steerAngle, car->highSpeedSteerAngle,
                                 aspeed / std::max(car->maxspeed, 1.0f));
    float err = headingError(transform(), target);
    car->steerInput = std::clamp(err / std::max(maxAngle, 1.0f), -1.0f, 1.0f);

    float top = topSpeed > 0 ? topSpeed : 0.85f * car->maxspeed;
    // The last waypoint of an open list is reached at a walking pace, then the car stops.
    float atWaypoint =
        next ? std::min(top, bendSpeed(legStart_, target, next->position(), cornerGrip))
             : std::min(top, 10.0f);
    // Braking is planned to end at the edge of the reach circle, because that is where the next
    // leg takes over.
    float wanted = std::min(top, brakingStartSpeed(atWaypoint, d - reachDistance, deceleration));
    // Slow enough to curve onto the waypoint instead of circling round it.
    wanted = std::min(wanted, std::max(aimSpeed(d, err, cornerGrip), 15.0f));
    // Applied last, so a zone can ask for less than the 15 km/h floor above.
    wanted = std::min(wanted, zoneSpeed());
    wanted_ = wanted;

    // Both pedals ramp over 10 km/h of error: wanting 60, the car gets half throttle at 55 and 0.4
    // brake at 64.
    float gap = wanted - car->speed;
    car->handbrakeInput = 0;
    if (gap >= 0) {
        car->throttleInput = std::clamp(gap / 10, 0.0f, 1.0f);
        car->brakeInput = 0;
    } else {
        car->throttleInput = 0;
        car->brakeInput = car->speed > kStandstill ? std::clamp(-gap / 10, 0.0f, 1.0f) : 0.0f;
    }
}

}  // namespace nw
