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

int addTrafficLanes(nw::Scene& s, nw::GameObject& root, game::TrafficManager& manager,
                    const std::vector<nw::Lane>& lanes, float perKm, int named) {
    const int first = static_cast<int>(manager.lanes.size());
    for (const nw::Lane& lane : lanes) {
        nw::GameObject& holder = s.create("lane" + std::to_string(named++), &root);
        const LaneChain chain = buildLaneNodes(s, holder, lane, "node", kBrakeBelow);
        game::TrafficManager::Lane l;
        for (game::AINode* node : chain.nodes) l.nodes.push_back(node->transform());
        for (const nw::LanePoint& p : lane.points) l.speeds.push_back(p.speed);
        l.closed = lane.closed;
        l.perKm = perKm;
        manager.lanes.push_back(std::move(l));
    }
    // A road's lanes come each direction's together, nearest the centre line first:
    // neighbours in that order that run the same way may be passed into.
    for (size_t i = 0; i < lanes.size(); ++i)
        for (size_t j : {i - 1, i + 1})
            if (j < lanes.size() && lanes[j].forward == lanes[i].forward)
                manager.lanes[static_cast<size_t>(first) + i].beside.push_back(first +
                                                                               static_cast<int>(j));
    return named;
}

nw::GameObject* addTraffic(nw::Scene& s, props::Kit& kit, const WorldPlan& plan) {
    if (plan.world.traffic.empty()) return nullptr;
    nw::GameObject& root = s.create("traffic");
    auto& manager = root.addComponent<game::TrafficManager>();
    int laneCount = 0;
    for (const TrafficRule& rule : plan.world.traffic) {
        const nw::RoadPath* path = plan.path(rule.road);
        const nw::WorldRoad* road = plan.world.data.road(rule.road);
        if (!path || !road || rule.perKm <= 0) continue;
        laneCount = addTrafficLanes(s, root, manager, nw::roadLanes(*path, road->lanes), rule.perKm,
                                    laneCount);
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
