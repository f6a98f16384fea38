// Routes over the roads (the navigation where no mesh is baked): round a block by its roads
// rather than through it, the shorter way round a ring, off the roads only for the last
// stretch, and over a generated world's junctions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/nav/RoadGraph.h"
#include "platform/world/WorldData.h"
#include "platform/world/WorldGen.h"

namespace nw::test {
namespace {

RoadPath straight(Vec3 a, Vec3 b) {
    Road r;
    r.points = {{a}, {b}};
    return RoadPath(r);
}

float lengthOf(const std::vector<Vec3>& c) {
    float d = 0;
    for (size_t i = 1; i < c.size(); ++i) d += distance(c[i - 1], c[i]);
    return d;
}

// Metres across from `p` to the nearest centre line of `roads` (sampled every metre).
float offRoad(const std::vector<RoadPath>& roads, Vec3 p) {
    float best = kInfinity;
    for (const RoadPath& r : roads)
        for (float d = 0; d <= r.length(); d += 1) {
            const Vec3 q = r.at(d).position;
            best = std::min(best, std::hypot(q.x - p.x, q.z - p.z));
        }
    return best;
}

// A 200 x 100 m block: a south and a north road joined at the west end only, by a road
// that meets the south one at a junction and runs up onto the north one's end.
struct Block {
    std::vector<RoadPath> roads{straight({0, 0, 0}, {200, 0, 0}),
                                straight({0, 0, 100}, {200, 0, 100}),
                                straight({0, 0, 0}, {0, 0, 100})};
    std::vector<JunctionLayout> junctions{
        JunctionLayout{"sw", {0, 0, 0}, 6, {{0, 6, 1}, {2, 6, 1}}, {}}};
    RoadGraph graph = roadGraph(roads, junctions);
};

TEST(RoadRoute, FollowsTheRoadsRoundABlock) {
    const Block block;
    struct Case {
        const char* what;
        Vec3 from, to;
        float length;  // along the roads, then straight to `to`
        bool west;     // passes the west road
    };
    const Case cases[] = {
        {"across the block", {150, 0, 0}, {150, 0, 100}, 400, true},
        {"near the join", {20, 0, 0}, {20, 0, 100}, 140, true},
        {"along one road", {20, 0, 0}, {180, 0, 0}, 160, false},
        {"to a goal off the road", {20, 0, 0}, {150, 0, 30}, 160, false},
        {"from a start off the road", {150, 0, 30}, {150, 0, 100}, 430, true},
        {"on the last stretch", {150, 0, 10}, {150, 0, 30}, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Vec3> route = roadRoute(block.graph, c.from, c.to);
        ASSERT_GE(route.size(), 2u);
        EXPECT_EQ(route.front(), c.from);
        EXPECT_EQ(route.back(), c.to);
        EXPECT_NEAR(lengthOf(route), c.length, 2);
        bool west = false;
        for (size_t i = 1; i + 1 < route.size(); ++i) {
            EXPECT_LE(offRoad(block.roads, route[i]), 5) << "corner " << i << " is off the roads";
            west = west || route[i].x < 5;
        }
        EXPECT_EQ(west, c.west);
    }
    // Off the road only for the last stretch: straight down from the road to the goal.
    const std::vector<Vec3> off = roadRoute(block.graph, {20, 0, 0}, {150, 0, 30});
    EXPECT_NEAR(distance(off[off.size() - 2], {150, 0, 0}), 0, 0.01f);
}

TEST(RoadRoute, TakesTheShorterWayRoundARing) {
    Road ring;
    ring.closed = true;
    for (int i = 0; i < 24; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 24;
        ring.points.push_back({{100 * std::sin(a), 0, 100 * std::cos(a)}});
    }
    const RoadGraph g = roadGraph({RoadPath(ring)}, {});
    // A sixth of the way round either way: about 105 m of arc, not 520.
    for (float sign : {1.0f, -1.0f}) {
        const float a = sign * kPi / 3;
        const std::vector<Vec3> route =
            roadRoute(g, {0, 0, 100}, {100 * std::sin(a), 0, 100 * std::cos(a)});
        EXPECT_NEAR(lengthOf(route), 100 * kPi / 3, 2);
    }
}

TEST(RoadRoute, LeavesUnjoinedRoadsWhereTheyComeNearestTheGoal) {
    const std::vector<RoadPath> roads{straight({0, 0, 0}, {200, 0, 0}),
                                      straight({0, 0, 100}, {200, 0, 100})};
    const RoadGraph g = roadGraph(roads, {});
    const std::vector<Vec3> route = roadRoute(g, {20, 0, 0}, {150, 0, 100});
    ASSERT_GE(route.size(), 3u);
    EXPECT_EQ(route.back(), (Vec3{150, 0, 100}));
    EXPECT_LT(distance(route[route.size() - 2], {150, 0, 0}), 8.5f);
    // No roads at all: the straight line.
    const std::vector<Vec3> none = roadRoute(RoadGraph{}, {0, 0, 0}, {50, 0, 50});
    EXPECT_EQ(none, (std::vector<Vec3>{{0, 0, 0}, {50, 0, 50}}));
}

TEST(RoadRoute, CrossesAGeneratedWorldByItsJunctions) {
    auto data =
        readWorldFile(std::string(NW_SOURCE_DATA_DIR) + "/../tests/world/worlds/crossroads.json",
                      "crossroads.json");
    ASSERT_TRUE(data);
    const GeneratedWorld world = generateWorld(*data);
    ASSERT_EQ(world.junctions.size(), 2u);
    const RoadGraph g = roadGraph(world.roads, world.junctions);
    // From the spur's far end to the cross road's east end: through the tee onto the main
    // road, through the crossing onto the cross road.
    const Vec3 from = world.road("spur")->at(world.road("spur")->length()).position;
    const Vec3 to = world.road("cross")->at(world.road("cross")->length()).position;
    const std::vector<Vec3> route = roadRoute(g, from, to);
    for (size_t i = 1; i + 1 < route.size(); ++i)
        EXPECT_LE(offRoad(world.roads, route[i]), 6) << "corner " << i << " is off the roads";
    // Along the spur, the main road from the tee (100 m) to the crossing (300 m) and the cross
    // road from the crossing (250 m) on; the junctions' patches cut a few metres off.
    const float byRoad = world.road("spur")->length() + 200 + world.road("cross")->length() - 250;
    EXPECT_NEAR(lengthOf(route), byRoad, 15);
    EXPECT_GT(byRoad, distance(from, to) + 100);
    // The flyover crosses the cross road 8 m up: a point on the cross road there, nearer the
    // flyover's centre line than its own across, is on the cross road, not the bridge.
    const Vec3 under{150.5f, world.road("cross")->at(400).position.y + 0.3f, 3};
    EXPECT_LT(nearestRoadSpot(g, under).position.y, under.y);
}

}  // namespace
}  // namespace nw::test
