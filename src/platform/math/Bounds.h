// An axis-aligned box by centre and size: the bounds of meshes and colliders alike.
#pragma once

#include "platform/math/Math.h"

namespace nw {

struct Bounds {
    Vec3 center;
    Vec3 size;
    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }
};

}  // namespace nw
