// A level's start from its road and distance.
#include "scenes/LevelPlace.h"

#include "platform/core/Log.h"
#include "scenes/WorldBuild.h"

namespace scenes {

std::string worldOf(const LevelEntry& level) {
    return level.world.empty() ? std::string(kDefaultWorld) : level.world;
}

RouteStart levelStart(const LevelEntry& level, const WorldPlan& plan, const std::string& where) {
    RouteStart out;
    out.pose = {level.start, level.startYaw};
    if (level.road.empty()) return out;
    out.road = plan.path(level.road);
    if (!out.road) {
        nw::Log::error(where + ": the world '" + plan.name + "' has no road '" + level.road +
                       "'; its road '" + plan.world.data.roads.front().name + "' used");
        out.road = plan.paths.front().get();
    }
    out.distance = level.startDistance;
    out.pose = {out.road->place(out.distance, 0, 0.6f), out.road->headingAt(out.distance)};
    return out;
}

}  // namespace scenes
