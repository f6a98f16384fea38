// Route coordinates to world poses along a road or straight ahead of the start.
#include "scenes/RoutePlacer.h"

#include <algorithm>
#include <cmath>

namespace scenes {

// On a straight route the marker's height is dropped, so an item's y counts from zero, and squeeze
// is not applied. On a road, y is added to the surface height.
props::Pose RoutePlacer::at(const ContentItem& item) const {
    if (straight || !start.road) {
        const props::Pose& p = start.pose;
        nw::Vec3 base{p.position.x, 0, p.position.z};
        return {base + nw::Quat::euler(0, p.yaw, 0) * item.at, p.yaw + item.yaw};
    }
    const float d = along(item.at.z);
    nw::Vec3 pos = start.road->place(d, item.at.x);
    pos.y += item.at.y;
    return {pos, start.road->headingAt(d) + item.yaw};
}

// Tunnels and rivals reach past their own z: a tunnel at 100 with length 40 counts as 140. No
// items, or only negative reaches, give 0.
float routeLength(const LevelContent& content) {
    float longest = 0;
    for (const ContentItem& item : content.items)
        longest = std::max(
            longest, item.at.z + (item.type == "tunnel" || item.type == "rival" ? item.length : 0));
    return longest;
}

// A straight route needs just two points, the second 100 past the last item's reach.
std::vector<nw::Vec3> routePath(const RoutePlacer& route, const LevelContent& content) {
    const nw::RoadPath* road = route.start.road;
    if (route.straight || !road) {
        const props::Pose& p = route.start.pose;
        nw::Vec3 base{p.position.x, 0.05f, p.position.z};
        nw::Vec3 ahead = nw::Quat::euler(0, p.yaw, 0) * nw::Vec3::forward();
        return {base, base + ahead * (routeLength(content) + 100)};
    }
    std::vector<nw::Vec3> out;
    constexpr float kStep = 4;
    const float from = road->closed() ? route.start.distance : 0;
    const float to = road->closed() ? from + road->length() : road->length();
    // Stops short of `to`, so a closed road's first point is not repeated at its end.
    for (float d = from; d < to; d += kStep) out.push_back(road->at(d).position);
    // The 4 m steps rarely land on an open road's end: 10 m gives 0, 4 and 8, then 10 here.
    if (!road->closed()) out.push_back(road->at(to).position);
    return out;
}

RoutePlacer placerFor(const RouteStart& start, const LevelContent& content) {
    RoutePlacer p;
    p.start = start;
    p.straight = content.straight || !start.road;
    if (p.straight) return p;
    const float longest = routeLength(content);
    // A little short of a full lap, so the route's end stays clear of its start; on an open
    // road, short of its end.
    const nw::RoadPath& road = *start.road;
    const float room =
        road.closed() ? road.length() * 0.92f : std::max(road.length() - start.distance - 10, 1.0f);
    // On a 1000 m closed road room is 920, so a 1150 m route gets 0.8 and an item at z 500 stands
    // 400 past the start. Shorter routes keep 1 and are never stretched.
    if (longest > room) p.squeeze = room / longest;
    return p;
}

}  // namespace scenes
