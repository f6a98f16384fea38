// Where a level is driven: its world and the start of its route on one of that world's
// roads (or, for a level with no road, its marker pose).
#pragma once

#include <string>

#include "scenes/DataFiles.h"
#include "scenes/RoutePlacer.h"
#include "scenes/WorldCache.h"

namespace scenes {

// The level's world, or the default world when it names none.
std::string worldOf(const LevelEntry& level);

// The start on `plan`'s road (the car's marker stands 0.6 m over the road, facing along
// it). A road the world lacks is logged, naming `where`, and its first road is used.
RouteStart levelStart(const LevelEntry& level, const WorldPlan& plan, const std::string& where);

}  // namespace scenes
