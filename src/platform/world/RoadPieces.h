// The pieces of one road: its surface, verges, markings, kerbs, barriers, bridge decks and
// pillars, and ramps, each one mesh for the whole road. Stretches that junctions took over
// (`cuts`, metres along the road) are left to the junctions' patches.
#pragma once

#include <vector>

#include "platform/world/RoadIndex.h"
#include "platform/world/WorldGen.h"

namespace nw {

// The stretches of a road outside the cuts, in order; on a closed road one may run past
// its length (it goes on round from the start).
std::vector<Vec2> roadRuns(const RoadPath& path, std::vector<Vec2> cuts);

// Distances of rows about `step` apart from run.x to run.y, both ends exactly included.
std::vector<float> runRows(Vec2 run, float step);

// Metres per radian the road turns at that distance: above 1 / kKerbRadius it gets kerbs.
float turnRate(const RoadPath& path, float distance);
inline constexpr float kKerbRadius = 80;

struct RoadPieceInput {
    const WorldRoad& data;
    const RoadPath& path;
    size_t index;  // of the road in the world
    std::vector<Vec2> cuts;
    std::vector<JunctionArm> arms;  // the road's arms at junctions, for their stop lines
    const HeightField& terrain;
    const RoadIndex& roads;
};

void buildRoadPieces(const RoadPieceInput& in, WorldTheme theme, std::vector<WorldPiece>& out);

}  // namespace nw
