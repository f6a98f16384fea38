// Where roads meet: each road that takes part is cut back from the meeting point to where
// it clears the others, and the hole is filled by one patch whose rim is made of the cut
// rows of the roads themselves, so patch and roads share their edges exactly. Inside, the
// patch blends the planes of its roads' cut rows (each counting more the nearer its row),
// so roads that arrive climbing, falling or banked meet without a step or a crease.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/world/RoadPath.h"
#include "platform/world/WorldData.h"

namespace nw {

// One road leaving the junction: `road` is its index, the cut row lies at `cut` metres
// along it, and `outward` says whether the road runs away from the junction there (+1)
// or towards it (-1). `paint` is the line across its arriving lanes just before the cut:
// none on the road with priority.
struct JunctionArm {
    size_t road = 0;
    float cut = 0;
    int outward = 1;
    JunctionControl paint = JunctionControl::None;
};

struct JunctionLayout {
    std::string name;
    Vec3 centre;
    float radius = 0;  // metres from the centre to the farthest rim point
    std::vector<JunctionArm> arms;
    // Per arm, the stretch of its road the patch replaces: [from, to] metres along it.
    std::vector<Vec2> cuts;
};

// The layout, or false (logged, naming `world` and the junction) when its places are not
// on their roads or do not meet (more than a road's width apart).
bool layoutJunction(const Junction& j, const WorldData& data, const std::vector<RoadPath>& paths,
                    const std::string& world, JunctionLayout& out);

// The patch: a fan from the centre through the cut rows' end points in turn, each of its
// triangles divided kJunctionRows times along each side, at the blended height.
inline constexpr int kJunctionRows = 8;
MeshPtr junctionPatch(const JunctionLayout& j, const std::vector<RoadPath>& paths);

// The patch's surface height at (x, z): on a cut row, that row's own height.
float junctionHeight(const JunctionLayout& j, const std::vector<RoadPath>& paths, float x, float z);

// The rim points of the patch in order round it, each with the arm it belongs to; the
// stretches between two arms are the patch's open sides, which get verges.
struct RimPoint {
    Vec3 position;
    size_t arm;
};
std::vector<RimPoint> junctionRim(const JunctionLayout& j, const std::vector<RoadPath>& paths);

}  // namespace nw
