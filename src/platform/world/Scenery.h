// Placing scenery by a world's rules: along the roads at a spacing, or scattered in a band
// beside them at a density; never on a road, verge or junction, never off the terrain,
// and buildings never in each other. The same seed places the same items.
#pragma once

#include <vector>

#include "platform/world/RoadIndex.h"
#include "platform/world/WorldGen.h"

namespace nw {

std::vector<SceneryItem> placeScenery(const WorldData& data, const std::vector<RoadPath>& roads,
                                      const HeightField& terrain, const RoadIndex& index);

}  // namespace nw
