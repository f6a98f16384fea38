// Where the water lies once the terrain is shaped: the cells of each water's area whose
// ground is under its level, as a sheet at the level to draw and as boxes for the "water"
// trigger, each cell row's runs merged with the rows above while they line up.
#pragma once

#include <vector>

#include "platform/world/Terrain.h"
#include "platform/world/WorldData.h"
#include "platform/world/WorldGen.h"

namespace nw {

// How far the trigger reaches above the surface: a car's body is in the water a little
// before its wheels are under.
inline constexpr float kWaterTriggerHeight = 0.5f;

// Whether ground at `p` lies under any of the waters (or just at its edge).
bool underWater(const std::vector<WaterBody>& water, Vec3 p);

// One per water of the file that has any; the sheet's piece is added to `pieces`.
std::vector<WorldWater> layWater(const std::vector<WaterBody>& water, const HeightField& terrain,
                                 std::vector<WorldPiece>& pieces);

}  // namespace nw
