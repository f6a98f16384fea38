// The Doppler ratio from relative motion, and the speeds it is fed: a car coming is heard
// higher, going away lower, crossing in front as it is; a jump (a reset, a camera cut) is no
// speed, and the physics' uneven steps average out.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Doppler.h"

namespace nw {
namespace {

TEST(Doppler, RatioFollowsTheSpeedAlongTheLineBetweenThem) {
    const float c = kSpeedOfSound;
    // The listener at the origin, the source 20 m ahead on +Z unless a case says otherwise.
    struct Case {
        const char* name;
        Vec3 source, sourceVelocity, listenerVelocity;
        float level, ratio;
    };
    const Case cases[] = {
        {"standing", {0, 0, 20}, {}, {}, 1, 1},
        {"approaching at 30 m/s", {0, 0, 20}, {0, 0, -30}, {}, 1, c / (c - 30)},
        {"receding at 30 m/s", {0, 0, 20}, {0, 0, 30}, {}, 1, c / (c + 30)},
        {"passing: abreast, moving across the line", {20, 0, 0}, {0, 0, 30}, {}, 1, 1},
        {"coming at 45 degrees",
         {0, 0, 20},
         {0, -30 / std::sqrt(2.0f), -30 / std::sqrt(2.0f)},
         {},
         1,
         c / (c - 30 / std::sqrt(2.0f))},
        {"the listener driving at it", {0, 0, 20}, {}, {0, 0, 30}, 1, (c + 30) / c},
        {"both at the same speed, one behind the other", {0, 0, 20}, {0, 0, 30}, {0, 0, 30}, 1, 1},
        {"head on", {0, 0, 20}, {0, 0, -30}, {0, 0, 30}, 1, (c + 30) / (c - 30)},
        {"half the shift", {0, 0, 20}, {0, 0, -30}, {}, 0.5f, c / (c - 15)},
        {"no shift", {0, 0, 20}, {0, 0, -30}, {}, 0, 1},
        {"on the listener: no line", {0, 0, 0}, {0, 0, -30}, {}, 1, 1},
        {"faster than sound: capped", {0, 0, 20}, {0, 0, -1000}, {}, 1, kMaxDopplerRatio},
        {"away faster than sound: capped",
         {0, 0, 20},
         {0, 0, 1000},
         {0, 0, -1000},
         1,
         1 / kMaxDopplerRatio},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_NEAR(dopplerRatio({}, k.listenerVelocity, k.source, k.sourceVelocity, k.level),
                    k.ratio, 1e-4f);
    }
}

TEST(Doppler, SpeedsAreFollowedThroughUnevenStepsButNotThroughJumps) {
    // 30 m/s on frames of 1/60 s, moved by physics steps of 0.02 s: five frames in six it
    // moves a step, one it stands.
    MotionFollower car;
    float z = 0, owed = 0;
    float low = 1e9f, high = -1e9f;
    for (int frame = 0; frame < 240; ++frame) {
        for (owed += 1.0f / 60; owed >= 0.02f; owed -= 0.02f) z += 30 * 0.02f;
        car.follow({0, 0, z}, 1.0f / 60);
        if (frame >= 120) {
            low = std::min(low, car.velocity.z);
            high = std::max(high, car.velocity.z);
        }
    }
    EXPECT_NEAR(0.5f * (low + high), 30, 1);
    EXPECT_LT(high - low, 6) << "steady enough for the ratio's own glide to smooth";
    // A reset 40 m back: the speed is left as it was, not -2400 m/s.
    car.follow({0, 0, z - 40}, 1.0f / 60);
    EXPECT_NEAR(car.velocity.z, 0.5f * (low + high), 6);
    // Then standing still, it comes down to rest.
    for (int frame = 0; frame < 60; ++frame) car.follow({0, 0, z - 40}, 1.0f / 60);
    EXPECT_NEAR(car.velocity.z, 0, 0.1f);
    // The first feed only notes where it is.
    MotionFollower fresh;
    fresh.follow({500, 0, 0}, 1.0f / 60);
    EXPECT_EQ(fresh.velocity, Vec3{});
}

}  // namespace
}  // namespace nw
