// Interpolating and measuring rotations: slerp, lerp, angle and rotateTowards.
#include <gtest/gtest.h>

#include "MathExpect.h"

namespace nw {
namespace {

using test::sameRotation;

// Compares interpolated rotations with ones built directly from angles, then checks the same
// behaviour through measured degrees. The slerp table covers the ends, the seam and sign flips;
// the rate test uses angle to show that progress is proportional to t on an oblique path. The
// angle and rotateTowards tables then cover measuring and stepping by a limit in degrees.
constexpr float kTol = 1e-4f;

Quat yaw(float degrees) {
    return Quat::euler(0, degrees, 0);
}
// Flips w as well as x, y and z. Flipping x, y and z alone would give the inverse of a unit
// quaternion, a different rotation.
Quat negated(Quat q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

struct Interp {
    Quat a, b;
    float t;
    Quat expected;
};

TEST(Slerp, EndpointsMidpointsAndShortestPath) {
    const Quat tilted = Quat::euler(30, 60, -20), other = Quat::euler(-50, 200, 10);
    const Interp cases[] = {
        {tilted, other, 0, tilted},
        {tilted, other, 1, other},
        {tilted, other, -1, tilted},  // t is clamped
        {tilted, other, 2, other},
        {yaw(0), yaw(90), 0.5f, yaw(45)},
        {yaw(0), yaw(90), 0.25f, yaw(22.5f)},
        {Quat::euler(-60, 0, 0), Quat::euler(60, 0, 0), 0.25f, Quat::euler(-30, 0, 0)},
        // Across the 0/360 seam the short way, not through 180.
        {yaw(10), yaw(350), 0.5f, yaw(0)},
        {yaw(350), yaw(10), 0.25f, yaw(355)},
        // q and -q are the same rotation; the path must not depend on the sign.
        {yaw(0), negated(yaw(90)), 0.5f, yaw(45)},
        {yaw(0), yaw(270), 0.5f, yaw(-45)},
        // Nearly equal rotations.
        {yaw(0), yaw(0.02f), 0.5f, yaw(0.01f)},
        {yaw(40), yaw(40), 0.7f, yaw(40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b << " at " << c.t);
        Quat s = slerp(c.a, c.b, c.t);
        EXPECT_NEAR(dot(s, s), 1.0f, 1e-5f);
        EXPECT_TRUE(sameRotation(s, c.expected, kTol));
        // lerp follows the same path at the ends and for symmetric midpoints.
        if (c.t <= 0 || c.t >= 1 || c.t == 0.5f) {
            // Quarter points are left out because blending components does not turn evenly: from
            // yaw 0 to 90 at 0.25, a normalised blend reaches about 21.6 degrees where slerp gives
            // 22.5.
            EXPECT_TRUE(sameRotation(lerp(c.a, c.b, c.t), c.expected, kTol));
        }
    }
}

TEST(Slerp, TurnsAtConstantRate) {
    const Quat a = Quat::euler(10, 20, 30), b = Quat::euler(-70, 150, 5);
    const float total = angle(a, b);
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
        SCOPED_TRACE(::testing::Message() << "t " << t);
        Quat s = slerp(a, b, t);
        EXPECT_NEAR(angle(a, s), t * total, 0.05f);
        // Checked with the line above, this places s on the arc itself: the two parts add up to
        // the total, which a detour could not do.
        EXPECT_NEAR(angle(s, b), (1 - t) * total, 0.05f);
    }
}

TEST(QuatAngle, DegreesBetweenRotations) {
    struct Case {
        Quat a, b;
        float degrees;
    };
    const Quat q = Quat::euler(20, -35, 80);
    // Yaw 90 against pitch 90 has a dot product of 0.5, and twice its arc cosine is 120 degrees.
    // The last two rows turn q on its right and then on its left; the angle between the results is
    // the added turn either way.
    const Case cases[] = {
        {Quat::identity(), Quat::identity(), 0},
        {Quat::identity(), yaw(90), 90},
        {yaw(10), yaw(350), 20},
        {Quat::identity(), yaw(180), 180},
        {Quat::identity(), yaw(270), 90},
        {Quat::euler(30, 0, 0), Quat::euler(-30, 0, 0), 60},
        {yaw(90), Quat::euler(90, 0, 0), 120},
        {q, negated(q), 0},
        {q, q * Quat::angleAxis(33, {1, 2, 3}), 33},
        {q, Quat::angleAxis(5, {0, 1, 1}) * q, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b);
        EXPECT_NEAR(angle(c.a, c.b), c.degrees, 0.02f);
        EXPECT_NEAR(angle(c.b, c.a), c.degrees, 0.02f);
    }
}

TEST(RotateTowards, StepsByAtMostMaxDegrees) {
    struct Case {
        Quat from, to;
        float maxDegrees;
        Quat expected;
    };
    // From yaw 10 to 350 the distance is 20 through zero, so a step of 5 gives yaw 5. A limit
    // beyond the distance lands on the target, and equal rotations or a zero limit leave the start
    // unchanged.
    const Case cases[] = {
        {Quat::identity(), yaw(90), 30, yaw(30)},
        {Quat::identity(), yaw(90), 100, yaw(90)},
        {yaw(10), yaw(350), 5, yaw(5)},
        {yaw(50), yaw(50), 10, yaw(50)},
        {Quat::euler(0, 0, 0), Quat::euler(80, 0, 0), 0, Quat::euler(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " by " << c.maxDegrees);
        EXPECT_TRUE(sameRotation(rotateTowards(c.from, c.to, c.maxDegrees), c.expected, kTol));
    }
}

}  // namespace
}  // namespace nw
