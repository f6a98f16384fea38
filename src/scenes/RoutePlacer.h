// Where a level's props stand. A route follows one road of the level's world from the
// level's start, a distance along it: an item's z is the distance further along, x the
// offset to the right of the centre line, y the height over the surface. A straight route
// runs along the start marker's heading instead.
#pragma once

#include <vector>

#include "platform/world/RoadPath.h"
#include "scenes/DataFiles.h"
#include "scenes/MissionProps.h"

namespace scenes {

// Where a level begins: its road and the distance along it, or (no road) a marker's pose.
struct RouteStart {
    RouteStart(props::Pose p = {}, const nw::RoadPath* r = nullptr, float d = 0)
        : pose(p), road(r), distance(d) {}
    props::Pose pose;
    const nw::RoadPath* road = nullptr;
    float distance = 0;
};

struct RoutePlacer {
    RouteStart start;
    float squeeze = 1;  // shortens a route that would lap onto itself or run off its road
    bool straight = false;

    props::Pose at(const ContentItem& item) const;
    // The distance along the road of route distance `z`.
    float along(float z) const { return start.distance + z * squeeze; }
};

RoutePlacer placerFor(const RouteStart& start, const LevelContent& content);
// The route's centre line in driving order at road height: a closed road whole from the
// start (a loop), an open one from the start to its end, or a straight route's line from
// its start past its last item.
std::vector<nw::Vec3> routePath(const RoutePlacer& route, const LevelContent& content);
// How far the route's props reach along it, tunnels and rival drives included.
float routeLength(const LevelContent& content);

}  // namespace scenes
