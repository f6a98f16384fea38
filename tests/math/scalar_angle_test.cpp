// Scalar helpers: angle differences across the 0/360 seam, stepping, repeat and pingPong.
#include <gtest/gtest.h>

#include "MathExpect.h"

namespace nw {
namespace {

using test::angleNear;

// Runs the scalar helpers over tables of inputs and expected results, with a trace naming the
// failing row. The angle helpers build on one rule, the signed shortest difference, so their rows
// cluster around the 0/360 seam and the half turn. Results that may come back unwrapped are
// compared as angles, while plain lengths and steps are compared as numbers.
struct Binary {
    float a, b, expected;
};

struct Ternary {
    float a, b, c, expected;
};

TEST(Mathf, DeltaAngleIsShortestSignedDifference) {
    // The difference b - a is brought into (-180, 180] by whole turns: 5 to -3600.5 is -3605.5,
    // plus ten turns gives -5.5.
    const Binary cases[] = {
        {1080, 90, 90}, {350, 10, 20}, {10, 350, -20},  {0, 180, 180},    {0, -180, 180},
        {0, 190, -170}, {0, 170, 170}, {720, -30, -30}, {-170, 170, -20}, {45, 45, 0},
        {-720, 720, 0}, {359, 0, 1},   {0, 359, -1},    {90, 271, -179},  {5, -3600.5f, -5.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "deltaAngle(" << c.a << ", " << c.b << ")");
        float d = Mathf::deltaAngle(c.a, c.b);
        EXPECT_NEAR(d, c.expected, 1e-3f);
        // Strict on this side and inclusive on the other, so an exact half turn has one answer: 0
        // to -180 gives +180.
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(Mathf, LerpAngleTakesTheShortWay) {
    // For 0 to 270 the short difference is -90, so halfway is -45, which matches 315 as an angle.
    // Values of t outside 0..1 stop at the ends.
    const Ternary cases[] = {
        {350, 10, 0.5f, 0}, {10, 350, 0.5f, 0},     {0, 270, 0.5f, 315}, {350, 10, 0, 350},
        {350, 10, 1, 10},   {350, 10, 2, 10},       {350, 10, -1, 350},  {0, 90, 0.5f, 45},
        {720, 0, 0.5f, 0},  {170, -170, 0.5f, 180}, {0, 100, 0.25f, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "lerpAngle(" << c.a << ", " << c.b << ", " << c.c << ")");
        EXPECT_TRUE(angleNear(Mathf::lerpAngle(c.a, c.b, c.c), c.expected, 1e-3f));
    }
    // The result stays continuous with the start rather than wrapping.
    EXPECT_NEAR(Mathf::lerpAngle(350, 10, 0.5f), 360.0f, 1e-3f);
}

TEST(Mathf, MoveTowardsStepsWithoutOvershoot) {
    const Ternary cases[] = {
        {0, 10, 3, 3},  {10, 0, 3, 7}, {0, 10, 20, 10}, {5, 5, 1, 5},
        {0, -2, 3, -2}, {0, 10, 0, 0}, {-4, 4, 8, 4},   {1.5f, 1.75f, 0.1f, 1.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "moveTowards(" << c.a << ", " << c.b << ", " << c.c << ")");
        EXPECT_NEAR(Mathf::moveTowards(c.a, c.b, c.c), c.expected, 1e-5f);
    }
}

TEST(Mathf, MoveTowardsAngleCrossesTheSeam) {
    // 0 to 181 is shorter backwards (-179), so a step of 1 gives -1, the same angle as 359. 0 to
    // 720 is no distance at all and stays put.
    const Ternary cases[] = {
        {350, 10, 5, 355},    {350, 10, 30, 10}, {10, 350, 5, 5},  {90, 80, 3, 87},
        {170, -170, 15, 185}, {0, 720, 10, 0},   {0, 181, 1, 359}, {30, 30, 5, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "moveTowardsAngle(" << c.a << ", " << c.b << ", " << c.c << ")");
        EXPECT_TRUE(angleNear(Mathf::moveTowardsAngle(c.a, c.b, c.c), c.expected, 1e-3f));
    }
}

TEST(Mathf, RepeatWrapsIntoRange) {
    // Negative input wraps upwards: -1080.5 plus four lengths of 360 is 359.5. An exact multiple
    // gives 0, not the length.
    const Binary cases[] = {
        {370, 360, 10},     {-10, 360, 350}, {720, 360, 0},     {2.5f, 1, 0.5f},
        {-0.25f, 1, 0.75f}, {0, 5, 0},       {4.99f, 5, 4.99f}, {-1080.5f, 360, 359.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "repeat(" << c.a << ", " << c.b << ")");
        EXPECT_NEAR(Mathf::repeat(c.a, c.b), c.expected, 1e-3f);
    }
}

TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    // The pattern repeats every two lengths: 7.25 with length 3 is 1.25 into the second cycle, and
    // 3 with length 2 is on the way back, 4 - 3 = 1.
    const Binary cases[] = {
        {0, 2, 0}, {1, 2, 1},  {2, 2, 2},       {3, 2, 1},         {4, 2, 0},
        {5, 2, 1}, {-1, 2, 1}, {2.5f, 1, 0.5f}, {7.25f, 3, 1.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pingPong(" << c.a << ", " << c.b << ")");
        EXPECT_NEAR(Mathf::pingPong(c.a, c.b), c.expected, 1e-4f);
    }
}

TEST(Mathf, ZeroLengthWrapsToZeroInsteadOfNan) {
    // A zero-length track or cycle must not poison positions with NaN.
    EXPECT_EQ(Mathf::repeat(3.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::pingPong(3.0f, 0.0f), 0.0f);
    // A negative length is treated like zero. Exact equality also rejects NaN, which compares
    // unequal to everything.
    EXPECT_EQ(Mathf::repeat(3.0f, -2.0f), 0.0f);
    EXPECT_EQ(Mathf::pingPong(3.0f, -2.0f), 0.0f);
}

}  // namespace
}  // namespace nw
