// A traffic car held up behind a slower one passes it where a lane beside runs the same way
// and is clear ahead and behind, then goes back to its own lane; with a car in the lane
// beside, or only oncoming traffic there, it stays behind and follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/world/RoadLanes.h"
#include "platform/world/RoadPath.h"
#include "racing/TrafficFixture.h"
#include "world/TestRoads.h"

namespace nw::test {
namespace {

class TrafficPassing : public TrafficTest {};

TEST_F(TrafficPassing, ACarPassesASlowerOneOnlyWhereALaneBesideRunsTheSameWayAndIsClear) {
    struct Case {
        const char* name;
        int lanes;       // on a road 3.5 m a lane
        bool besideCar;  // a slow car also in the lane beside, abreast of the one ahead
        bool passes;
    };
    const Case cases[] = {
        {"two lanes each way, the lane beside clear", 4, false, true},
        {"two lanes each way, a car in the lane beside", 4, true, false},
        {"one lane each way", 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build([](Scene&) {});
        ground(9);
        const std::vector<Lane> lanes =
            roadLanes(RoadPath(straightRoad(800, 3.5f * static_cast<float>(c.lanes))), c.lanes);
        // The right-hand lane along the road is its last forward one; the lane beside it
        // (nearer the centre line) its first.
        const size_t own = c.lanes == 4 ? 1 : 0, beside = 0;
        auto& m = traffic(lanes, {50, 20, 20});
        m.physicsWithin = m.glideBeyond = 1e4f;  // all on physics: this is about driving
        playerAt({200, 0, 0}, 0);                // off the road
        steps(1);
        m.place(0, own, 6);   // z = -352
        m.place(1, own, 14);  // z = -288, at 20 km/h
        if (c.besideCar) m.place(2, beside, 14);
        const Transform& fast = m.pool[0]->transform();
        const Transform& slow = m.pool[1]->transform();
        const float ownX = lanes[own].points[0].position.x;
        // Two cars 1.8 m wide and 4.2 m long along the road touch when nearer than this.
        auto touching = [&](const Transform& other) {
            const Vec3 d = fast.position() - other.position();
            return std::fabs(d.x) < 2.0f && std::fabs(d.z) < 4.5f;
        };
        float mostAcross = 0;
        bool leftItsLane = false, touched = false;
        stepUntil(
            [&] {
                touched =
                    touched || touching(slow) || (c.besideCar && touching(m.pool[2]->transform()));
                mostAcross = std::max(mostAcross, std::fabs(fast.position().x - ownX));
                leftItsLane = leftItsLane || m.laneOf(0) != static_cast<int>(own);
                return false;
            },
            45);
        EXPECT_FALSE(touched) << "never into another car";
        EXPECT_EQ(m.laneOf(0), static_cast<int>(own)) << "in its own lane at the end";
        EXPECT_LT(std::fabs(fast.position().x - ownX), 1) << "on its lane's line";
        const float ahead = fast.position().z - slow.position().z;
        if (c.passes) {
            EXPECT_TRUE(leftItsLane);
            EXPECT_GT(ahead, 20) << "got past";
        } else {
            EXPECT_FALSE(leftItsLane);
            EXPECT_LT(mostAcross, 1.2f) << "never out of its lane";
            EXPECT_LT(ahead, 0) << "still behind";
            EXPECT_GT(ahead, -20) << "following, not left far back";
        }
    }
}

}  // namespace
}  // namespace nw::test
