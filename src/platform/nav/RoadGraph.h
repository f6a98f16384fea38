// Routes over a world's roads, for navigation where no navigation mesh is baked (the browser
// build has no Recast): each road's centre line as a chain of points a few metres apart,
// the chains joined where the generator built a junction (its centre to each arm's cut row)
// and where a road's open end lies on another road. A route runs from its start to the
// nearest point of a road, along the roads by the shortest way to the road point nearest
// the goal, then straight to the goal; from a start already as near the goal as the road is,
// straight there.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/world/Junctions.h"
#include "platform/world/RoadPath.h"

namespace nw {

struct RoadGraph {
    struct Edge {
        int a = 0, b = 0;
        float length = 0;
    };
    std::vector<Vec3> nodes;
    std::vector<Edge> edges;
    std::vector<std::vector<int>> links;  // per node, the edges that meet there

    bool empty() const { return edges.empty(); }
};

// `spacing`: metres between a road's points at most (bends are followed that closely).
RoadGraph roadGraph(const std::vector<RoadPath>& roads,
                    const std::vector<JunctionLayout>& junctions, float spacing = 8);

// The point of the roads nearest `p` (in 3D, so a road on a bridge is not taken for the one
// below it): on edge `edge`, `t` of the way from its node a to its node b.
struct RoadSpot {
    int edge = -1;
    float t = 0;
    Vec3 position;
};
RoadSpot nearestRoadSpot(const RoadGraph& graph, Vec3 p);

// The corners of the route from `from` to `to`, starting at `from` and ending at `to`.
// Without roads the route is the straight line. Where the goal's road cannot be reached
// from the start's, the route leaves the roads at the reachable road point nearest the goal.
std::vector<Vec3> roadRoute(const RoadGraph& graph, Vec3 from, Vec3 to);

}  // namespace nw
