// Range rates from the listener's line to the source, and the glides.
#include "platform/audio/Doppler.h"

#include <algorithm>
#include <cmath>

namespace nw {
namespace {
// Short, or a passing car's drop would come well after it passed: the speeds' glide takes
// most of the physics' steps out, the ratio's the rest and a camera cut's step.
constexpr float kSpeedGlideSeconds = 0.1f;
constexpr float kGlideSeconds = 0.05f;
}  // namespace

float dopplerRatio(Vec3 listenerAt, Vec3 listenerVelocity, Vec3 sourceAt, Vec3 sourceVelocity,
                   float level) {
    level = std::clamp(level, 0.0f, 1.0f);
    const Vec3 line = sourceAt - listenerAt;
    const float dist = line.magnitude();
    if (level <= 0 || dist < 1e-3f) return 1;
    const Vec3 away = line / dist;
    // Kept well below the speed of sound, so the ratio is finite whatever is fed in.
    const float limit = 0.5f * kSpeedOfSound;
    const float toward = std::clamp(dot(listenerVelocity, away), -limit, limit) * level;
    const float receding = std::clamp(dot(sourceVelocity, away), -limit, limit) * level;
    const float ratio = (kSpeedOfSound + toward) / (kSpeedOfSound + receding);
    return std::clamp(ratio, 1 / kMaxDopplerRatio, kMaxDopplerRatio);
}

void MotionFollower::follow(Vec3 at, float dt) {
    if (known && dt > 0) {
        const Vec3 moved = (at - position) / dt;
        if (moved.magnitude() <= kJumpSpeed) {
            const float k = 1 - std::exp(-dt / kSpeedGlideSeconds);
            velocity += (moved - velocity) * k;
        }
    }
    position = at;
    known = true;
}

float glideToward(float value, float target, float dt) {
    if (dt <= 0) return value;
    return value + (target - value) * (1 - std::exp(-dt / kGlideSeconds));
}

}  // namespace nw
