// Checks shared by the math tests: vectors within a tolerance, rotations compared by what they do
// to the basis vectors (q and -q are the same rotation), angles compared modulo 360.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/math/Math.h"

namespace nw {

inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline std::ostream& operator<<(std::ostream& os, Quat q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

namespace test {

inline bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool isFinite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

inline ::testing::AssertionResult vecNear(Vec3 actual, Vec3 expected, float tol) {
    if (isFinite(actual) && std::fabs(actual.x - expected.x) <= tol &&
        std::fabs(actual.y - expected.y) <= tol && std::fabs(actual.z - expected.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tol << " of " << expected;
}

// Same rotation: right, up and forward all land in the same place.
inline ::testing::AssertionResult sameRotation(Quat actual, Quat expected, float tol) {
    if (!isFinite(actual)) return ::testing::AssertionFailure() << actual << " is not finite";
    for (Vec3 axis : {Vec3::right(), Vec3::up(), Vec3::forward()}) {
        auto r = vecNear(actual * axis, expected * axis, tol);
        if (!r) return r << " when rotating " << axis << " by " << actual << " vs " << expected;
    }
    return ::testing::AssertionSuccess();
}

// Angles equal modulo 360.
inline ::testing::AssertionResult angleNear(float actual, float expected, float tol) {
    float diff = std::remainder(actual - expected, 360.0f);
    if (std::isfinite(actual) && std::fabs(diff) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tol << " degrees of " << expected << " (mod 360)";
}

inline ::testing::AssertionResult eulerNear(Vec3 actual, Vec3 expected, float tol) {
    auto r = angleNear(actual.x, expected.x, tol);
    if (r) r = angleNear(actual.y, expected.y, tol);
    if (r) r = angleNear(actual.z, expected.z, tol);
    if (!r) r << " in euler " << actual << ", expected " << expected;
    return r;
}

// Rotation angle of q in degrees, from its w alone (independent of nw::angle).
inline float rotationDegrees(Quat q) {
    Quat n = q.normalized();
    return 2.0f * std::acos(std::fmin(std::fabs(n.w), 1.0f)) * kRad2Deg;
}

}  // namespace test
}  // namespace nw
