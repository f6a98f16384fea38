// One spawn or despawn decision per look keeps the cost flat: a look walks the pool once
// and, when a car is missing, the lanes' nodes from a cursor that moves on each time, so
// new cars spread along the lanes instead of piling at the first free node.
#include "game/traffic/TrafficManager.h"

#include <algorithm>
#include <cmath>

#include "game/mission/GameManager.h"
#include "platform/core/Time.h"
#include "platform/packages/ArcadeCarAI.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {
float flat(nw::Vec3 a, nw::Vec3 b) {
    a.y = b.y = 0;
    return nw::distance(a, b);
}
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

bool TrafficManager::clearAround(nw::Vec3 p) const {
    if (player && flat(player->position(), p) < spacing) return false;
    for (const auto& car : pool)
        if (car && car->activeSelf() && flat(car->transform().position(), p) < spacing)
            return false;
    return true;
}

void TrafficManager::place(nw::GameObject& car, const Lane& lane, size_t node) {
    const nw::Vec3 at = lane.nodes[node]->position();
    const size_t next = std::min(node + 1, lane.nodes.size() - 1);
    nw::Vec3 ahead = lane.nodes[next]->position() - at;
    ahead.y = 0;
    const nw::Quat facing =
        ahead.sqrMagnitude() > 1e-4f ? nw::Quat::lookRotation(ahead) : nw::Quat::identity();
    car.transform().setPositionAndRotation(at + nw::Vec3{0, 0.3f, 0}, facing);
    if (auto* body = car.getComponent<nw::Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    car.setActive(true);
    if (auto* ai = car.getComponent<nw::ArcadeCarAI>()) {
        ai->currentNode = lane.nodes[next];
        ai->holdSpeed = -1;
    }
}

bool TrafficManager::trySpawn(nw::GameObject& car) {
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
        if (d < spawnNear || d > spawnFar || inView(p) || !clearAround(p)) continue;
        cursor_ = (cursor_ + (tried + 1) * kStride) % total;
        place(car, lane, k);
        return true;
    }
    return false;
}

void TrafficManager::start() {
    for (const auto& car : pool)
        if (car) car->setActive(false);
    wanted_ = std::min(maxCars, wantedCars());
}

void TrafficManager::fixedUpdate() {
    wait_ -= nw::Time::fixedDeltaTime();
    if (wait_ > 0) return;
    // In a mission the player is whichever car the mission drives.
    if (!player)
        if (GameManager* gm = GameManager::instance.get(); gm && gm->vehicleObj)
            player = gm->vehicleObj->transform();
    if (!player) return;
    wait_ = period;
    const nw::Vec3 from = player->position();
    nw::GameObject* idle = nullptr;
    for (const auto& car : pool) {
        if (!car) continue;
        if (!car->activeSelf()) {
            if (!idle) idle = car.get();
            continue;
        }
        const nw::Vec3 p = car->transform().position();
        const auto* ai = car->getComponent<nw::ArcadeCarAI>();
        const bool done = ai && ai->finished();
        // Never take back a car as soon as it came: the far edge lies past the spawn ring.
        const float far = std::max(despawnFar, spawnFar + 20);
        if ((flat(from, p) > far || done) && !inView(p)) {
            car->setActive(false);
            return;  // one change a look
        }
    }
    if (idle && activeCars() < wanted_) trySpawn(*idle);
}

}  // namespace game
