// Whether a shape stands in the way of what a camera watches: the segment from the eye to
// the watched point against the shape's box (its mesh's bounds, posed and scaled). The
// renderer fades such shapes, so a tree or a post never hides the car.
#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Math.h"

namespace nw {

bool standsBetween(const Bounds& local, Vec3 position, Quat rotation, Vec3 scale, Vec3 eye,
                   Vec3 watched);

}  // namespace nw
