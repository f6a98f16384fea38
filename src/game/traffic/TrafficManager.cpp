// One spawn or despawn decision per look keeps the cost flat: a look walks the pool once
// and, when a car is missing, the lanes' nodes from a cursor that moves on each time, so
// new cars spread along the lanes instead of piling at the first free node. Gliding and
// the switch to and from physics are decided every physics step, so a car has its
// physics back on the step it comes near or into view.
#include "game/traffic/TrafficManager.h"

#include <algorithm>
#include <cmath>

#include "game/mission/GameManager.h"
#include "game/traffic/TrafficCar.h"
#include "platform/core/Time.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/ArcadeCarAI.h"
#include "platform/packages/CarModel.h"
#include "platform/packages/CarSpray.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace game {

namespace {
float flat(nw::Vec3 a, nw::Vec3 b) {
    a.y = b.y = 0;
    return nw::distance(a, b);
}

constexpr float kSpeedUp = 2;      // m/s² a gliding car gathers speed with
constexpr float kSlowDown = 6;     // m/s² it brakes with, at the most
constexpr size_t kSightNodes = 6;  // lane nodes a gliding car looks ahead for a car
constexpr size_t kPassBehind = 4;  // lane nodes that must be clear behind a lane change
constexpr size_t kPassAhead = 3;   // and ahead of it
constexpr float kSlower = 2;       // m/s under the lane's speed that counts as held up
}  // namespace

int TrafficManager::activeCars() const {
    int n = 0;
    for (const auto& car : pool)
        if (car && car->activeSelf()) ++n;
    return n;
}

int TrafficManager::wantedCars() const {
    float cars = 0;
    for (const Lane& lane : lanes) {
        float length = 0;
        for (size_t i = 1; i < lane.nodes.size(); ++i)
            if (lane.nodes[i] && lane.nodes[i - 1])
                length += nw::distance(lane.nodes[i]->position(), lane.nodes[i - 1]->position());
        cars += std::max(0.0f, lane.perKm) * length / 1000;
    }
    return static_cast<int>(std::lround(cars));
}

bool TrafficManager::inView(nw::Vec3 p) const {
    const nw::Transform* eye = viewer ? viewer.get() : player.get();
    if (!eye) return false;
    nw::Vec3 to = p - eye->position();
    nw::Vec3 look = eye->forward();
    to.y = look.y = 0;
    const float d = to.magnitude(), l = look.magnitude();
    if (d < 1e-3f || l < 1e-3f) return true;
    return nw::dot(to, look) / (d * l) > std::cos(viewHalfAngle * nw::kPi / 180);
}

bool TrafficManager::gliding(size_t i) const {
    return i < cars_.size() && cars_[i].lane >= 0 && cars_[i].gliding;
}

int TrafficManager::laneOf(size_t i) const {
    return i < cars_.size() ? cars_[i].lane : -1;
}

float TrafficManager::laneSpeed(int lane, size_t node) const {
    const auto& speeds = lanes[static_cast<size_t>(lane)].speeds;
    return node < speeds.size() ? speeds[node] : cruise;
}

// The car's parts, found once; its rest height and wheelbase from its wheels.
void TrafficManager::bind() {
    lines_.clear();
    for (const Lane& lane : lanes) {
        LaneLine line;
        line.closed = lane.closed;
        for (const auto& node : lane.nodes)
            line.points.push_back(node ? node->position() : nw::Vec3{});
        lines_.push_back(std::move(line));
    }
    cars_.assign(pool.size(), Car{});
    for (size_t i = 0; i < pool.size(); ++i) {
        Car& c = cars_[i];
        nw::GameObject* o = pool[i].get();
        if (!o) continue;
        c.object = *o;
        c.body = o->getComponent<nw::Rigidbody>();
        c.arcade = o->getComponent<nw::ArcadeCar>();
        c.driver = o->getComponent<nw::ArcadeCarAI>();
        c.eyes = o->getComponent<TrafficCar>();
        if (!c.arcade) continue;
        c.physicsOnly.push_back(nw::Ref<nw::Behaviour>(c.arcade.get()));
        auto keep = [&](auto parts) {
            for (auto* part : parts) c.physicsOnly.push_back(nw::Ref<nw::Behaviour>(part));
        };
        keep(o->getComponentsInChildren<nw::ParticleSystem>(true));
        keep(o->getComponentsInChildren<nw::TyreSmoke>(true));
        keep(o->getComponentsInChildren<nw::WheelDust>(true));
        keep(o->getComponentsInChildren<nw::CarSpray>(true));
        float front = 0, back = 0;
        for (const nw::CarWheel& w : c.arcade->wheels) {
            if (!w.collider) continue;
            c.wheels.push_back(w.collider);
            if (w.model) c.wheelModels.push_back(w.model);
            const nw::WheelCollider& wc = *w.collider;
            const nw::Vec3 local = o->transform().inverseTransformPoint(wc.transform().position());
            (local.z > 0 ? front : back) = local.z;
            // Under a quarter of the car's weight the spring sags this far.
            const float mass = c.body ? c.body->mass : 1000;
            const float sag = wc.spring > 0 ? mass * 9.81f / 4 / wc.spring : 0;
            const float travel =
                std::clamp(wc.suspensionDistance - sag, 0.0f, wc.suspensionDistance);
            c.rest = std::clamp(-(local.y - travel - wc.radius), -1.0f, 2.0f);
            c.wheelRadius = std::max(wc.radius, 0.1f);
        }
        if (front - back > 0.5f) c.wheelbase = front - back;
    }
}

