// Roads the lane and traffic tests drive: a closed ring of even bend, and a straight.
#pragma once

#include <cmath>

#include "platform/world/RoadPath.h"

namespace nw::test {

// 24 control points round a circle of `radius` metres, `width` wide.
inline Road ringRoad(float radius, float width = 10) {
    Road r;
    r.closed = true;
    for (int i = 0; i < 24; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 24;
        r.points.push_back({{radius * std::sin(a), 0, radius * std::cos(a)}, width});
    }
    return r;
}

// From z = -length/2 to +length/2 along +Z on the ground.
inline Road straightRoad(float length, float width) {
    Road r;
    for (int i = 0; i <= 4; ++i)
        r.points.push_back({{0, 0, length * (static_cast<float>(i) / 4 - 0.5f)}, width});
    return r;
}

}  // namespace nw::test
