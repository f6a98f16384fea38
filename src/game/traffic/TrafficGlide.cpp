// Traffic without physics: a far car out of view, or too far off for its physics to show,
// glides along its lane as a kinematic body, and takes its physics back, moving as it
// glided, once it comes near, or into view within `seenWithin`.
#include "game/traffic/TrafficManager.h"

#include <algorithm>
#include <cmath>

#include "game/traffic/TrafficCar.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/ArcadeCarAI.h"
#include "platform/packages/DriverSteering.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {
constexpr float kSpeedUp = 2;      // m/s² a gliding car gathers speed with
constexpr float kSlowDown = 6;     // m/s² it brakes with, at the most
constexpr size_t kSightNodes = 6;  // lane nodes a gliding car looks ahead for a car
constexpr float kSeenMargin = 10;  // metres past `seenWithin` before a car in view glides
}  // namespace

void TrafficManager::drive(size_t i, nw::Vec3 from, float dt) {
    Car& c = cars_[i];
    const nw::Vec3 p = c.object->transform().position();
    const float d = nw::flatDistance(from, p);
    // In view only near enough that a car's own rocking on its springs could be made out.
    const bool seen = d < seenWithin && inView(p);
    if (c.gliding) {
        if (d >= physicsWithin && !seen) {
            glide(i, dt);
            return;
        }
        // Physics again, at the speed it glided with, heading for the node ahead.
        const nw::Vec3 velocity = c.object->transform().forward() * c.speed;
        setGliding(c, false);
        if (nw::Rigidbody* body = c.body.get()) body->setVelocity(velocity);
        if (nw::ArcadeCarAI* ai = c.driver.get()) {
            ai->currentNode = lanes[static_cast<size_t>(c.lane)].nodes[c.target];
            ai->holdSpeed = -1;
            c.passedAt = ai->nodesPassed;
        }
        return;
    }
    follow(c);
    const bool hidden = d > glideBeyond && (d > seenWithin + kSeenMargin || !inView(p));
    c.hidden = hidden ? c.hidden + dt : 0;
    if (c.hidden < glideAfter) return;
    // Onto the lane where it is, at its speed along it.
    c.spot = spotOf(c);
    const nw::Rigidbody* body = c.body.get();
    c.speed = body ? std::max(0.0f, nw::dot(body->velocity(), c.object->transform().forward())) : 0;
    setGliding(c, true);
}

void TrafficManager::setGliding(Car& c, bool on) {
    c.gliding = on;
    c.hidden = 0;
    if (nw::Rigidbody* body = c.body.get()) {
        body->isKinematic = on;
        body->setAngularVelocity({});
    }
    for (const auto& w : c.wheels)
        if (w) w->setEnabled(!on);
    if (c.driver) c.driver->setEnabled(!on);
    if (c.eyes) c.eyes->setEnabled(!on);
    for (const auto& part : c.physicsOnly)
        if (part) part->setEnabled(!on);
}

LaneSpot TrafficManager::spotOf(const Car& c) const {
    if (c.gliding) return c.spot;
    const LaneLine& line = lines_[static_cast<size_t>(c.lane)];
    return spotNear(line, previousPoint(line, c.target), c.object->transform().position());
}

float TrafficManager::gapAhead(size_t i) const {
    const Car& me = cars_[i];
    const LaneLine& line = lines_[static_cast<size_t>(me.lane)];
    const size_t n = line.points.size();
    const nw::Vec3 p = me.object->transform().position();
    float gap = -1;
    for (size_t j = 0; j < cars_.size(); ++j) {
        const Car& other = cars_[j];
        if (j == i || other.lane != me.lane || !other.object || !other.object->activeSelf())
            continue;
        const LaneSpot s = spotOf(other);
        // Nodes ahead along the lane; on an open lane a car behind reads as far ahead.
        const size_t ahead = (s.from + n - me.spot.from) % n;
        if (ahead > kSightNodes || (ahead == 0 && s.along <= me.spot.along)) continue;
        const float between = nw::distance(p, other.object->transform().position()) -
                              (me.wheelbase + other.wheelbase) * 0.8f;
        if (gap < 0 || between < gap) gap = std::max(0.0f, between);
    }
    return gap;
}

void TrafficManager::glide(size_t i, float dt) {
    Car& c = cars_[i];
    const LaneLine& line = lines_[static_cast<size_t>(c.lane)];
    float want = laneSpeed(c.lane, nextPoint(line, c.spot.from));
    // Behind a car on the lane: the speed that keeps the traffic car's own time gap.
    if (const float gap = gapAhead(i); gap >= 0) {
        const float stopGap = c.eyes ? c.eyes->stopGap : 4,
                    timeGap = c.eyes ? c.eyes->timeGap : 1.5f;
        want = std::min(want, std::max(0.0f, gap - stopGap) / timeGap);
    }
    c.speed = nw::Mathf::moveTowards(c.speed, want, (want > c.speed ? kSpeedUp : kSlowDown) * dt);
    if (!advance(line, c.spot, c.speed * dt)) {
        c.speed = 0;
        c.done = true;
    }
    c.target = nextPoint(line, c.spot.from);
    const LanePose pose = poseOnLane(line, c.spot, c.wheelbase);
    c.object->transform().setPositionAndRotation(
        pose.position + pose.rotation * nw::Vec3::up() * c.rest, pose.rotation);
    if (nw::Rigidbody* body = c.body.get())
        body->setVelocity(pose.rotation * nw::Vec3::forward() * c.speed);
    c.spin = std::fmod(c.spin + c.speed * dt / c.wheelRadius * 180 / nw::kPi, 360.0f);
}

void TrafficManager::lateUpdate() {
    // A gliding car's own update is off: its wheels turn here, straight ahead, at the
    // height its springs last had.
    for (const Car& c : cars_) {
        if (!c.gliding || !c.object || !c.object->activeSelf()) continue;
        const nw::Quat turn = nw::Quat::euler(c.spin, 0, 0);
        for (const auto& model : c.wheelModels)
            if (model) model->setLocalRotation(turn);
    }
}

}  // namespace game
