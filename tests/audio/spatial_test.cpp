// Where a placed sound is heard: louder in the ear on its side, as loud ahead as a flat
// sound, falling off as 1/d past its near distance and silent from its far one.
#include <gtest/gtest.h>

#include "platform/audio/Spatial.h"

namespace nw {
namespace {

TEST(Spatial, GainsFollowSideAndDistance) {
    // The listener at the origin facing +Z: +X is its right.
    const ListenerPose ear{{0, 0, 0}, {1, 0, 0}};
    const SpatialSettings placed{1, 2, 100};
    struct Case {
        const char* name;
        Vec3 at;
        SpatialSettings settings;
        float left, right;
    };
    const Case cases[] = {
        {"ahead, near", {0, 0, 1}, placed, 1, 1},
        {"behind, near", {0, 0, -1.5f}, placed, 1, 1},
        {"on the listener", {0, 0, 0}, placed, 1, 1},
        {"hard right, near", {1, 0, 0}, placed, 0, 1},
        {"hard left, near", {-1, 0, 0}, placed, 1, 0},
        {"ahead at twice the near distance", {0, 0, 4}, placed, 0.5f, 0.5f},
        {"ahead at ten times", {0, 0, 20}, placed, 0.1f, 0.1f},
        {"right at ten times", {20, 0, 0}, placed, 0, 0.1f},
        {"in the last fifth, half way", {0, 0, 90}, placed, 2.0f / 90 * 0.5f, 2.0f / 90 * 0.5f},
        {"at the far distance", {0, 0, 100}, placed, 0, 0},
        {"beyond it", {0, 0, 300}, placed, 0, 0},
        {"flat, far right", {300, 0, 0}, {0, 2, 100}, 1, 1},
        {"half placed, hard right", {1, 0, 0}, {0.5f, 2, 100}, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EarGains g = spatialGains(ear, c.at, c.settings);
        EXPECT_NEAR(g.left, c.left, 1e-4f);
        EXPECT_NEAR(g.right, c.right, 1e-4f);
    }
}

TEST(Spatial, TheListenerTurnsWithItsCamera) {
    // Facing -Z its right is -X: a sound at +X is on its left.
    const ListenerPose turned{{10, 0, 10}, {-1, 0, 0}};
    EarGains g = spatialGains(turned, {13, 0, 10}, {1, 1, 100});
    EXPECT_GT(g.left, g.right);
    // Part way round to the side: both ears, the near one louder, never above 1.
    const ListenerPose ear{{0, 0, 0}, {1, 0, 0}};
    float lastRight = 0;
    for (float x : {0.0f, 0.5f, 1.0f, 2.0f, 4.0f}) {
        EarGains s = spatialGains(ear, {x, 0, 1}, {1, 0.1f, 100});
        EXPECT_LE(s.right, 1);
        EXPECT_LE(s.left, 1);
        EXPECT_GE(s.right, s.left);
        EXPECT_GE(s.right * std::hypot(x, 1.0f), lastRight - 1e-4f) << "x " << x;
        lastRight = s.right * std::hypot(x, 1.0f);
    }
}

}  // namespace
}  // namespace nw
