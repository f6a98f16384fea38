// Following a level's route as a driver would: the point a little further along the
// route's centre line from where the car is.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/math/Math.h"

namespace objects_test {

// The point `ahead` metres further along the polyline from the one nearest `at`.
inline nw::Vec3 aheadOnRoute(const std::vector<nw::Vec3>& path, bool loop, nw::Vec3 at,
                             float ahead) {
    using nw::Vec3;
    size_t n = path.size(), segments = loop ? n : n - 1, best = 0;
    float bestD = 1e30f, bestT = 0;
    for (size_t i = 0; i < segments; ++i) {
        Vec3 a = path[i], ab = path[(i + 1) % n] - a;
        float t = std::clamp(dot(at - a, ab) / std::max(dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        float d = (at - (a + ab * t)).sqrMagnitude();
        if (d < bestD) bestD = d, best = i, bestT = t;
    }
    Vec3 p = path[best] + (path[(best + 1) % n] - path[best]) * bestT;
    for (size_t i = best;; i = (i + 1) % n) {
        if (!loop && i + 1 >= n) return p;
        Vec3 next = path[(i + 1) % n];
        float left = distance(p, next);
        if (left >= ahead) return p + (next - p) * (ahead / std::max(left, 1e-6f));
        ahead -= left;
        p = next;
    }
}

}  // namespace objects_test
