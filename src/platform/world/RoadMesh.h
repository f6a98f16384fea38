// The road's surface as a mesh: a strip from kerb to kerb following the centre line,
// banked with it, in rows about `step` metres apart; u runs across (0 at the left kerb),
// v along (one repeat per road width). A closed road's last row is its first, so the seam
// has no gap.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/world/RoadPath.h"

namespace nw {

MeshPtr roadSurface(const RoadPath& path, float step = 2);

// A point of the road's edge at a frame: side -1 the left kerb, +1 the right. Every piece
// that meets the surface's edge takes its points from here, so they coincide exactly.
inline Vec3 roadEdge(const RoadFrame& f, float side) {
    return f.position + f.right * (f.width * 0.5f * side);
}

}  // namespace nw
