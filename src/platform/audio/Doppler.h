// The Doppler shift of a placed sound: a car coming at the listener is heard higher, one
// going away lower, one crossing in front as it is. Speeds come from where things were a
// block ago, so a move too fast for anything in the game (a reset, a teleport, a camera
// cut) is taken as a jump, not a speed; the followed speed and the ratio glide, so the
// physics' steps (a car moves on some frames and not others) make no warble, and the ratio
// stays within half an octave either way whatever comes in.
#pragma once

#include "platform/math/Math.h"

namespace nw {

inline constexpr float kSpeedOfSound = 343;  // m/s
// Faster than any car or camera moves (360 km/h): a jump.
inline constexpr float kJumpSpeed = 100;
inline constexpr float kMaxDopplerRatio = 1.41421356f;

// The pitch ratio the listener hears: (c + its speed toward the source) / (c + the source's
// speed away from it), the shift scaled by `level` (0 none, 1 as in air), within
// [1 / kMaxDopplerRatio, kMaxDopplerRatio].
float dopplerRatio(Vec3 listenerAt, Vec3 listenerVelocity, Vec3 sourceAt, Vec3 sourceVelocity,
                   float level);

// A velocity followed from positions: fed where a thing is every block.
struct MotionFollower {
    Vec3 position;
    Vec3 velocity;
    bool known = false;  // fed at least once
    // `dt` seconds after the last feed, the thing is `at`: a jump leaves the velocity as it
    // was; a first feed or a `dt` of 0 only notes where it is.
    void follow(Vec3 at, float dt);
};

// One step of a glide toward `target` over about 0.05 s (speeds glide over 0.1 s).
float glideToward(float value, float target, float dt);

}  // namespace nw
