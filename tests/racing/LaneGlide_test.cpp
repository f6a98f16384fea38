// Walking a lane without physics: across a circuit's end back to its start, stopping at an
// open lane's end, looking behind the first point, and a car's pose facing along the lane.
#include <gtest/gtest.h>

#include <cmath>

#include "game/traffic/LaneGlide.h"

namespace {

using game::LaneLine;
using game::LaneSpot;
using nw::Vec3;

// A square of 10 m sides: (0,0,0) (0,0,10) (10,0,10) (10,0,0), driven in that order.
LaneLine square(bool closed) {
    return {{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, closed};
}

TEST(LaneGlide, StepsAlongTheLaneAcrossItsEndsAsTheLaneAllows) {
    struct Case {
        const char* name;
        bool closed;
        LaneSpot from;
        float metres;
        bool goesOn;
        Vec3 at;
    };
    const Case cases[] = {
        {"within a leg", false, {0, 2}, 5, true, {0, 0, 7}},
        {"over two legs", false, {0, 0}, 25, true, {10, 0, 5}},
        {"round a circuit's end to its start", true, {3, 5}, 7, true, {0, 0, 2}},
        {"held at an open lane's end", false, {2, 0}, 30, false, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaneLine lane = square(c.closed);
        LaneSpot spot = c.from;
        EXPECT_EQ(game::advance(lane, spot, c.metres), c.goesOn);
        EXPECT_LT(nw::distance(game::pointOnLane(lane, spot), c.at), 1e-4f);
    }
}

TEST(LaneGlide, LooksBehindTheFirstPointOnlyOnACircuit) {
    // 3 m behind the start: on the circuit's last leg, or held at an open lane's start.
    EXPECT_LT(nw::distance(game::pointOnLane(square(true), {0, 0}, -3), {3, 0, 0}), 1e-4f);
    EXPECT_LT(nw::distance(game::pointOnLane(square(false), {0, 0}, -3), {0, 0, 0}), 1e-4f);
}

TEST(LaneGlide, ACarFacesFromItsRearAxleToItsFrontRoundABend) {
    // Centred on the corner at (0,0,10) with 2 m between the axles: half turned to +X.
    const game::LanePose pose = game::poseOnLane(square(false), {1, 0}, 2);
    EXPECT_LT(nw::distance(pose.position, {0, 0, 10}), 1e-4f);
    const Vec3 forward = pose.rotation * Vec3::forward();
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-3f);
}

}  // namespace
