// Passing: a car held behind a slower one for a while changes into a lane beside that
// runs the same way when that lane is clear ahead and behind, and back to its own lane
// once that is clear again; the driver is sent two nodes on in the new lane.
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
constexpr size_t kPassBehind = 4;  // lane nodes that must be clear behind a lane change
constexpr size_t kPassAhead = 3;   // and ahead of it
constexpr float kSlower = 2;       // m/s under the lane's speed that counts as held up
}  // namespace

void TrafficManager::pass(Car& c) {
    if (c.gliding || !c.eyes || !c.arcade) return;
    c.settled += period;
    const bool held =
        c.eyes->blockedAt() >= 0 && c.arcade->speed / 3.6f < laneSpeed(c.lane, c.target) - kSlower;
    c.slow = held ? c.slow + period : 0;
    if (c.settled < laneTime) return;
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
            if (nw::flatDistance(q, a + ab * t) < reach) return true;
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

}  // namespace game
