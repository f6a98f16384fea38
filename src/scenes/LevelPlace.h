// Where a level is driven: its world and the start of its route on one of that world's
// roads (or, for a level with no road, its marker pose).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "scenes/DataFiles.h"
#include "scenes/RoutePlacer.h"
#include "scenes/WorldCache.h"

namespace scenes {

// The level's world, or the default world when it names none.
std::string worldOf(const LevelEntry& level);

// The world a level is driven in, through `named` (worldPlan, or a caller's memory of it).
// A race is driven on its world's road made from its circuit: where the level names no
// world, or one without that road (logged, naming `where`), a plain park round the
// circuit stands in.
using PlanByName = std::function<std::shared_ptr<const WorldPlan>(const std::string&)>;
std::shared_ptr<const WorldPlan> levelWorld(const LevelEntry& level, const std::string& where,
                                            const PlanByName& named = worldPlan);

// The start on `plan`'s road (the car's marker stands 0.6 m over the road, facing along
// it). A road the world lacks is logged, naming `where`, and its first road is used.
RouteStart levelStart(const LevelEntry& level, const WorldPlan& plan, const std::string& where);

}  // namespace scenes
