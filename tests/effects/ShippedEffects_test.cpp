// The effects in the shipped mission scene: free ride's police car flashes and wails, its
// props carry every motion behaviour and they move; the player's car has wheel feeders
// and the one skid-mark field sits at the origin.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/camera/CoinsRotator.h"
#include "game/camera/ConstantHighlighting.h"
#include "game/camera/ParticleRotator.h"
#include "game/camera/PoliceLights1.h"
#include "game/camera/Projectile.h"
#include "game/camera/RotationController.h"
#include "game/camera/Rotator.h"
#include "game/camera/Skidmarks1.h"
#include "game/camera/WaterMove.h"
#include "game/camera/WheelSkidmarks1.h"
#include "game/camera/screenshot.h"
#include "platform/packages/Highlighter.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WheelCollider.h"
#include "platform/store/PrefStore.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

class ShippedEffects : public EngineTest {
protected:
    // Physics is set up before any test loads a scene, as the mission scene contains wheel
    // colliders.
    ShippedEffects() { ensurePhysics(engine); }
    // The order matters: scenes are registered before one is loaded by number, and the mode is
    // stored before the load so that the scene is built for free ride. Two frames then let the
    // components finish their first-frame work, such as handing out the wheel feeders.
    void freeRide() {
        scenes::registerGameScenes(engine);
        prefs().setInt("Mode", 1);
        engine.loadScene(2);
        step(2);
    }
};

TEST_F(ShippedEffects, FreeRidesPoliceCarFlashesBothColoursAndItsSirenPlays) {
    freeRide();
    auto* bar = engine.findObjectOfType<game::PoliceLights1>();
    ASSERT_NE(bar, nullptr);
    // The loop below indexes the first lamp of each colour, so an empty list has to stop the test
    // here.
    ASSERT_FALSE(bar->RedLights.empty());
    ASSERT_FALSE(bar->BlueLights.empty());
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        step(1);
        seen.insert(std::string(bar->RedLights[0]->enabled() ? "R" : "") +
                    (bar->BlueLights[0]->enabled() ? "B" : ""));
    }
    // The whole set is compared, so each state must turn up within the 60 frames, and red and blue
    // lit together would add "RB" and fail.
    EXPECT_EQ(seen, (std::set<std::string>{"", "R", "B"}));
    ASSERT_TRUE(bar->policeAudioSource);
    EXPECT_TRUE(bar->policeAudioSource->isPlaying());
    EXPECT_FALSE(bar->policeAudioSource->mute);
}

TEST_F(ShippedEffects, FreeRideCarriesEveryMotionBehaviourAndTheyMove) {
    freeRide();
    auto* rotator = engine.findObjectOfType<game::Rotator>();
    auto* tumbler = engine.findObjectOfType<game::RotationController>();
    auto* swirl = engine.findObjectOfType<game::ParticleRotator>();
    auto* coins = engine.findObjectOfType<game::CoinsRotator>();
    auto* water = engine.findObjectOfType<game::WaterMove>();
    ASSERT_TRUE(rotator && tumbler && swirl && coins && water);
    EXPECT_NE(engine.findObjectOfType<game::ConstantHighlighting>(), nullptr);
    EXPECT_NE(engine.findObjectOfType<game::screenshot>(), nullptr);
    auto* outline = engine.findObjectOfType<Highlighter>();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->isOn());

    // Poses before the run. For the coins the first child is sampled, since the rotator turns its
    // children and not itself.
    Quat r0 = rotator->transform().rotation(), t0 = tumbler->transform().rotation(),
         s0 = swirl->transform().rotation(), c0 = coins->transform().child(0).rotation();
    Vec2 w0 = water->material->textureOffset;
    step(90);
    // Only the first and last poses are compared, so a change of frame count or rate that brings
    // an object round to where it began would read as no movement.
    EXPECT_GT(angle(r0, rotator->transform().rotation()), 1.0f);
    EXPECT_GT(angle(t0, tumbler->transform().rotation()), 1.0f);
    EXPECT_GT(angle(s0, swirl->transform().rotation()), 1.0f);
    EXPECT_GT(angle(c0, coins->transform().child(0).rotation()), 1.0f);
    EXPECT_NE(water->material->textureOffset, w0);
}

TEST_F(ShippedEffects, ACareerLevelsBallIsAProjectile) {
    scenes::registerGameScenes(engine);
    // Mode 0 selects career, where the level number decides what is built, so both are stored
    // before the load.
    prefs().setInt("Mode", 0);
    prefs().setInt("LevelNo", 4);  // the first level with a ball to kick
    engine.loadScene(2);
    step(2);
    auto* p = engine.findObjectOfType<game::Projectile>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject().tag(), "Ball");
}

TEST_F(ShippedEffects, ThePlayersCarFeedsTheOneFieldAtTheOrigin) {
    freeRide();
    auto fields = engine.findObjectsOfType<game::Skidmarks1>();
    // Exactly one field is required, which also makes the index below valid.
    ASSERT_EQ(fields.size(), 1u);
    // Mark positions go into the mesh as world coordinates, so a field away from the origin would
    // draw them displaced.
    EXPECT_EQ(fields[0]->transform().position(), Vec3::zero());
    auto wheels = engine.findObjectsOfType<WheelCollider>();
    // Without this, a scene with no wheels would skip the loop and pass.
    ASSERT_FALSE(wheels.empty());
    for (auto* w : wheels) {
        // The topmost ancestor is tested, so a wheel is skipped however deep it sits below the
        // traffic object.
        if (w->transform().root().gameObject().name() == "traffic") continue;  // not the player's
        int feeders = 0;
        // All feeders on the wheel are counted, not just looked up, so a duplicate fails as surely
        // as a missing one.
        feeders = static_cast<int>(w->gameObject().getComponents<game::WheelSkidmarks1>().size());
        EXPECT_EQ(feeders, 1) << w->transform().root().gameObject().name();
    }
}

}  // namespace
}  // namespace nw::test
