// Route coordinates to world poses on the ring road or straight ahead of the start.
#include "scenes/RoutePlacer.h"

#include <algorithm>
#include <cmath>

#include "scenes/WorldBuild.h"

namespace scenes {

props::Pose RoutePlacer::at(const ContentItem& item) const {
    if (straight) {
        nw::Vec3 base{start.position.x, 0, start.position.z};
        return {base + nw::Quat::euler(0, start.yaw, 0) * item.at, start.yaw + item.yaw};
    }
    float a = startAngle + item.at.z * squeeze / kRingRadius;
    float r = kRingRadius - item.at.x;
    return {{r * std::sin(a), item.at.y, r * std::cos(a)}, a * nw::kRad2Deg + 90 + item.yaw};
}

std::vector<nw::Vec3> routePath(const RoutePlacer& route, const LevelContent& content) {
    if (route.straight) {
        float longest = 0;
        for (const ContentItem& item : content.items) longest = std::max(longest, item.at.z);
        nw::Vec3 base{route.start.position.x, kRoadTop, route.start.position.z};
        nw::Vec3 ahead = nw::Quat::euler(0, route.start.yaw, 0) * nw::Vec3::forward();
        return {base, base + ahead * (longest + 100)};
    }
    return ringRoute(96, route.startAngle * nw::kRad2Deg);
}

RoutePlacer placerFor(props::Pose start, const LevelContent& content) {
    RoutePlacer p;
    p.straight = content.straight;
    p.start = start;
    if (p.straight) return p;
    p.startAngle = std::atan2(start.position.x, start.position.z);
    float longest = 0;
    for (const ContentItem& item : content.items)
        longest = std::max(
            longest, item.at.z + (item.type == "tunnel" || item.type == "rival" ? item.length : 0));
    // A little short of a full lap, so the route's end stays clear of its start.
    const float lap = 2 * nw::kPi * kRingRadius * 0.92f;
    if (longest > lap) p.squeeze = lap / longest;
    return p;
}

}  // namespace scenes
