// The structures a road's spans ask for: a bridge's deck and pillars, a tunnel's shell and
// the ground's roof over it, a ramp's wedge. Each takes one span's stretch (metres along
// the road) and adds to the road's meshes.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/world/RoadPieces.h"

namespace nw {

void addBridge(const RoadPieceInput& in, Vec2 stretch, Mesh& deck, Mesh& pillars);
void addTunnel(const RoadPieceInput& in, Vec2 stretch, Mesh& tunnel, Mesh& roofs);
void addRamp(const RoadPieceInput& in, const RoadSpan& span, Mesh& ramps);

}  // namespace nw
