// The road's surface as a mesh: a strip from kerb to kerb following the centre line,
// banked with it, in rows about `step` metres apart; u runs across (0 at the left kerb),
// v along (one repeat per road width). A closed road's last row is its first, so the seam
// has no gap.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/world/RoadPath.h"

namespace nw {

MeshPtr roadSurface(const RoadPath& path, float step = 2);

}  // namespace nw
