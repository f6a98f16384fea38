// Where a level's props stand. Routes follow the ring road clockwise from the start
// marker: an item's z is the distance along it, x the offset to the right of the centre
// line. A straight route runs along the start marker's heading instead.
#pragma once

#include <vector>

#include "scenes/DataFiles.h"
#include "scenes/MissionProps.h"

namespace scenes {

struct RoutePlacer {
    float startAngle = 0;  // radians; 0 is the ring's point at +Z
    float squeeze = 1;     // shortens a route that would otherwise lap onto itself
    bool straight = false;
    props::Pose start;

    props::Pose at(const ContentItem& item) const;
};

RoutePlacer placerFor(props::Pose start, const LevelContent& content);
// The route's centre line in driving order at road height: the whole ring from the start
// (a closed loop), or a straight route's line from its start past its last item.
std::vector<nw::Vec3> routePath(const RoutePlacer& route, const LevelContent& content);

}  // namespace scenes
