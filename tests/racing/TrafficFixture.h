// A traffic manager over the lanes a test gives, with a pool of traffic cars that only the
// test puts on the road, and a player marker (no car) the test moves about.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "arcade/DrivingFixture.h"
#include "game/traffic/TrafficCar.h"
#include "game/traffic/TrafficManager.h"
#include "platform/packages/ArcadeCarAI.h"
#include "platform/world/RoadLanes.h"
#include "scenes/WorldTraffic.h"

namespace nw::test {

class TrafficTest : public DrivingTest {
protected:
    game::TrafficManager& traffic(const std::vector<Lane>& lanes,
                                  const std::vector<float>& topSpeeds) {
        GameObject& root = make("traffic");
        auto& manager = root.addComponent<game::TrafficManager>();
        manager.despawnFar = 1e4f;  // the cars stay however far the test sends the player
        scenes::addTrafficLanes(scene(), root, manager, lanes, 0);  // no cars of its own
        for (size_t i = 0; i < topSpeeds.size(); ++i) {
            ArcadeCar& car =
                arcadeCar({.driver = true}, {0, -50.0f - 5 * static_cast<float>(i), 0});
            car.gameObject().addComponent<ArcadeCarAI>().topSpeed = topSpeeds[i];
            car.gameObject().addComponent<game::TrafficCar>();
            car.gameObject().setActive(false);
            manager.pool.push_back(car.gameObject());
        }
        player_ = &make("player");
        manager.player = player_->transform();
        return manager;
    }
    void playerAt(Vec3 p, float yaw) {
        player_->transform().setPositionAndRotation(p, Quat::euler(0, yaw, 0));
    }
    // Metres from `p` to the nearest leg of `lane`, across the ground.
    static float offLane(const Lane& lane, Vec3 p) {
        float best = 1e9f;
        const size_t n = lane.points.size();
        for (size_t i = 0; i + 1 < n + (lane.closed ? 1 : 0); ++i) {
            Vec3 a = lane.points[i].position, b = lane.points[(i + 1) % n].position;
            a.y = b.y = p.y = 0;
            const Vec3 ab = b - a;
            const float t = std::clamp(dot(p - a, ab) / ab.sqrMagnitude(), 0.0f, 1.0f);
            best = std::min(best, distance(p, a + ab * t));
        }
        return best;
    }
    GameObject* player_ = nullptr;
};

}  // namespace nw::test
