// smoothDamp and smoothDampAngle: they settle on the target, never pass it, stay under maxSpeed,
// and the angle form takes the shorter arc.
#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"

namespace nw {
namespace {

struct DampCase {
    float from, to, smoothTime, dt, maxSpeed;
};

// Enough steps to settle: ten smooth times plus the time a speed cap forces.
int settleSteps(const DampCase& c) {
    float travel = std::isinf(c.maxSpeed) ? 0.0f : std::fabs(c.to - c.from) / c.maxSpeed;
    return static_cast<int>(std::ceil((10.0f * c.smoothTime + travel) / c.dt)) + 10;
}

const DampCase kDampCases[] = {
    {0, 10, 0.3f, 1 / 60.0f, kInfinity},
    {10, 0, 0.3f, 1 / 60.0f, kInfinity},
    {-5, 5, 1.0f, 1 / 30.0f, 2.0f},
    {0, 1000, 0.2f, 1 / 60.0f, kInfinity},
    {3, -4, 0.05f, 0.02f, 50.0f},
    // Frame time far longer than the smooth time.
    {0, 10, 0.1f, 0.5f, kInfinity},
    {100, 90, 0.01f, 1.0f, kInfinity},
    {0, 1, 0.0f, 1 / 60.0f, kInfinity},
};

TEST(SmoothDamp, ConvergesMonotonicallyWithoutOvershoot) {
    for (const auto& c : kDampCases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " smooth " << c.smoothTime
                                          << " dt " << c.dt << " max " << c.maxSpeed);
        const float dir = c.to > c.from ? 1.0f : -1.0f;
        float x = c.from, v = 0;
        const int steps = settleSteps(c);
        for (int i = 0; i < steps; ++i) {
            float next = Mathf::smoothDamp(x, c.to, v, c.smoothTime, c.dt, c.maxSpeed);
            ASSERT_TRUE(std::isfinite(next) && std::isfinite(v)) << "step " << i;
            ASSERT_LE((next - c.to) * dir, 0.0f) << "passed the target at step " << i;
            ASSERT_GE((next - x) * dir, 0.0f) << "moved away at step " << i;
            ASSERT_LE(std::fabs(next - x) / c.dt, c.maxSpeed * 1.001f) << "too fast at step " << i;
            x = next;
        }
        EXPECT_NEAR(x, c.to, 1e-3f * std::fmax(1.0f, std::fabs(c.to - c.from)));
        EXPECT_NEAR(v, 0.0f, 1e-2f);
    }
}

TEST(SmoothDamp, VelocityAwayFromTargetTurnsBackWithoutOvershoot) {
    for (float v0 : {-50.0f, -5.0f, 80.0f}) {
        SCOPED_TRACE(::testing::Message() << "initial velocity " << v0);
        float x = 0, v = v0;
        for (int i = 0; i < 600; ++i) {
            x = Mathf::smoothDamp(x, 10, v, 0.3f, 1 / 60.0f);
            ASSERT_LE(x, 10.0f) << "passed the target at step " << i;
        }
        EXPECT_NEAR(x, 10.0f, 1e-3f);
    }
}

TEST(SmoothDamp, ZeroFrameTimeChangesNothing) {
    float v = 0;
    EXPECT_EQ(Mathf::smoothDamp(5, 5, v, 0.3f, 0), 5.0f);
    EXPECT_TRUE(std::isfinite(v));  // resting on the target must not divide by the frame time
    v = 2;
    EXPECT_EQ(Mathf::smoothDamp(1, 5, v, 0.3f, 0), 1.0f);
    EXPECT_EQ(v, 2.0f);
}

TEST(SmoothDampAngle, TakesTheShorterArc) {
    struct Case {
        float from, to;
        float lo, hi;  // every output stays inside the short arc, unwrapped from `from`
    };
    const Case cases[] = {
        {350, 10, 350, 370}, {10, 350, -10, 10},   {170, -170, 170, 190},
        {0, 90, 0, 90},      {350, 370, 350, 370}, {-350, 330, -390, -350},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        const float dir = c.hi > c.from ? 1.0f : -1.0f;
        float x = c.from, v = 0;
        for (int i = 0; i < 300; ++i) {
            float next = Mathf::smoothDampAngle(x, c.to, v, 0.25f, 1 / 60.0f);
            ASSERT_GE(next, c.lo - 1e-3f) << "step " << i;
            ASSERT_LE(next, c.hi + 1e-3f) << "step " << i;
            ASSERT_GE((next - x) * dir, 0.0f) << "turned back at step " << i;
            x = next;
        }
        EXPECT_TRUE(test::angleNear(x, c.to, 1e-2f));
    }
}

}  // namespace
}  // namespace nw
