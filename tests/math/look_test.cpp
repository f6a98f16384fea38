// lookRotation and fromToRotation, including the degenerate directions.
#include <gtest/gtest.h>

#include "MathExpect.h"

namespace nw {
namespace {

using test::eulerNear;
using test::isFinite;
using test::rotationDegrees;
using test::sameRotation;
using test::vecNear;

// Checks rotations built from directions mainly by applying them to basis vectors and comparing
// where those land. lookRotation is tested for heading and pitch, lack of roll, up hints and
// degenerate input; fromToRotation for where it sends a vector and how far it turns. Table rows
// run under a trace naming their input, so a failure shows which one broke.
constexpr float kVecTol = 1e-5f;

TEST(LookRotation, EulerOfCommonDirections) {
    struct Case {
        Vec3 dir, euler;
    };
    // Directions need not be unit length: {-3, 0, -3} points equally back and left, giving heading
    // 225, and {0, -1, 1} looks down, which is pitch +45.
    const Case cases[] = {
        {Vec3::forward(), {0, 0, 0}},
        {Vec3::right(), {0, 90, 0}},
        {Vec3::back(), {0, 180, 0}},
        {Vec3::left(), {0, 270, 0}},
        {{1, 0, 1}, {0, 45, 0}},
        {{-3, 0, -3}, {0, 225, 0}},
        {{0, -1, 1}, {45, 0, 0}},
        {{0, 1, 1}, {315, 0, 0}},
        // Straight up or down keeps right on +X, like a camera pitched from level.
        {Vec3::up(), {270, 0, 0}},
        {Vec3::down(), {90, 0, 0}},
        {{0, 7, 0}, {270, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "look " << c.dir);
        Quat q = Quat::lookRotation(c.dir);
        ASSERT_TRUE(isFinite(q)) << q;
        EXPECT_TRUE(vecNear(q * Vec3::forward(), c.dir.normalized(), kVecTol));
        EXPECT_TRUE(eulerNear(q.eulerAngles(), c.euler, 0.01f));
    }
}

TEST(LookRotation, StaysUprightWithoutRoll) {
    // {1e-3f, 1, 0} is about 0.06 degrees from straight up, where forward and world up are nearly
    // parallel.
    const Vec3 dirs[] = {{1, 1, 1},  {-2, 0.5f, 3}, {0.3f, -5, -0.1f}, {-1, 0, 0},
                         {0, 0, -1}, {1e-3f, 1, 0}, {0, -1, 1e-3f}};
    for (Vec3 d : dirs) {
        SCOPED_TRACE(::testing::Message() << "look " << d);
        Quat q = Quat::lookRotation(d);
        EXPECT_TRUE(vecNear(q * Vec3::forward(), d.normalized(), 1e-4f));
        EXPECT_NEAR((q * Vec3::right()).y, 0.0f, 1e-5f);  // right stays level
        EXPECT_GE((q * Vec3::up()).y, 0.0f);              // never upside down
        EXPECT_NEAR(dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(LookRotation, HonoursUpHint) {
    struct Case {
        Vec3 forward, up, expectUp;
    };
    const float h = std::sqrt(0.5f);
    // In the last row forward is (0, 0, 1), so the hint (0, 1, 1) loses its z part and becomes (0,
    // 1, 0).
    const Case cases[] = {
        {Vec3::forward(), Vec3::right(), Vec3::right()},
        {Vec3::forward(), {1, 1, 0}, {h, h, 0}},
        {Vec3::right(), Vec3::down(), Vec3::down()},
        // The hint is made perpendicular to forward.
        {Vec3::forward(), {0, 1, 1}, Vec3::up()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "look " << c.forward << " up " << c.up);
        Quat q = Quat::lookRotation(c.forward, c.up);
        EXPECT_TRUE(vecNear(q * Vec3::forward(), c.forward, kVecTol));
        EXPECT_TRUE(vecNear(q * Vec3::up(), c.expectUp, kVecTol));
    }
}

TEST(LookRotation, DegenerateInputsGiveFiniteRotations) {
    // No direction at all: identity.
    EXPECT_TRUE(sameRotation(Quat::lookRotation(Vec3::zero()), Quat::identity(), 0.0f));
    // Up along forward, or no up at all: still looks along forward.
    const Vec3 ups[] = {Vec3::right(), Vec3::left(), Vec3::zero()};
    for (Vec3 up : ups) {
        SCOPED_TRACE(::testing::Message() << "up " << up);
        Quat q = Quat::lookRotation(Vec3::right(), up);
        ASSERT_TRUE(isFinite(q)) << q;
        EXPECT_TRUE(vecNear(q * Vec3::forward(), Vec3::right(), kVecTol));
    }
}

TEST(FromToRotation, TakesFromOntoToByTheSmallestTurn) {
    struct Case {
        Vec3 from, to;
        float degrees;
    };
    const Case cases[] = {
        {Vec3::forward(), Vec3::right(), 90},
        {Vec3::right(), Vec3::up(), 90},
        {Vec3::up(), Vec3::forward(), 90},
        {Vec3::forward(), Vec3::forward(), 0},
        {Vec3::forward(), {1e-3f, 0, 1}, 0.0573f},  // small turns are not dropped
        {{0, 0, 2}, {0, 3, 0}, 90},
        {{1, 1, 0}, {1, 0, 0}, 45},
        {{1, 2, 3}, {-3, 0.5f, 2}, 72.921f},
        // Opposite directions: a half turn about some perpendicular axis.
        {Vec3::forward(), Vec3::back(), 180},
        {Vec3::right(), Vec3::left(), 180},
        {Vec3::up(), Vec3::down(), 180},
        {{1, 1, 1}, {-1, -1, -1}, 180},
        {Vec3::forward(), {1e-3f, 0, -1}, 179.943f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " to " << c.to);
        Quat q = Quat::fromToRotation(c.from, c.to);
        ASSERT_TRUE(isFinite(q)) << q;
        // A rotation keeps length, so {0, 0, 2} can only reach the direction of {0, 3, 0}; both
        // are normalized first.
        EXPECT_TRUE(vecNear(q * c.from.normalized(), c.to.normalized(), 1e-4f));
        // Without this, a rotation with extra twist about the target would pass. The tolerance is
        // below 0.0573, so identity fails for the smallest turn, yet it covers the coarse steps of
        // a float w near 1, where the first value below 1 already reads as about 0.04 degrees.
        EXPECT_NEAR(rotationDegrees(q), c.degrees, 0.05f);
    }
}

}  // namespace
}  // namespace nw
