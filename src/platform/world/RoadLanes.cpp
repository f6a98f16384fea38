// Lane lines from the road's frames; speeds from each point's bend (the circle through it
// and its neighbours), then a backward pass so that every bend is reached at its speed.
#include "platform/world/RoadLanes.h"

#include <algorithm>
#include <cmath>

namespace nw {

namespace {

// The bend at b, as 1/radius of the circle through a, b and c (0 on a straight).
float bendAt(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, bc = c - b, ca = a - c;
    const float area2 = cross(ab, bc).magnitude();  // twice the triangle's area
    const float lengths = ab.magnitude() * bc.magnitude() * ca.magnitude();
    return lengths > 1e-6f ? 2 * area2 / lengths : 0;
}

void setSpeeds(Lane& lane, const LaneRules& rules) {
    auto& pts = lane.points;
    const size_t n = pts.size();
    if (n == 0) return;
    auto at = [&](long i) -> LanePoint& {
        const long count = static_cast<long>(n);
        if (lane.closed) return pts[static_cast<size_t>(((i % count) + count) % count)];
        return pts[static_cast<size_t>(std::clamp(i, 0L, count - 1))];
    };
    for (size_t i = 0; i < n; ++i) {
        const long k = static_cast<long>(i);
        const float bend = bendAt(at(k - 1).position, at(k).position, at(k + 1).position);
        const float grip = bend > 1e-5f ? std::sqrt(rules.lateral / bend) : rules.cruise;
        pts[i].speed = std::min(rules.cruise, grip);
    }
    // Backwards, so each point is slow enough to brake down to the next one's speed; a
    // circuit goes round twice, as a bend just past the start is approached from its end.
    const size_t rounds = lane.closed ? 2 : 1;
    for (size_t r = 0; r < rounds; ++r)
        for (long i = static_cast<long>(n) - (lane.closed ? 1 : 2); i >= 0; --i) {
            LanePoint& here = at(i);
            const LanePoint& next = at(i + 1);
            const float gap = distance(here.position, next.position);
            const float reach = std::sqrt(next.speed * next.speed + 2 * rules.braking * gap);
            here.speed = std::min(here.speed, reach);
        }
    for (size_t i = 0; i < n; ++i) {
        const bool last = !lane.closed && i + 1 == n;
        pts[i].brake = !last && at(static_cast<long>(i) + 1).speed < pts[i].speed - 0.05f;
    }
}

void findZones(Lane& lane, const LaneRules& rules) {
    const auto& pts = lane.points;
    const float slow = rules.cruise - rules.zoneMargin;
    for (size_t i = 0; i < pts.size();) {
        if (pts[i].speed >= slow) {
            ++i;
            continue;
        }
        BrakeZone zone{i, i, pts[i].speed};
        while (zone.last + 1 < pts.size() && pts[zone.last + 1].speed < slow) {
            ++zone.last;
            zone.speed = std::min(zone.speed, pts[zone.last].speed);
        }
        lane.zones.push_back(zone);
        i = zone.last + 1;
    }
}

}  // namespace

std::vector<Lane> roadLanes(const RoadPath& road, int lanes, const LaneRules& rules) {
    std::vector<Lane> out;
    if (lanes < 1 || road.length() <= 0 || rules.spacing <= 0) return out;
    const int ahead = (lanes + 1) / 2;  // along the road's direction: one lane is one-way
    const int back = lanes - ahead;
    const float share = 1.0f / static_cast<float>(lanes);
    const float length = road.length();
    const int steps = std::max(1, static_cast<int>(std::round(length / rules.spacing)));
    const float step = length / static_cast<float>(steps);
    const int count = road.closed() ? steps : steps + 1;  // a circuit's end is its start

    auto lay = [&](bool forward, float across) {
        Lane lane;
        lane.forward = forward;
        lane.across = across;
        lane.closed = road.closed();
        for (int i = 0; i < count; ++i) {
            const int k = forward ? i : (road.closed() ? (steps - i) % steps : steps - i);
            const float d = std::min(length, static_cast<float>(k) * step);
            const RoadFrame f = road.at(d);
            lane.points.push_back({road.place(d, across * f.width), d, 0, false});
        }
        setSpeeds(lane, rules);
        findZones(lane, rules);
        out.push_back(std::move(lane));
    };
    // Lane j (0 at the left kerb) has its centre at (j + 1/2) / lanes of the width from that
    // kerb; the right-hand `ahead` lanes run along the road, nearest the middle first.
    auto centre = [&](int j) { return share * (static_cast<float>(j) + 0.5f) - 0.5f; };
    for (int j = back; j < lanes; ++j) lay(true, centre(j));
    for (int j = back - 1; j >= 0; --j) lay(false, centre(j));
    return out;
}

}  // namespace nw
