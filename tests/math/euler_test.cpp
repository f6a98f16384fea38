// Euler angles: the Z-X-Y order, the handedness of each axis, and readback into [0, 360).
#include <gtest/gtest.h>

#include "MathExpect.h"

namespace nw {
namespace {

using test::eulerNear;
using test::sameRotation;
using test::vecNear;

constexpr float kVecTol = 1e-5f;

struct EulerMovesVector {
    Vec3 euler;
    Vec3 in;
    Vec3 out;
};

TEST(Euler, RotatesBasisVectorsLeftHandedYUp) {
    const float h = std::sqrt(0.5f);
    const EulerMovesVector cases[] = {
        // A growing heading is a right turn.
        {{0, 90, 0}, Vec3::forward(), Vec3::right()},
        {{0, 90, 0}, Vec3::right(), Vec3::back()},
        {{0, -90, 0}, Vec3::forward(), Vec3::left()},
        {{0, 180, 0}, Vec3::forward(), Vec3::back()},
        {{0, 45, 0}, Vec3::forward(), {h, 0, h}},
        // Positive pitch looks down.
        {{90, 0, 0}, Vec3::forward(), Vec3::down()},
        {{90, 0, 0}, Vec3::up(), Vec3::forward()},
        {{-90, 0, 0}, Vec3::forward(), Vec3::up()},
        {{30, 0, 0}, Vec3::forward(), {0, -0.5f, std::sqrt(0.75f)}},
        // Positive roll lifts the right side.
        {{0, 0, 90}, Vec3::right(), Vec3::up()},
        {{0, 0, 90}, Vec3::up(), Vec3::left()},
        {{0, 0, 90}, Vec3::forward(), Vec3::forward()},
        // Z first, then X, then Y: each of these differs under any other order.
        {{90, 90, 0}, Vec3::up(), Vec3::right()},
        {{90, 90, 0}, Vec3::forward(), Vec3::down()},
        {{0, 90, 90}, Vec3::right(), Vec3::up()},
        {{90, 0, 90}, Vec3::right(), Vec3::forward()},
        {{90, 90, 90}, Vec3::right(), Vec3::right()},
        {{0, 360, 0}, Vec3::forward(), Vec3::forward()},
        {{0, -270, 0}, Vec3::forward(), Vec3::right()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler << " * " << c.in);
        EXPECT_TRUE(vecNear(Quat::euler(c.euler) * c.in, c.out, kVecTol));
    }
}

TEST(Euler, AngleAxisMatchesSingleAxisEuler) {
    EXPECT_TRUE(sameRotation(Quat::angleAxis(90, Vec3::up()), Quat::euler(0, 90, 0), kVecTol));
    EXPECT_TRUE(sameRotation(Quat::angleAxis(-30, Vec3::right()), Quat::euler(-30, 0, 0), kVecTol));
    EXPECT_TRUE(sameRotation(Quat::angleAxis(60, Vec3::forward()), Quat::euler(0, 0, 60), kVecTol));
    // The axis need not be unit length.
    EXPECT_TRUE(sameRotation(Quat::angleAxis(90, {0, 5, 0}), Quat::euler(0, 90, 0), kVecTol));
    // A rotation leaves its own axis alone.
    Vec3 axis = Vec3{1, 2, -1}.normalized();
    EXPECT_TRUE(vecNear(Quat::angleAxis(123, axis) * axis, axis, kVecTol));
}

struct Readback {
    Vec3 in;
    Vec3 out;
};

TEST(Euler, ReadsBackIntoZeroTo360) {
    const Readback cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 200, 300}, {10, 200, 300}},
        {{-10, 370, 0}, {350, 10, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{45, 0, -30}, {45, 0, 330}},
        {{-45, -135, -170}, {315, 225, 190}},
        {{720, -720, 360}, {0, 0, 0}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
        {{0, -0.25f, 0}, {0, 359.75f, 0}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-89.5f, 120, 5}, {270.5f, 120, 5}},
        // Straight up or down: roll folds into heading.
        {{90, 30, 0}, {90, 30, 0}},
        {{-90, 200, 0}, {270, 200, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.in);
        Vec3 e = Quat::euler(c.in).eulerAngles();
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        EXPECT_TRUE(eulerNear(e, c.out, 0.02f));
    }
}

TEST(Euler, ReadbackRebuildsTheSameRotation) {
    // Angles are not unique (past 90 degrees of pitch, at the poles), but the rotation must be.
    const Vec3 cases[] = {
        {100, 0, 0},    {170, 45, 20},   {-135, 300, 80},   {45, 400, -700}, {90, 30, 20},
        {-90, 10, 50},  {89.9f, 30, 20}, {-89.95f, 10, 50}, {89.99f, 0, 75}, {90.05f, 120, 30},
        {0.001f, 0, 0}, {180, 180, 180}, {12, 34, 56},      {270, 0, 0},     {-60, -200, 359},
    };
    for (Vec3 in : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << in);
        Quat q = Quat::euler(in);
        Vec3 e = q.eulerAngles();
        EXPECT_TRUE(sameRotation(Quat::euler(e), q, 2e-4f)) << "read back as " << e;
    }
    // And across a grid that crosses every seam and both poles.
    for (float x = -180; x <= 180; x += 22.5f) {
        for (float y = -180; y <= 180; y += 60) {
            for (float z = -180; z <= 180; z += 60) {
                Quat q = Quat::euler(x, y, z);
                Vec3 e = q.eulerAngles();
                ASSERT_TRUE(sameRotation(Quat::euler(e), q, 2e-4f))
                    << "euler " << Vec3{x, y, z} << " read back as " << e;
            }
        }
    }
}

}  // namespace
}  // namespace nw
