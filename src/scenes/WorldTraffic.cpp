// The pool is sized to what the lanes ask for (capped), so a quiet world builds few cars.
#include "scenes/WorldTraffic.h"

#include <algorithm>
#include <string>

#include "game/traffic/TrafficManager.h"
#include "platform/world/RoadLanes.h"
#include "scenes/LaneNodes.h"

namespace scenes {

namespace {
// Lane speeds below this (m/s) make braking nodes: the hairpins, not every bend.
constexpr float kBrakeBelow = 7;
const char* const kCars[] = {"trafficSaloon", "trafficHatch", "trafficEstate"};
}  // namespace

nw::GameObject* addTraffic(nw::Scene& s, props::Kit& kit, const WorldPlan& plan) {
    if (plan.world.traffic.empty()) return nullptr;
    nw::GameObject& root = s.create("traffic");
    auto& manager = root.addComponent<game::TrafficManager>();
    int laneCount = 0;
    for (const TrafficRule& rule : plan.world.traffic) {
        const nw::RoadPath* path = plan.path(rule.road);
        const nw::WorldRoad* road = plan.world.data.road(rule.road);
        if (!path || !road || rule.perKm <= 0) continue;
        for (const nw::Lane& lane : nw::roadLanes(*path, road->lanes)) {
            nw::GameObject& holder = s.create("lane" + std::to_string(laneCount++), &root);
            const LaneChain chain = buildLaneNodes(s, holder, lane, "node", kBrakeBelow);
            game::TrafficManager::Lane l;
            for (game::AINode* node : chain.nodes) l.nodes.push_back(node->transform());
            l.perKm = rule.perKm;
            manager.lanes.push_back(std::move(l));
        }
    }
    const int cars = std::min(manager.maxCars, manager.wantedCars());
    for (int i = 0; i < cars; ++i) {
        nw::GameObject* car = kit.place(s, root, kCars[i % 3], props::Pose{{0, -100, 0}, 0});
        if (!car) break;
        car->setName("trafficCar" + std::to_string(i));
        car->setActive(false);
        manager.pool.push_back(*car);
    }
    return &root;
}

}  // namespace scenes
