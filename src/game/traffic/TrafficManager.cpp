// One spawn or despawn decision per look keeps the cost flat: a look walks the pool once
// and, when a car is missing, the lanes' nodes from a cursor that moves on each time, so
// new cars spread along the lanes instead of piling at the first free node. Gliding and
// the switch to and from physics (TrafficGlide.cpp) are decided every physics step, so a
// car has its physics back on the step it comes near or into view; passing
// (TrafficPassing.cpp) at each look.
#include "game/traffic/TrafficManager.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/mission/GameManager.h"
#include "game/traffic/TrafficCar.h"
#include "platform/core/Time.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/ArcadeCarAI.h"
#include "platform/packages/CarModel.h"
#include "platform/packages/CarSpray.h"
#include "platform/packages/DriverSteering.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace game {

int TrafficManager::activeCars() const {
    int n = 0;
    for (const auto& car : pool)
        if (car && car->activeSelf()) ++n;
    return n;
}

int TrafficManager::wantedCars() const {
    float cars = 0;
    for (size_t l = 0; l < lanes.size(); ++l)
        cars += std::max(0.0f, lanes[l].perKm) * laneLength(l) / 1000;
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

float TrafficManager::laneLength(size_t lane) const {
    float length = 0;
    const auto& nodes = lanes[lane].nodes;
    for (size_t i = 1; i < nodes.size(); ++i)
        if (nodes[i] && nodes[i - 1])
            length += nw::distance(nodes[i]->position(), nodes[i - 1]->position());
    return length;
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

bool TrafficManager::clearAround(nw::Vec3 p, size_t laneIndex) const {
    if (player && nw::flatDistance(player->position(), p) < spacing) return false;
    for (size_t j = 0; j < cars_.size(); ++j) {
        const Car& c = cars_[j];
        if (c.lane < 0 || !c.object || !c.object->activeSelf()) continue;
        const float d = nw::flatDistance(c.object->transform().position(), p);
        if (d < (static_cast<size_t>(c.lane) == laneIndex ? spacing : spacingAcross)) return false;
    }
    return true;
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
    const float d = player ? nw::flatDistance(player->position(), pose.position) : nw::kInfinity;
    const bool far = d >= physicsWithin && (d >= seenWithin || !inView(pose.position));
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
    if (!player) return false;
    const nw::Vec3 from = player->position();
    // The lanes furthest short of their share go first, so each direction of a road gets
    // its cars wherever the player is along it.
    std::vector<std::pair<float, size_t>> order;
    for (size_t l = 0; l < lanes.size(); ++l) {
        if (lanes[l].perKm <= 0 || lanes[l].nodes.size() < 2) continue;
        float share = lanes[l].perKm * laneLength(l) / 1000;
        for (const Car& c : cars_)
            if (c.lane == static_cast<int>(l) && c.object && c.object->activeSelf()) share -= 1;
        order.push_back({-share, l});
    }
    std::sort(order.begin(), order.end());
    cursors_.resize(lanes.size(), 0);
    for (const auto& [lack, laneIndex] : order) {
        const Lane& lane = lanes[laneIndex];
        const size_t n = lane.nodes.size();
        // An odd stride prime to the lane's count visits every node, spread along it.
        size_t stride = 7;
        while (std::gcd(stride, n) != 1) stride += 2;
        size_t& cursor = cursors_[laneIndex];
        for (size_t tried = 0; tried < n; ++tried) {
            const size_t node = (cursor + tried * stride) % n;
            if (!lane.nodes[node]) continue;
            const nw::Vec3 p = lane.nodes[node]->position();
            const float d = nw::flatDistance(from, p);
            if (d < spawnNear || d > spawnFar || (!anywhere && inView(p)) ||
                !clearAround(p, laneIndex))
                continue;
            cursor = (node + stride) % n;
            place(i, laneIndex, node, anywhere);
            return true;
        }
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
        const Car& c = cars_[i];
        if (c.lane >= 0 && c.object && c.object->activeSelf()) drive(i, from, dt);
    }
    wait_ -= dt;
    if (wait_ > 0) return;
    wait_ = period;
    look();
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
        if ((nw::flatDistance(from, p) > far || c.done) && !inView(p)) {
            c.object->setActive(false);
            c.lane = -1;
            return;  // one change a look
        }
        pass(c);
    }
    if (idle < cars_.size() && activeCars() < wanted_) trySpawn(idle);
}

}  // namespace game
