// The lanes of a road as driving lines for waypoint drivers: each lane's centre line in its
// direction of travel, a point every few metres, with the speed a careful driver keeps
// there. Traffic keeps to the right: the lanes share the width evenly, the right-hand half
// (the larger half when the count is odd) run along the road's direction and the rest run
// back; a one-lane road is one-way, on its centre.
//
// The speed comes from the bend: no faster than the lateral grip allows on the tightest
// curve within a point's reach, slowed early enough to get there at a comfortable braking
// rate. Stretches where a driver keeps a margin below cruising speed are the lane's brake
// zones (for drivers that slow inside zones rather than at marked points).
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/world/RoadPath.h"

namespace nw {

struct LaneRules {
    float spacing = 8;     // metres between a lane's points
    float cruise = 14;     // m/s on a straight (about 50 km/h)
    float lateral = 3;     // m/s² of cornering a careful driver allows
    float braking = 2.5f;  // m/s² of braking into a bend
    float zoneMargin = 1;  // m/s below cruise before a stretch counts as a brake zone
};

struct LanePoint {
    Vec3 position;
    float distance = 0;  // along the road (the road's own distance, not the lane's)
    float speed = 0;     // m/s to keep here
    bool brake = false;  // the speed ahead is lower: brake from here on
};

struct BrakeZone {
    size_t first = 0, last = 0;  // lane points, inclusive, in driving order
    float speed = 0;             // the slowest speed in the zone, m/s
};

struct Lane {
    bool forward = true;            // runs along the road's direction
    float across = 0;               // right of the centre line, as a share of the road's width
    bool closed = false;            // a circuit: the last point leads back to the first
    std::vector<LanePoint> points;  // in driving order
    std::vector<BrakeZone> zones;
};

// `lanes` of at least 1 (fewer give none); the lanes nearest the centre line come first in
// each direction.
std::vector<Lane> roadLanes(const RoadPath& road, int lanes, const LaneRules& rules = {});

}  // namespace nw
