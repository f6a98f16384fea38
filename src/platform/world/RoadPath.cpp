// The spline is sampled finely once (every half metre or closer); a frame between samples
// is interpolated, so looking a distance up is a binary search.
#include "platform/world/RoadPath.h"

#include <algorithm>
#include <cmath>

namespace nw {

namespace {

// One segment of a centripetal Catmull-Rom curve from p1 to p2, with knots from the
// distances between the points (alpha 0.5), which keeps it from looping or cusping.
struct Segment {
    Vec3 p0, p1, p2, p3;
    float t0 = 0, t1, t2, t3;

    Segment(Vec3 a, Vec3 b, Vec3 c, Vec3 d) : p0(a), p1(b), p2(c), p3(d) {
        auto knot = [](Vec3 x, Vec3 y) { return std::max(std::sqrt(distance(x, y)), 1e-4f); };
        t1 = t0 + knot(p0, p1);
        t2 = t1 + knot(p1, p2);
        t3 = t2 + knot(p2, p3);
    }

    // Position and derivative (Barry and Goldman's pyramid) at u in [0, 1].
    void eval(float u, Vec3& pos, Vec3& tangent) const {
        const float t = t1 + (t2 - t1) * u;
        auto mix = [](Vec3 a, Vec3 b, float ta, float tb, float tt) {
            return a * ((tb - tt) / (tb - ta)) + b * ((tt - ta) / (tb - ta));
        };
        auto dmix = [](Vec3 a, Vec3 b, float ta, float tb) { return (b - a) * (1 / (tb - ta)); };
        Vec3 a1 = mix(p0, p1, t0, t1, t), a2 = mix(p1, p2, t1, t2, t), a3 = mix(p2, p3, t2, t3, t);
        Vec3 da1 = dmix(p0, p1, t0, t1), da2 = dmix(p1, p2, t1, t2), da3 = dmix(p2, p3, t2, t3);
        Vec3 b1 = mix(a1, a2, t0, t2, t), b2 = mix(a2, a3, t1, t3, t);
        Vec3 db1 = dmix(a1, a2, t0, t2) + mix(da1, da2, t0, t2, t);
        Vec3 db2 = dmix(a2, a3, t1, t3) + mix(da2, da3, t1, t3, t);
        pos = mix(b1, b2, t1, t2, t);
        tangent = dmix(b1, b2, t1, t2) + mix(db1, db2, t1, t2, t);
    }
};

// Eases from a to b with no overshoot and no slope at either end.
float ease(float a, float b, float u) {
    return a + (b - a) * u * u * (3 - 2 * u);
}

}  // namespace

RoadPath::RoadPath(Road road) : road_(std::move(road)) {
    const auto& pts = road_.points;
    const size_t n = pts.size();
    const bool closed = road_.closed && n >= 3;
    road_.closed = closed;
    if (n < 2) {
        if (n == 1) samples_.push_back({0, pts[0].position, {0, 0, 1}, pts[0].width, pts[0].bank});
        pointDistance_.assign(n, 0);
        return;
    }
    auto point = [&](long i) -> Vec3 {
        const long count = static_cast<long>(n);
        if (closed) return pts[static_cast<size_t>(((i % count) + count) % count)].position;
        // Past the ends the road carries straight on, so it leaves its end points straight.
        if (i < 0) return pts[0].position * 2 - pts[1].position;
        if (i >= count) return pts[n - 1].position * 2 - pts[n - 2].position;
        return pts[static_cast<size_t>(i)].position;
    };
    const size_t segments = closed ? n : n - 1;
    float s = 0;
    Vec3 last;
    for (size_t i = 0; i < segments; ++i) {
        const long k = static_cast<long>(i);
        Segment seg(point(k - 1), point(k), point(k + 1), point(k + 2));
        const RoadPoint& from = pts[i];
        const RoadPoint& to = pts[(i + 1) % n];
        pointDistance_.push_back(s);
        const int steps =
            std::max(8, static_cast<int>(std::ceil(distance(from.position, to.position) / 0.5f)));
        for (int j = i == 0 ? 0 : 1; j <= steps; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(steps);
            Vec3 pos, tangent;
            seg.eval(u, pos, tangent);
            if (!samples_.empty()) s += distance(last, pos);
            last = pos;
            samples_.push_back({s, pos, tangent.normalized(), ease(from.width, to.width, u),
                                ease(from.bank, to.bank, u)});
        }
    }
    if (!closed) pointDistance_.push_back(s);
    length_ = s;
}

float RoadPath::wrap(float d) const {
    if (length_ <= 0) return 0;
    if (road_.closed) {
        d = std::fmod(d, length_);
        return d < 0 ? d + length_ : d;
    }
    return std::clamp(d, 0.0f, length_);
}

float RoadPath::distanceOf(size_t i) const {
    return i < pointDistance_.size() ? pointDistance_[i] : length_;
}

RoadFrame RoadPath::at(float distance) const {
    RoadFrame f;
    if (samples_.empty()) return f;
    const float d = wrap(distance);
    auto it = std::upper_bound(samples_.begin(), samples_.end(), d,
                               [](float v, const Sample& s) { return v < s.distance; });
    const Sample& b = it == samples_.end() ? samples_.back() : *it;
    const Sample& a = it == samples_.begin() ? b : *(it - 1);
    const float span = b.distance - a.distance;
    const float u = span > 0 ? (d - a.distance) / span : 0;
    f.position = lerp(a.position, b.position, u);
    f.forward = lerpUnclamped(a.tangent, b.tangent, u).normalized();
    f.width = a.width + (b.width - a.width) * u;
    f.bank = a.bank + (b.bank - a.bank) * u;
    // Level across first (right of the heading), then tilted by the banking.
    Vec3 flatRight = cross(Vec3::up(), f.forward);
    if (flatRight.sqrMagnitude() < 1e-8f) flatRight = {1, 0, 0};  // straight up or down
    flatRight = flatRight.normalized();
    const Vec3 level = cross(f.forward, flatRight);
    const float r = f.bank * kDeg2Rad;
    f.right = flatRight * std::cos(r) - level * std::sin(r);
    f.up = level * std::cos(r) + flatRight * std::sin(r);
    return f;
}

Vec3 RoadPath::place(float distance, float offset, float height) const {
    const RoadFrame f = at(distance);
    return f.position + f.right * offset + f.up * height;
}

float RoadPath::headingAt(float distance) const {
    const Vec3 fwd = at(distance).forward;
    float deg = std::atan2(fwd.x, fwd.z) * kRad2Deg;
    return deg < 0 ? deg + 360 : deg;
}

}  // namespace nw
