// Moving along a lane's points without physics: a place on the lane as the point last
// passed and the metres past it, stepped forward along the lane (round a circuit's end
// back to its start), and the pose a car has there, facing from its rear axle's point on
// the lane to its front axle's, so it turns and pitches with the lane as a driven car does.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/Math.h"

namespace game {

struct LaneLine {
    std::vector<nw::Vec3> points;  // in driving order
    bool closed = false;           // the last point leads back to the first
};

struct LaneSpot {
    size_t from = 0;  // the point last passed
    float along = 0;  // metres past it, towards the next
};

// The point after `i`, or `i` itself at the end of an open lane.
size_t nextPoint(const LaneLine& lane, size_t i);
// The point before `i`, or `i` itself at the start of an open lane.
size_t previousPoint(const LaneLine& lane, size_t i);
// Moves `spot` `metres` on; false when it stops at the end of an open lane.
bool advance(const LaneLine& lane, LaneSpot& spot, float metres);
// The lane's point `offset` metres from `spot` (negative: behind it), held at the lane's ends.
nw::Vec3 pointOnLane(const LaneLine& lane, LaneSpot spot, float offset = 0);
// Where `p` is along the leg from point `from` to the one after it.
LaneSpot spotNear(const LaneLine& lane, size_t from, nw::Vec3 p);

struct LanePose {
    nw::Vec3 position;
    nw::Quat rotation;
};
// A car whose axles are `wheelbase` metres apart, centred on `spot`.
LanePose poseOnLane(const LaneLine& lane, LaneSpot spot, float wheelbase);

}  // namespace game
