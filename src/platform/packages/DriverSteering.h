// Geometry the AI drivers share: where a target lies relative to a car, on the ground plane.
#pragma once

#include "platform/math/Math.h"

namespace nw {

class Transform;

// Degrees from the car's heading to the target about world up; positive: to the right.
float headingError(const Transform& car, Vec3 target);
// Distance between two points, ignoring height.
float flatDistance(Vec3 a, Vec3 b);
// True once the car has got past `node` on the way from `from`: it is beyond the plane
// through the node across that leg.
bool passedNode(Vec3 car, Vec3 from, Vec3 node);
// The speed (km/h) at which a car holding `grip` m/s² sideways can take the bend at
// `node` on the way from `from` to `next`, rounding it within half of the shorter leg.
// Infinite for a straight line.
float bendSpeed(Vec3 from, Vec3 node, Vec3 next, float grip);
// The speed (km/h) at which a car holding `grip` m/s² sideways can still curve onto a
// point `metres` away that lies `headingError` degrees off its nose; infinite when the
// point is (almost) straight ahead.
float aimSpeed(float metres, float headingError, float grip);
// The speed (km/h) from which braking at `deceleration` m/s² over `metres` ends at
// `endSpeed` km/h.
float brakingStartSpeed(float endSpeed, float metres, float deceleration);

}  // namespace nw