bool TrafficManager::clearAround(nw::Vec3 p) const {
    if (player && flat(player->position(), p) < spacing) return false;
    for (const auto& car : pool)
        if (car && car->activeSelf() && flat(car->transform().position(), p) < spacing)
            return false;
    return true;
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

void TrafficManager::place(size_t i, size_t laneIndex, size_t node, bool underway) {
    if (cars_.size() != pool.size() || lines_.size() != lanes.size()) bind();
    if (i >= cars_.size() || laneIndex >= lanes.size() || !cars_[i].object) return;
    Car& c = cars_[i];
    const Lane& lane = lanes[laneIndex];
    const LaneLine& line = lines_[laneIndex];
    if (node >= line.points.size()) return;
    c.lane = c.home = static_cast<int>(laneIndex);
    c.spot = {node, 0};
    c.target = nextPoint(line, node);
    c.done = false;
    c.slow = c.settled = 0;
    const LanePose pose = poseOnLane(line, c.spot, c.wheelbase);
    const bool far = !player || (flat(player->position(), pose.position) >= physicsWithin &&
                                 !inView(pose.position));
    c.speed = far || underway ? laneSpeed(c.lane, node) : 0;
    // A physics car is let down a few centimetres onto its springs.
    const nw::Vec3 up = pose.rotation * nw::Vec3::up();
    c.object->transform().setPositionAndRotation(pose.position + up * (c.rest + (far ? 0 : 0.05f)),
                                                 pose.rotation);
    setGliding(c, far);
    if (nw::Rigidbody* body = c.body.get())
        body->setVelocity(pose.rotation * nw::Vec3::forward() * c.speed);
    c.object->setActive(true);
    if (nw::ArcadeCarAI* ai = c.driver.get()) {
        ai->currentNode = lane.nodes[c.target];
        ai->holdSpeed = -1;
        c.passedAt = ai->nodesPassed;
    }
}

bool TrafficManager::trySpawn(size_t i, bool anywhere) {
    size_t total = 0;
    for (const Lane& lane : lanes) total += lane.nodes.size();
    if (total == 0 || !player) return false;
    const nw::Vec3 from = player->position();
    // A stride prime to most lane lengths spreads successive searches along the lanes.
    constexpr size_t kStride = 7;
    for (size_t tried = 0; tried < total; ++tried) {
        size_t k = (cursor_ + tried * kStride) % total;
        size_t laneIndex = 0;
        while (k >= lanes[laneIndex].nodes.size()) k -= lanes[laneIndex++].nodes.size();
        const Lane& lane = lanes[laneIndex];
        if (lane.perKm <= 0 || !lane.nodes[k] || lane.nodes.size() < 2) continue;
        const nw::Vec3 p = lane.nodes[k]->position();
        const float d = flat(from, p);
        if (d < spawnNear || d > spawnFar || (!anywhere && inView(p)) || !clearAround(p)) continue;
        cursor_ = (cursor_ + (tried + 1) * kStride) % total;
        place(i, laneIndex, k, anywhere);
        return true;
    }
    return false;
}

void TrafficManager::start() {
    bind();
    for (const auto& car : pool)
        if (car) car->setActive(false);
    wanted_ = std::min(maxCars, wantedCars());
}

// The node a physics car drives to, kept up with its driver's count of nodes passed.
void TrafficManager::follow(Car& c) {
    const nw::ArcadeCarAI* ai = c.driver.get();
    if (!ai) return;
    const LaneLine& line = lines_[static_cast<size_t>(c.lane)];
    const int passed = ai->nodesPassed - c.passedAt;
    for (int k = 0; k < passed && k < static_cast<int>(line.points.size()); ++k)
        c.target = nextPoint(line, c.target);
    c.passedAt = ai->nodesPassed;
    c.done = ai->finished();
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

void TrafficManager::fixedUpdate() {
    // In a mission the player is whichever car the mission drives.
    if (!player)
        if (GameManager* gm = GameManager::instance.get(); gm && gm->vehicleObj)
            player = gm->vehicleObj->transform();
    if (!player) return;
    if (cars_.size() != pool.size() || lines_.size() != lanes.size()) bind();
    if (!filled_) {
        filled_ = true;
        for (size_t i = 0; i < cars_.size() && activeCars() < wanted_; ++i)
            if (cars_[i].object && !cars_[i].object->activeSelf() && !trySpawn(i, true)) break;
    }
    const float dt = nw::Time::fixedDeltaTime();
    const nw::Vec3 from = player->position();
    for (size_t i = 0; i < cars_.size(); ++i) {
        Car& c = cars_[i];
        if (c.lane < 0 || !c.object || !c.object->activeSelf()) continue;
        const nw::Vec3 p = c.object->transform().position();
        const float d = flat(from, p);
        const bool seen = inView(p);
        if (c.gliding) {
            if (d >= physicsWithin && !seen) {
                glide(i, dt);
                continue;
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
            continue;
        }
        follow(c);
        c.hidden = d > glideBeyond && !seen ? c.hidden + dt : 0;
        if (c.hidden < glideAfter) continue;
        // Onto the lane where it is, at its speed along it.
        c.spot = spotOf(c);
        const nw::Rigidbody* body = c.body.get();
        c.speed =
            body ? std::max(0.0f, nw::dot(body->velocity(), c.object->transform().forward())) : 0;
        setGliding(c, true);
    }
    wait_ -= dt;
    if (wait_ > 0) return;
    wait_ = period;
    look();
}

bool TrafficManager::laneClear(const Car& me, int laneIndex) const {
    const LaneLine& line = lines_[static_cast<size_t>(laneIndex)];
    const LaneLine& own = lines_[static_cast<size_t>(me.lane)];
    if (line.points.size() != own.points.size() || me.target >= line.points.size()) return false;
    // Another car counts when nearer that lane's line than to the middle between the lanes.
    const float reach = 0.5f * nw::distance(line.points[me.target], own.points[me.target]);
    size_t first = me.target;
    for (size_t k = 0; k < kPassBehind; ++k) first = previousPoint(line, first);
    auto near = [&](nw::Vec3 q) {
        size_t k = first;
        for (size_t step = 0; step < kPassBehind + kPassAhead; ++step) {
            const size_t next = nextPoint(line, k);
            const nw::Vec3 a = line.points[k], b = line.points[next];
            const nw::Vec3 ab = b - a;
            const float t = ab.sqrMagnitude() > 1e-6f
                                ? std::clamp(nw::dot(q - a, ab) / ab.sqrMagnitude(), 0.0f, 1.0f)
                                : 0.0f;
            if (flat(q, a + ab * t) < reach) return true;
            k = next;
        }
        return false;
    };
    if (player && near(player->position())) return false;
    for (const Car& other : cars_)
        if (&other != &me && other.lane >= 0 && other.object && other.object->activeSelf() &&
            near(other.object->transform().position()))
            return false;
    return true;
}

void TrafficManager::changeLane(Car& c, int laneIndex) {
    const LaneLine& line = lines_[static_cast<size_t>(laneIndex)];
    // Two nodes on: the change takes a couple of car lengths, not a swerve.
    size_t target = nextPoint(line, nextPoint(line, c.target));
    c.lane = laneIndex;
    c.target = target;
    c.settled = c.slow = 0;
    if (nw::ArcadeCarAI* ai = c.driver.get()) {
        ai->currentNode = lanes[static_cast<size_t>(laneIndex)].nodes[target];
        c.passedAt = ai->nodesPassed;
    }
}

void TrafficManager::look() {
    const nw::Vec3 from = player->position();
    size_t idle = cars_.size();
    for (size_t i = 0; i < cars_.size(); ++i) {
        Car& c = cars_[i];
        if (!c.object) continue;
        if (!c.object->activeSelf()) {
            if (idle == cars_.size()) idle = i;
            continue;
        }
        if (c.lane < 0) continue;
        const nw::Vec3 p = c.object->transform().position();
        // Never take back a car as soon as it came: the far edge lies past the spawn ring.
        const float far = std::max(despawnFar, spawnFar + 20);
        if ((flat(from, p) > far || c.done) && !inView(p)) {
            c.object->setActive(false);
            c.lane = -1;
            return;  // one change a look
        }
        if (c.gliding || !c.eyes || !c.arcade) continue;
        c.settled += period;
        const bool held = c.eyes->blockedAt() >= 0 &&
                          c.arcade->speed / 3.6f < laneSpeed(c.lane, c.target) - kSlower;
        c.slow = held ? c.slow + period : 0;
        if (c.settled < laneTime) continue;
        if (c.lane != c.home) {
            if (laneClear(c, c.home)) changeLane(c, c.home);
        } else if (c.slow >= passAfter) {
            for (int side : lanes[static_cast<size_t>(c.lane)].beside)
                if (side >= 0 && static_cast<size_t>(side) < lanes.size() && laneClear(c, side)) {
                    changeLane(c, side);
                    break;
                }
        }
    }
    if (idle < cars_.size() && activeCars() < wanted_) trySpawn(idle);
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
