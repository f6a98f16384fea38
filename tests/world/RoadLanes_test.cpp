// Lanes of a road: where they run and which way, and the speeds a careful driver keeps on
// them: cruise on a straight, slow in a hairpin, braking early enough to make the bend.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/world/RoadLanes.h"
#include "platform/world/RoadPath.h"
#include "world/TestRoads.h"

namespace nw {
namespace {

Road straight() {
    return Road{{{{0, 0, 0}, 12}, {{0, 0, 200}, 12}}};
}

// Down a long straight, round a hairpin of about 10 m radius, back up another straight.
Road hairpin() {
    return Road{
        {{{0, 0, 0}, 8}, {{0, 0, 150}, 8}, {{10, 0, 160}, 8}, {{20, 0, 150}, 8}, {{20, 0, 0}, 8}}};
}

// Which lanes run where: share of the width right of the centre line, in output order.
TEST(RoadLanes, LanesShareTheWidthAndKeepToTheRight) {
    struct Case {
        int lanes;
        std::vector<float> across;
        std::vector<bool> forward;
    };
    const Case cases[] = {
        {0, {}, {}},
        {1, {0}, {true}},
        {2, {0.25f, -0.25f}, {true, false}},
        {3, {0, 1 / 3.0f, -1 / 3.0f}, {true, true, false}},
        {4, {0.125f, 0.375f, -0.125f, -0.375f}, {true, true, false, false}},
    };
    RoadPath road(straight());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lanes);
        auto lanes = roadLanes(road, c.lanes);
        ASSERT_EQ(lanes.size(), c.across.size());
        for (size_t i = 0; i < lanes.size(); ++i) {
            EXPECT_NEAR(lanes[i].across, c.across[i], 1e-5f);
            EXPECT_EQ(lanes[i].forward, c.forward[i]);
            // On the straight along +Z, right of the centre line is +X.
            for (const LanePoint& p : lanes[i].points)
                ASSERT_NEAR(p.position.x, c.across[i] * 12, 1e-3f);
        }
    }
}

TEST(RoadLanes, PointsRunInTheLanesDirectionAtEvenSpacing) {
    RoadPath road(hairpin());
    for (const Lane& lane : roadLanes(road, 2)) {
        SCOPED_TRACE(lane.forward ? "forward" : "back");
        ASSERT_GE(lane.points.size(), 2u);
        EXPECT_NEAR(lane.points.front().distance, lane.forward ? 0 : road.length(), 1e-3f);
        EXPECT_NEAR(lane.points.back().distance, lane.forward ? road.length() : 0, 1e-3f);
        for (size_t i = 1; i < lane.points.size(); ++i) {
            const LanePoint &a = lane.points[i - 1], &b = lane.points[i];
            EXPECT_EQ(b.distance > a.distance, lane.forward) << i;
            // The inner lane of the hairpin is shorter than the centre line, the outer one
            // longer, but never by more than the bend allows.
            EXPECT_LT(distance(a.position, b.position), 8 * 1.6f) << i;
            EXPECT_GT(distance(a.position, b.position), 8 * 0.4f) << i;
        }
    }
}

TEST(RoadLanes, StraightsAreDrivenAtCruiseAndHairpinsSlowWithTimeToBrake) {
    LaneRules rules;
    for (const Lane& lane : roadLanes(RoadPath(straight()), 2, rules)) {
        EXPECT_TRUE(lane.zones.empty());
        for (const LanePoint& p : lane.points) {
            EXPECT_FLOAT_EQ(p.speed, rules.cruise);
            EXPECT_FALSE(p.brake);
        }
    }
    RoadPath road(hairpin());
    for (const Lane& lane : roadLanes(road, 2, rules)) {
        SCOPED_TRACE(lane.forward ? "forward" : "back");
        const auto& pts = lane.points;
        size_t slowest = 0;
        for (size_t i = 0; i < pts.size(); ++i)
            if (pts[i].speed < pts[slowest].speed) slowest = i;
        // The apex, near the road's distance of the turn, within what grip allows on a
        // radius of under 15 m.
        EXPECT_LT(pts[slowest].speed, std::sqrt(rules.lateral * 15));
        EXPECT_NEAR(pts[slowest].distance, road.distanceOf(2), 12);
        // No step asks for harder braking than the rule, so the bend is made in time.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const float gap = distance(pts[i].position, pts[i + 1].position);
            const float v0 = pts[i].speed, v1 = pts[i + 1].speed;
            EXPECT_LE(v0 * v0 - v1 * v1, 2 * rules.braking * gap + 1e-3f) << i;
        }
        // Braking starts on the straight, a braking distance before the apex, and the points
        // before the apex say so.
        const float full = rules.cruise, apex = pts[slowest].speed;
        const float needed = (full * full - apex * apex) / (2 * rules.braking);
        size_t firstBrake = pts.size();
        for (size_t i = 0; i < pts.size(); ++i)
            if (pts[i].brake) {
                firstBrake = i;
                break;
            }
        ASSERT_LT(firstBrake, slowest);
        EXPECT_NEAR(std::fabs(pts[slowest].distance - pts[firstBrake].distance), needed, 16);
        for (size_t i = firstBrake; i < slowest; ++i)
            if (pts[i].speed > apex + 0.1f) {
                EXPECT_TRUE(pts[i].brake) << i;
            }
        // One zone covers the hairpin, with the apex's speed.
        ASSERT_EQ(lane.zones.size(), 1u);
        EXPECT_LE(lane.zones[0].first, slowest);
        EXPECT_GE(lane.zones[0].last, slowest);
        EXPECT_FLOAT_EQ(lane.zones[0].speed, apex);
    }
}

TEST(RoadLanes, ACircuitsLanesCloseAndKeepOneSpeedRoundAnEvenBend) {
    LaneRules rules;
    RoadPath road(test::ringRoad(40));
    for (const Lane& lane : roadLanes(road, 2, rules)) {
        SCOPED_TRACE(lane.forward ? "forward" : "back");
        EXPECT_TRUE(lane.closed);
        const auto& pts = lane.points;
        ASSERT_GT(pts.size(), 10u);
        const float gap = distance(pts.back().position, pts.front().position);
        EXPECT_NEAR(gap, distance(pts[0].position, pts[1].position), 0.5f)
            << "the last point leads on to the first";
        // The radius of the lane's own circle sets its speed: the outer lane is faster.
        const float radius = 40 - (lane.forward ? 1 : -1) * 2.5f;
        for (const LanePoint& p : pts)
            EXPECT_NEAR(p.speed, std::min(rules.cruise, std::sqrt(rules.lateral * radius)), 0.3f);
    }
}

}  // namespace
}  // namespace nw
