// The mission scene's static world: ground, roads and scenery the levels share, the sun,
// ambient light and fog. Mission content is placed along the roads it describes here.
#pragma once

#include <vector>

#include "platform/core/Scene.h"
#include "platform/math/Math.h"

namespace scenes {

// The road network. The career start markers sit on the ring road, heading clockwise
// (seen from above); two avenues cross at the centre and meet an outer square loop.
// Centre line of the ring road: wide enough to drive fast.
inline constexpr float kRingRadius = 100;
inline constexpr float kRoadWidth = 10;
inline constexpr float kOuterLoopHalf = 300;  // the outer loop runs at x, z = +-300
inline constexpr float kRoadTop = 0.05f;      // road surfaces stand this far over the grass
// The world's edge: a solid ridge of hills along x = +-kWorldEdge, z = -kWorldEdge and, past
// the race track, z = kWorldEdgeNorth (its hills' feet, 66 to 84 m in, stay clear of the
// track's northern verge at z = 916).
inline constexpr float kWorldEdge = 680;
inline constexpr float kWorldEdgeNorth = 1010;

// Points on the ring road's centre line, `count` of them evenly spaced clockwise from
// `startDegrees` (0 is the point (0, y, kRingRadius), level 0's start), at height y.
std::vector<nw::Vec3> ringRoute(int count, float startDegrees = 0, float y = kRoadTop);

// Builds the world into `s`; returns its root.
nw::GameObject& buildWorld(nw::Scene& s);

}  // namespace scenes
