// A level's start from its road and distance.
#include "scenes/LevelPlace.h"

#include "platform/core/Log.h"
#include "scenes/WorldBuild.h"

namespace scenes {

std::string worldOf(const LevelEntry& level) {
    return level.world.empty() ? std::string(kDefaultWorld) : level.world;
}

std::shared_ptr<const WorldPlan> levelWorld(const LevelEntry& level, const std::string& where,
                                            const PlanByName& named) {
    const std::string& circuit = level.content.circuit;
    if (circuit.empty()) return named(worldOf(level));
    if (level.world.empty()) return circuitPark(circuit);
    // The plan is used at once, so the lookup must return one for any name it is given.
    auto plan = named(level.world);
    if (circuitRoad(plan->world, circuit)) return plan;
    nw::Log::error(where + ": the world '" + level.world + "' has no road made from the circuit '" +
                   circuit + "'; a plain park round the circuit stands in");
    return circuitPark(circuit);
}

RouteStart levelStart(const LevelEntry& level, const WorldPlan& plan, const std::string& where) {
    RouteStart out;
    out.pose = {level.start, level.startYaw};
    // Without a road the start keeps only the marker pose from the table.
    if (level.road.empty()) return out;
    out.road = plan.path(level.road);
    if (!out.road) {
        nw::Log::error(where + ": the world '" + plan.name + "' has no road '" + level.road +
                       "'; its road '" + plan.world.data.roads.front().name + "' used");
        // The plan owns its paths and the start only points at one, so the plan must outlive the
        // start. It must also have at least one road.
        out.road = plan.paths.front().get();
    }
    out.distance = level.startDistance;
    // On a road, the pose from the table is replaced by one worked out from the distance.
    out.pose = {out.road->place(out.distance, 0, 0.6f), out.road->headingAt(out.distance)};
    return out;
}

}  // namespace scenes
