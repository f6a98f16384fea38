// Ground-plane geometry for the AI drivers.
#include "platform/packages/DriverSteering.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace nw {

namespace {
Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}
}  // namespace

float headingError(const Transform& car, Vec3 target) {
    Vec3 fwd = flat(car.forward()), to = flat(target - car.position());
    // A car pointing straight up or down, or a target right above or below it, has no direction on
    // the ground; it counts as dead ahead.
    if (fwd.sqrMagnitude() < 1e-8f || to.sqrMagnitude() < 1e-8f) return 0;
    return signedAngle(fwd, to, Vec3::up());
}

float flatDistance(Vec3 a, Vec3 b) {
    return flat(a - b).magnitude();
}

bool passedNode(Vec3 car, Vec3 from, Vec3 node) {
    Vec3 leg = flat(node - from);
    if (leg.sqrMagnitude() < 1e-6f) return false;
    return dot(flat(car - node), leg) > 0;
}

float bendSpeed(Vec3 from, Vec3 node, Vec3 next, float grip) {
    Vec3 in = flat(node - from), out = flat(next - node);
    float shorter = std::min(in.magnitude(), out.magnitude());
    if (shorter < 1e-3f) return kInfinity;
    float turn = angle(in, out);
    if (turn < 1) return kInfinity;
    // An arc touching both legs starts radius * tan(turn / 2) before the node, set here to half
    // the shorter leg. Legs of 20 and 30 m at 90 degrees give a 10 m radius, so grip 9 allows
    // about 34 km/h. The 179 cap keeps the tangent finite.
    float radius = 0.5f * shorter / std::tan(std::min(turn, 179.0f) * 0.5f * kDeg2Rad);
    return std::sqrt(std::max(grip, 0.1f) * radius) * 3.6f;
}

float aimSpeed(float metres, float headingError, float grip) {
    // Capped at 90 because the sine falls again beyond it, which would allow more speed for a
    // target behind.
    float off = std::min(std::fabs(headingError), 90.0f);
    if (off < 2) return kInfinity;
    float radius = std::max(metres, 1.0f) / (2 * std::sin(off * kDeg2Rad));
    return std::sqrt(std::max(grip, 0.1f) * radius) * 3.6f;
}

float brakingStartSpeed(float endSpeed, float metres, float deceleration) {
    float a = std::max(deceleration, 0.1f) * 12.96f;  // (km/h)² per metre
    return std::sqrt(endSpeed * endSpeed + 2 * a * std::max(metres, 0.0f));
}

}  // namespace nw
