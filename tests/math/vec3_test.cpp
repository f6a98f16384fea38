// Vec3 helpers: angles, signed angles in the left-handed frame, plane projection and stepping.
#include <gtest/gtest.h>

#include "MathExpect.h"

namespace nw {
namespace {

using test::vecNear;

// Checks the vector helpers against small cases with known geometry, including zero and non-unit
// vectors where a careless division would give NaN or a scaled result. The signed angle is also
// tied to Quat::euler, so the two have to share one handedness. A change of sign convention in one
// of them alone fails here.
TEST(Vec3, AngleIsUnsignedDegrees) {
    struct Case {
        Vec3 a, b;
        float degrees;
    };
    // Lengths must cancel: {2, 0, 0} and {-1, 1.732, 0} have dot product -2 over 2 * 2, a cosine
    // of -0.5 and so 120 degrees. A zero vector has no direction and reads as 0.
    const Case cases[] = {
        {Vec3::forward(), Vec3::right(), 90},
        {Vec3::forward(), Vec3::back(), 180},
        {Vec3::forward(), Vec3::forward(), 0},
        {{1, 0, 0}, {1, 1, 0}, 45},
        {{0, 0, 5}, {3, 0, 0}, 90},
        {{1, 1, 1}, {-1, -1, -1}, 180},
        {{1, 0, 0}, {1, 1e-3f, 0}, 0.0573f},
        {Vec3::zero(), Vec3::forward(), 0},
        {{2, 0, 0}, {-1, 1.7320508f, 0}, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b);
        EXPECT_NEAR(angle(c.a, c.b), c.degrees, 0.01f);
        EXPECT_NEAR(angle(c.b, c.a), c.degrees, 0.01f);
    }
}

TEST(Vec3, SignedAngleAgreesWithEulerTurns) {
    // A heading turn of h about up, or a pitch of p about right, measures back as h or p.
    for (float h : {-170.0f, -90.0f, -30.0f, 0.0f, 30.0f, 90.0f, 170.0f}) {
        SCOPED_TRACE(::testing::Message() << "heading " << h);
        Vec3 to = Quat::euler(0, h, 0) * Vec3::forward();
        EXPECT_NEAR(signedAngle(Vec3::forward(), to, Vec3::up()), h, 0.01f);
        // Swapping the vectors flips the sign. The headings stop short of 180, where the two
        // vectors are opposite and the axis can no longer tell one sign from the other.
        EXPECT_NEAR(signedAngle(to, Vec3::forward(), Vec3::up()), -h, 0.01f);
    }
    for (float p : {-80.0f, -30.0f, 30.0f, 80.0f}) {
        SCOPED_TRACE(::testing::Message() << "pitch " << p);
        Vec3 to = Quat::euler(p, 0, 0) * Vec3::forward();
        EXPECT_NEAR(signedAngle(Vec3::forward(), to, Vec3::right()), p, 0.01f);
    }
    EXPECT_NEAR(signedAngle(Vec3::forward(), Vec3::right(), Vec3::up()), 90, 1e-4f);
    EXPECT_NEAR(signedAngle(Vec3::forward(), Vec3::left(), Vec3::up()), -90, 1e-4f);
    // The axis only picks the sign; its length does not matter.
    EXPECT_NEAR(signedAngle(Vec3::forward(), Vec3::left(), {0, -7, 0}), 90, 1e-4f);
}

TEST(Vec3, ProjectOnPlaneRemovesTheNormalPart) {
    struct Case {
        Vec3 v, normal, expected;
    };
    // The normal need not be unit length. For {0, 0, 1} and {0, 1, 1} the dot product 1 over
    // squared length 2 removes half the normal, leaving {0, -0.5, 0.5}. A zero normal describes no
    // plane and returns v unchanged.
    const Case cases[] = {
        {{1, 2, 3}, Vec3::up(), {1, 0, 3}}, {{1, 2, 3}, {0, 5, 0}, {1, 0, 3}},
        {{1, 1, 0}, {1, 1, 0}, {0, 0, 0}},  {{0, 0, 1}, {0, 1, 1}, {0, -0.5f, 0.5f}},
        {{4, 0, 0}, Vec3::up(), {4, 0, 0}}, {{1, 2, 3}, Vec3::zero(), {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.v << " on plane " << c.normal);
        EXPECT_TRUE(vecNear(projectOnPlane(c.v, c.normal), c.expected, 1e-5f));
    }
}

TEST(Vec3, MoveTowardsStepsAlongTheLine) {
    struct Case {
        Vec3 from, to;
        float maxDelta;
        Vec3 expected;
    };
    // {3, 4, 0} is 5 long, so a step of 2 covers two fifths: {1.2, 1.6, 0}. A step of 5 or 10 ends
    // exactly on the target, and coincident points must not divide by their zero distance.
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}}, {{0, 0, 0}, {3, 4, 0}, 2, {1.2f, 1.6f, 0}},
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},  {{0, 0, 0}, {3, 4, 0}, 10, {3, 4, 0}},
        {{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},  {{1, 1, 1}, {1, 1, 1}, 0, {1, 1, 1}},
        {{5, 5, 5}, {5, 5, -5}, 0, {5, 5, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " by " << c.maxDelta);
        EXPECT_TRUE(vecNear(moveTowards(c.from, c.to, c.maxDelta), c.expected, 1e-5f));
    }
}

}  // namespace
}  // namespace nw
