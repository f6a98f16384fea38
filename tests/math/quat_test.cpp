// Quaternion composition order, inverse and vector rotation.
#include <gtest/gtest.h>

#include "MathExpect.h"

namespace nw {
namespace {

using test::sameRotation;
using test::vecNear;

// Rotates known vectors and compares the results, so the rotation convention is pinned as well as
// the algebra. Quarter turns with answers that can be worked by hand fix the direction and order
// of products; oblique angles then check that grouping, inverses and normalising agree with each
// other. The tests share no state beyond this tolerance.
constexpr float kVecTol = 1e-5f;

TEST(Quat, ParentTimesChildAppliesChildFirst) {
    struct Case {
        Quat parent, child;
        Vec3 in, out;
    };
    const Quat yaw90 = Quat::euler(0, 90, 0), pitch90 = Quat::euler(90, 0, 0),
               roll90 = Quat::euler(0, 0, 90);
    // In the first row the pitch takes forward to down, and the yaw about up leaves down alone.
    // Swapping the two gives right, so a reversed product order fails here.
    const Case cases[] = {
        {yaw90, pitch90, Vec3::forward(), Vec3::down()},
        {pitch90, yaw90, Vec3::forward(), Vec3::right()},
        {yaw90, pitch90, Vec3::up(), Vec3::right()},
        {pitch90, yaw90, Vec3::up(), Vec3::forward()},
        {yaw90, roll90, Vec3::right(), Vec3::up()},
        {roll90, yaw90, Vec3::right(), Vec3::back()},
        {Quat::identity(), yaw90, Vec3::forward(), Vec3::right()},
        {yaw90, Quat::identity(), Vec3::forward(), Vec3::right()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.parent << " * " << c.child << " * " << c.in);
        EXPECT_TRUE(vecNear((c.parent * c.child) * c.in, c.out, kVecTol));
        EXPECT_TRUE(vecNear(c.parent * (c.child * c.in), c.out, kVecTol));
    }
}

TEST(Quat, CompositionIsAssociativeOnVectors) {
    const Quat a = Quat::euler(10, 20, 30), b = Quat::euler(-40, 170, 5),
               c = Quat::angleAxis(77, {1, -2, 0.5f});
    const Vec3 v{0.3f, -1.2f, 2.5f};
    EXPECT_TRUE(vecNear((a * b * c) * v, a * (b * (c * v)), 1e-4f));
    EXPECT_TRUE(sameRotation((a * b) * c, a * (b * c), kVecTol));
    // Rotation keeps length.
    EXPECT_NEAR((a * b * c * v).magnitude(), v.magnitude(), 1e-5f);
}

TEST(Quat, InverseUndoesRotation) {
    const Quat cases[] = {Quat::identity(),          Quat::euler(0, 90, 0),
                          Quat::euler(30, -45, 170), Quat::angleAxis(200, {1, 1, 1}),
                          Quat::euler(90, 0, 0),     Quat::euler(-89, 359, 1)};
    const Vec3 v{1, -2, 3};
    for (Quat q : cases) {
        SCOPED_TRACE(::testing::Message() << "q " << q);
        EXPECT_TRUE(vecNear(q.inverse() * (q * v), v, 1e-5f));
        EXPECT_TRUE(sameRotation(q * q.inverse(), Quat::identity(), kVecTol));
        EXPECT_TRUE(sameRotation(q.inverse() * q, Quat::identity(), kVecTol));
    }
    // The round trips above would still pass if yaw turned the wrong way, so this fixes the
    // direction: yaw 90 takes forward to right, its inverse to left.
    EXPECT_TRUE(vecNear(Quat::euler(0, 90, 0).inverse() * Vec3::forward(), Vec3::left(), kVecTol));
    // Inverse of a product reverses the order.
    Quat a = Quat::euler(20, 0, 0), b = Quat::euler(0, 70, 0);
    EXPECT_TRUE(sameRotation((a * b).inverse(), b.inverse() * a.inverse(), kVecTol));
}

TEST(Quat, NormalizedHasUnitLengthAndSurvivesZero) {
    // The length is sqrt(8), so y and w both become 0.7071, the sine and cosine of 45 degrees.
    // That is half the turn, hence yaw 90.
    Quat q = Quat{0, 2, 0, 2}.normalized();
    EXPECT_NEAR(dot(q, q), 1.0f, 1e-6f);
    EXPECT_TRUE(sameRotation(q, Quat::euler(0, 90, 0), kVecTol));
    // Dividing by a zero length would give NaN, so zero has to become identity, here with no
    // tolerance.
    EXPECT_TRUE(sameRotation(Quat{0, 0, 0, 0}.normalized(), Quat::identity(), 0.0f));
}

}  // namespace
}  // namespace nw
