// The road graph and its shortest routes (Dijkstra from both ends of the start's edge until
// both ends of the goal's edge are settled).
#include "platform/nav/RoadGraph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

namespace nw {

namespace {

// Metres of height between a road's end and another road for them to count as one level.
constexpr float kEndClimb = 1.5f;

struct Chain {
    std::vector<float> at;  // distances along the road, ascending
    std::vector<int> node;  // the graph node at each
};

// Where each edge of a road's chain lies along that road, for the road-end joins.
struct EdgePlace {
    size_t road = 0;
    float from = 0, to = 0;
};

int addNode(RoadGraph& g, Vec3 p) {
    g.nodes.push_back(p);
    g.links.emplace_back();
    return static_cast<int>(g.nodes.size()) - 1;
}

void addEdge(RoadGraph& g, int a, int b) {
    if (a == b) return;
    g.edges.push_back(
        {a, b, distance(g.nodes[static_cast<size_t>(a)], g.nodes[static_cast<size_t>(b)])});
    const int e = static_cast<int>(g.edges.size()) - 1;
    g.links[static_cast<size_t>(a)].push_back(e);
    g.links[static_cast<size_t>(b)].push_back(e);
}

int stopNearest(const Chain& c, float d) {
    size_t best = 0;
    for (size_t i = 1; i < c.at.size(); ++i)
        if (std::fabs(c.at[i] - d) < std::fabs(c.at[best] - d)) best = i;
    return c.node[best];
}

float closestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 ab = b - a;
    const float len2 = dot(ab, ab);
    return len2 > 1e-12f ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
}

float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

RoadGraph roadGraph(const std::vector<RoadPath>& roads,
                    const std::vector<JunctionLayout>& junctions, float spacing) {
    spacing = std::max(spacing, 0.5f);
    RoadGraph g;
    std::vector<Chain> chains(roads.size());
    std::vector<EdgePlace> places;
    for (size_t r = 0; r < roads.size(); ++r) {
        const RoadPath& road = roads[r];
        const float length = road.length();
        if (!(length > 0)) continue;
        Chain& c = chains[r];
        const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
        for (int k = 0; k <= steps; ++k)
            if (!(road.closed() && k == steps))
                c.at.push_back(length * static_cast<float>(k) / static_cast<float>(steps));
        // A stop at each junction's cut row, where the junction joins the road.
        for (const JunctionLayout& j : junctions)
            for (const JunctionArm& arm : j.arms)
                if (arm.road == r)
                    c.at.push_back(road.closed()
                                       ? std::fmod(std::fmod(arm.cut, length) + length, length)
                                       : std::clamp(arm.cut, 0.0f, length));
        std::sort(c.at.begin(), c.at.end());
        c.at.erase(
            std::unique(c.at.begin(), c.at.end(), [](float a, float b) { return b - a < 0.05f; }),
            c.at.end());
        for (float d : c.at) c.node.push_back(addNode(g, road.at(d).position));
        for (size_t i = 0; i + 1 < c.node.size(); ++i) {
            addEdge(g, c.node[i], c.node[i + 1]);
            places.push_back({r, c.at[i], c.at[i + 1]});
        }
        if (road.closed() && c.node.size() > 2) {
            addEdge(g, c.node.back(), c.node.front());
            places.push_back({r, c.at.back(), length});
        }
    }
    for (const JunctionLayout& j : junctions) {
        const int centre = addNode(g, j.centre);
        for (const JunctionArm& arm : j.arms) {
            if (arm.road >= chains.size() || chains[arm.road].node.empty()) continue;
            const int stop = stopNearest(chains[arm.road], arm.cut);
            addEdge(g, centre, stop);
            places.resize(g.edges.size(), {roads.size(), 0, 0});
        }
    }
    // An open road that ends on another (a side road run up to a main one with no junction
    // built) joins it there, to both ends of the edge it ends on.
    const size_t roadEdges = places.size();
    for (size_t r = 0; r < roads.size(); ++r) {
        if (roads[r].closed() || chains[r].node.empty()) continue;
        for (int end : {chains[r].node.front(), chains[r].node.back()}) {
            const Vec3 p = g.nodes[static_cast<size_t>(end)];
            int best = -1;
            float bestGap = kInfinity;
            for (size_t e = 0; e < roadEdges; ++e) {
                if (places[e].road == r || places[e].road >= roads.size()) continue;
                const Vec3 a = g.nodes[static_cast<size_t>(g.edges[e].a)];
                const Vec3 b = g.nodes[static_cast<size_t>(g.edges[e].b)];
                const float t = closestOnSegment(a, b, p);
                const Vec3 on = lerpUnclamped(a, b, t);
                if (std::fabs(on.y - p.y) > kEndClimb) continue;
                const float gap = flatDistance(on, p);
                const float half = roads[places[e].road]
                                       .at(places[e].from + t * (places[e].to - places[e].from))
                                       .width *
                                   0.5f;
                if (gap <= half && gap < bestGap) {
                    bestGap = gap;
                    best = static_cast<int>(e);
                }
            }
            if (best < 0) continue;
            const RoadGraph::Edge onto = g.edges[static_cast<size_t>(best)];
            addEdge(g, end, onto.a);
            addEdge(g, end, onto.b);
        }
    }
    return g;
}

RoadSpot nearestRoadSpot(const RoadGraph& g, Vec3 p) {
    RoadSpot best;
    float bestD2 = kInfinity;
    for (size_t e = 0; e < g.edges.size(); ++e) {
        const Vec3 a = g.nodes[static_cast<size_t>(g.edges[e].a)];
        const Vec3 b = g.nodes[static_cast<size_t>(g.edges[e].b)];
        const float t = closestOnSegment(a, b, p);
        const Vec3 on = lerpUnclamped(a, b, t);
        const float d2 = (on - p).sqrMagnitude();
        if (d2 < bestD2) {
            bestD2 = d2;
            best = {static_cast<int>(e), t, on};
        }
    }
    return best;
}

std::vector<Vec3> roadRoute(const RoadGraph& g, Vec3 from, Vec3 to) {
    if (g.empty()) return {from, to};
    const RoadSpot start = nearestRoadSpot(g, from);
    const RoadSpot goal = nearestRoadSpot(g, to);
    // Already on the last stretch (as near the goal as the road is): straight on, rather than
    // back onto the road and off it again.
    if (distance(from, to) <= distance(goal.position, to)) return {from, to};
    const RoadGraph::Edge& se = g.edges[static_cast<size_t>(start.edge)];
    const RoadGraph::Edge& ge = g.edges[static_cast<size_t>(goal.edge)];

    const size_t n = g.nodes.size();
    std::vector<float> cost(n, kInfinity);
    std::vector<int> prev(n, -1);
    std::vector<char> done(n, 0);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    auto seed = [&](int node) {
        const float c = distance(start.position, g.nodes[static_cast<size_t>(node)]);
        if (c < cost[static_cast<size_t>(node)]) {
            cost[static_cast<size_t>(node)] = c;
            open.push({c, node});
        }
    };
    seed(se.a);
    seed(se.b);
    int settledGoalEnds = 0;
    while (!open.empty() && settledGoalEnds < 2) {
        const auto [c, u] = open.top();
        open.pop();
        const size_t uu = static_cast<size_t>(u);
        if (done[uu]) continue;
        done[uu] = 1;
        if (u == ge.a || u == ge.b) settledGoalEnds += ge.a == ge.b ? 2 : 1;
        for (int e : g.links[uu]) {
            const RoadGraph::Edge& edge = g.edges[static_cast<size_t>(e)];
            const int v = edge.a == u ? edge.b : edge.a;
            const float nc = c + edge.length;
            if (nc < cost[static_cast<size_t>(v)]) {
                cost[static_cast<size_t>(v)] = nc;
                prev[static_cast<size_t>(v)] = u;
                open.push({nc, v});
            }
        }
    }

    // The best way onto the goal's edge: straight along it when both ends share the edge,
    // else through one of its nodes.
    int last = -1;
    float best = kInfinity;
    Vec3 leave = goal.position;
    if (start.edge == goal.edge) best = distance(start.position, goal.position);
    for (int end : {ge.a, ge.b}) {
        const float c = cost[static_cast<size_t>(end)] +
                        distance(g.nodes[static_cast<size_t>(end)], goal.position);
        if (c < best) {
            best = c;
            last = end;
        }
    }
    if (!(best < kInfinity)) {
        // The goal's road is not joined to the start's: leave the roads where they come
        // nearest the goal.
        float nearest = kInfinity;
        for (size_t k = 0; k < n; ++k)
            if (cost[k] < kInfinity && flatDistance(g.nodes[k], to) < nearest) {
                nearest = flatDistance(g.nodes[k], to);
                last = static_cast<int>(k);
            }
        leave = g.nodes[static_cast<size_t>(last)];
    }

    std::vector<Vec3> nodes;
    for (int k = last; k >= 0; k = prev[static_cast<size_t>(k)])
        nodes.push_back(g.nodes[static_cast<size_t>(k)]);
    std::reverse(nodes.begin(), nodes.end());
    std::vector<Vec3> corners{from};
    auto add = [&](Vec3 p) {
        if ((p - corners.back()).sqrMagnitude() > 1e-6f) corners.push_back(p);
    };
    add(start.position);
    for (Vec3 p : nodes) add(p);
    add(leave);
    add(to);
    if (corners.size() < 2) corners.push_back(to);
    return corners;
}

}  // namespace nw
