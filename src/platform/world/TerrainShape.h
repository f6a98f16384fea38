// Shaping the terrain round the roads: seeded hills by the world's terrain settings, and
// near each road the road's own plane (a little below it where the road and its verges
// lie over it), easing out into the hills. Under a bridge the hills stay as they are. Along
// the border the ground rises into a rim (where no road runs), the world's edge.
#pragma once

#include <vector>

#include "platform/world/Junctions.h"
#include "platform/world/RoadPath.h"
#include "platform/world/Terrain.h"
#include "platform/world/WorldData.h"

namespace nw {

// How far the terrain sits below a road and its verges, so that it never shows through.
inline constexpr float kTerrainSink = 0.06f;

// A tunnel: its inside from the road up to the ceiling, its walls this far beyond the
// road's edges, and the ground over it (the top of its roof) above the road. The ground
// over a tunnel is level at that height this far beyond the walls (open cells under the
// roof stay within it), then eases into the hills.
inline constexpr float kTunnelCeiling = 5.5f;
inline constexpr float kTunnelWall = 0.8f;
inline constexpr float kTunnelTop = 6.5f;
float tunnelRoofReach(const HeightField& field);

// The verge actually built: at least a narrow one, so that every road edge has a skirt
// down onto the terrain below it.
inline float vergeWidth(const WorldRoad& r) {
    return r.verge > 0.5f ? r.verge : 0.5f;
}

// How far in from the terrain's border its rim rises.
inline constexpr float kRimWidth = 80;

// Inside each water's area the ground goes down to its bed, from its own height at the
// area's border over the shore's width; ground already deeper stays.
void digWater(HeightField& field, const std::vector<WaterBody>& water);

HeightField shapeTerrain(const WorldData& data, const std::vector<RoadPath>& roads);

// Under and round each junction the terrain goes down to the patch's surface less the sink
// wherever it is higher, by the lowest of that surface within a cell of each point: the
// terrain's triangles then stay under the patch, however its roads climb.
void sinkUnderJunctions(HeightField& field, const std::vector<JunctionLayout>& junctions,
                        const std::vector<RoadPath>& roads);

}  // namespace nw
