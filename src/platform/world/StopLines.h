// The lines painted where a road without priority arrives at a junction: a solid stop line,
// or give-way dashes with a triangle before them, across the lanes that drive into the
// junction (right-hand traffic, as the lanes are laid out), just short of the patch.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/world/Junctions.h"
#include "platform/world/RoadPath.h"

namespace nw {

// Metres from the cut row back along the arm to the line's near edge, and how deep a stop
// line is.
inline constexpr float kStopLineSetBack = 0.3f;
inline constexpr float kStopLineDepth = 0.4f;

// Adds the arm's line (if it has one) to `marks`, on the road's surface.
void addStopLine(const RoadPath& path, int lanes, const JunctionArm& arm, Mesh& marks);

// Offsets from the centre line (right positive) between which the lanes arriving at an arm
// lie, the edge lines and the line between the directions left clear; empty (x >= y) when
// no lane arrives there (a one-lane road is one-way).
Vec2 arrivingLanes(float width, int lanes, int outward);

}  // namespace nw
