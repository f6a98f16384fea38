// Stunt launches by level, tunnel camera damping, the slow-motion view, blasts with and
// without a won mission, and breakable parts.
#include <gtest/gtest.h>

#include "objects/MissionObjectsFixture.h"

#include "game/camera/CamerFollow.h"
#include "game/camera/camerroate.h"
#include "game/mission/objective.h"
#include "game/objects/ACTIVE.h"
#include "game/objects/DetachableObject.h"
#include "game/objects/camerhight.h"
#include "game/objects/careffect.h"
#include "game/objects/particlesactive.h"
#include "game/objects/slowmotions.h"
#include "game/objects/smootheffect.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarPhysicsAI.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"

namespace objects_test {
namespace {

namespace props = scenes::props;
using nw::GameObject;

// The tests build props with farAway() positions and mostly hand their colliders straight to the
// component's handler, so an effect is checked without first driving the car into its zone.
class Effects : public MissionObjects {
protected:
    // Looked up on each call instead of being kept, because a test may start several missions and
    // the component must come from the current car.
    game::camerhight& stunt() { return *car().getComponent<game::camerhight>(); }
    bool nitroUsable() { return gm().nosbtn->getComponent<nw::Button>()->interactable; }
    // Each call builds another ramp and returns the first direct child tagged "Move". A ramp
    // without one throws, so the test stops there instead of handing over a wrong collider.
    GameObject& moveZone() {
        GameObject& ramp = prop("stuntRamp", farAway());
        for (size_t i = 0; i < ramp.transform().childCount(); ++i)
            if (ramp.transform().child(i).gameObject().tag() == "Move")
                return ramp.transform().child(i).gameObject();
        throw std::runtime_error("no Move zone");
    }
};

TEST_F(Effects, TunnelZonesChangeTheFollowCameraDamping) {
    mission();
    ASSERT_TRUE(stunt().camer) << "the level camera is handed over at start";
    // Kept as a reference, so the checks below read what the handler has just written and not a
    // copy from before.
    auto& settings = stunt().camer->getComponent<game::CamerFollow>()->smoothFollowSettings;
    GameObject& enter = prop("enterZone", farAway());
    GameObject& exit = prop("exitZone", farAway(30));
    // Exit is entered first and enter second, so the 2 and 3 checked last must have replaced 7 and
    // 5 and cannot be values that were there all along.
    stunt().onTriggerEnter(trigger(exit));
    EXPECT_FLOAT_EQ(settings.heightDamping, 7);
    EXPECT_FLOAT_EQ(settings.rotationDamping, 5);
    stunt().onTriggerEnter(trigger(enter));
    EXPECT_FLOAT_EQ(settings.heightDamping, 2);
    EXPECT_FLOAT_EQ(settings.rotationDamping, 3);
}

TEST_F(Effects, AStuntZoneOnALevelWithoutAStuntOnlyAimsAndLocksNitro) {
    // Level 2 is not among the stunt levels 5, 9 and 13 posed in the next test.
    mission({{"LevelNo", 2}});
    stunt().onTriggerEnter(trigger(moveZone()));
    EXPECT_EQ(gm().camerroate->getComponent<game::camerroate>()->Player.get(), &car().transform());
    EXPECT_FALSE(nitroUsable());
    EXPECT_FALSE(gm().camerroate->activeSelf());
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1.0f);
    // With time at normal speed, 5 s is longer than the 3.5 scaled seconds a stunt lasts, so a
    // stunt's end would have unlocked nitro by now.
    runFor(5);
    EXPECT_FALSE(nitroUsable()) << "nothing unlocks it but a later bonus or stunt end";
}

TEST_F(Effects, StuntRowsPoseTheCarAndItsPushEndsTheStunt) {
    // One row per stunt level: the camera's field of view, the body's drag and the pose during the
    // stunt, then the world direction of the push that ends it.
    struct Case {
        int level;
        float fov, drag;
        nw::Vec3 euler;
        nw::Vec3 pushDirection;
    };
    const Case cases[] = {
        {13, 130, 1.5f, {-162, 0, 0}, {0, 0, -1}},
        {5, 125, 1.25f, {0, -90, 90}, {-1, 0, 0}},
        {9, 120, 1.25f, {0, 0, 90}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        mission({{"LevelNo", c.level}});
        // The stunt's end has to clear this flag again, which is checked below; a body left
        // kinematic would not answer the push.
        body().isKinematic = true;  // hold the pose still while it is checked
        stunt().onTriggerEnter(trigger(moveZone()));
        auto* cam = gm().camerroate->getComponentInChildren<nw::Camera>(true);
        EXPECT_FLOAT_EQ(cam->fieldOfView, c.fov);
        EXPECT_FLOAT_EQ(body().drag, c.drag);
        // Masking ignores any position bits and passes only if every rotation axis is frozen.
        EXPECT_EQ(body().constraints & nw::FreezeRotation, nw::FreezeRotation);
        // The angle between the two rotations is compared, not their Euler angles, since different
        // Euler triples can describe the same pose.
        EXPECT_LT(nw::angle(car().transform().rotation(), nw::Quat::euler(c.euler)), 0.5f);
        EXPECT_TRUE(gm().camerroate->activeSelf());
        EXPECT_FLOAT_EQ(nw::Time::timeScale(), 0.5f);

        // Measured on the unscaled clock because the stunt runs at half speed: 3.5 scaled seconds
        // / 0.5 = 7 real seconds.
        double start = engine.unscaledTime();
        while (nw::Time::timeScale() < 1) step(1);
        EXPECT_NEAR(engine.unscaledTime() - start, 7.0, 0.05) << "3.5 scaled seconds at half speed";
        EXPECT_FALSE(body().isKinematic);
        EXPECT_EQ(body().constraints, nw::FreezeNone);
        EXPECT_FALSE(gm().camerroate->activeSelf());
        EXPECT_TRUE(nitroUsable());
        // A force shows up as velocity only once physics has stepped, so a frame runs before the
        // reading.
        step(1);
        nw::Vec3 v = body().velocity();
        // All three push directions are horizontal, so speed gained by falling adds nothing to
        // this dot product.
        EXPECT_GT(nw::dot(v, c.pushDirection), 5.0f) << "600000 N for one step";
    }
}

TEST_F(Effects, TheSlowMotionViewShowsOnceAndUsesUpTheOrbitCamera) {
    mission();
    auto& slow = *car().getComponent<game::slowmotions>();
    GameObject& zone = prop("slowZone", farAway());
    // A Ref turns false when its object is destroyed, which is how the end of the view is detected
    // below.
    nw::Ref<GameObject> orbit = gm().camerroate;
    slow.onTriggerEnter(trigger(zone));
    EXPECT_TRUE(orbit->activeSelf());
    EXPECT_TRUE(slow.running());
    // Despite the component's name, time keeps running at normal speed during this view.
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1.0f);
    runFor(2.8f);
    EXPECT_FALSE(orbit) << "destroyed when the view ends";
    EXPECT_FALSE(slow.enabled());
    EXPECT_FALSE(slow.running());
}

TEST_F(Effects, ADelayedBlastThrowsAndFailsUnlessTheMissionWasWon) {
    for (bool won : {false, true}) {
        SCOPED_TRACE(won);
        mission();
        auto& crate = prop("ball", farAway(3));
        // Forces do not move a kinematic body, so the ball must be released before the blast can
        // throw it.
        crate.getComponent<nw::Rigidbody>()->isKinematic = false;
        GameObject& b = scene().create("blast", &propsRoot());
        b.transform().setPosition({500, 0, 500});
        auto& e = b.addComponent<game::smootheffect>();
        e.power = 500;
        // Set before any frame runs, so the blast meets a mission that is already won when it goes
        // off.
        if (won) gm().win = true;
        runFor(0.2f);
        EXPECT_GT(crate.getComponent<nw::Rigidbody>()->velocity().y, 1.0f) << "thrown up";
        runFor(2.0f);
        // After a win this holds whatever gameover says; the failed() check 2.5 s later is what
        // separates the two cases.
        EXPECT_TRUE(gm().gameover || won);
        runFor(2.5f);
        EXPECT_EQ(failed(), !won);
    }
}

TEST_F(Effects, BreakablePartsFailOnceAndNotAfterTheGoal) {
    mission();
    GameObject& partA = scene().create("partA", &propsRoot());
    GameObject& partB = scene().create("partB", &propsRoot());
    auto& a = partA.addComponent<game::DetachableObject>();
    auto& b = partB.addComponent<game::DetachableObject>();
    a.onJointBreak(1000);
    EXPECT_TRUE(gm().GameoverOnce);
    EXPECT_TRUE(gm().gameover);
    EXPECT_FALSE(gm().gameplayPanel->activeSelf());
    runFor(1);
    // The second part breaks while the first break's outcome is still pending. The end is then
    // checked 2.1 s after the first break and 1.1 s after the second.
    b.onJointBreak(1000);
    runFor(1.1f);
    EXPECT_TRUE(gm().missionEnded());
    runFor(5);
    EXPECT_TRUE(failed());

    mission();
    GameObject& late = scene().create("late", &propsRoot());
    // With the goal already reached, the break is still recorded in GameoverOnce, but the mission
    // must end in success.
    gm().win = true;
    late.addComponent<game::DetachableObject>().onJointBreak(1000);
    EXPECT_TRUE(gm().GameoverOnce);
    runFor(6);
    EXPECT_TRUE(succeeded());
    EXPECT_FALSE(failed());
}

TEST_F(Effects, AnAttackingAnimalWrecksTheCarAndTheWrecksBlastFails) {
    mission({{"LevelNo", 4}});
    GameObject& bull = prop("animal", farAway());
    step(1);
    // Taken while the blast is still the car's first child; the attack detaches it, so it could
    // not be found this way afterwards.
    nw::Ref<GameObject> blast = car().transform().child(0).gameObject();
    // Saved now, because the wreck must appear where the car stood before it was switched off.
    nw::Vec3 where = car().transform().position();
    bull.transform().setPosition(where - car().transform().forward() * 2.5f);  // caught up
    // Switched on by hand so that the check below proves the attack turns the level's own camera
    // off, along with the main one.
    gm().obj->camers[4]->setActive(true);
    bull.getComponent<game::careffect>()->onTriggerEnter(
        *car().getComponentInChildren<nw::BoxCollider>());
    EXPECT_FLOAT_EQ(bull.getComponent<nw::NavMeshAgent>()->speed, 0);
    EXPECT_TRUE(bull.getComponentInChildren<nw::Animation>()->isPlaying("Attack"));
    EXPECT_FALSE(gm().gameplayPanel->activeSelf());
    EXPECT_TRUE(blast->activeSelf());
    // An active child of an inactive parent is not active in the scene, so the blast has to leave
    // the car before the car is switched off.
    EXPECT_EQ(blast->transform().parent(), nullptr);
    EXPECT_FALSE(gm().maincam->activeSelf());
    EXPECT_FALSE(gm().obj->camers[4]->activeSelf());
    EXPECT_FALSE(car().activeSelf());
    GameObject* wreck = GameObject::find("wreck");
    ASSERT_NE(wreck, nullptr);
    EXPECT_LT(nw::distance(wreck->transform().position(), where), 0.01f);
    // With the driving cameras off, a camera still draws (the window went black before)
    // and has the wreck and the animal in its picture; the blast burns where the car was.
    step(2);
    nw::Camera* view = nw::currentCamera();
    ASSERT_NE(view, nullptr);
    // Tests a cone around the view axis, cut off at the far plane: with a 60 degree field of view,
    // a point up to 30 degrees off the axis counts.
    auto inPicture = [&](nw::Vec3 p) {
        nw::Vec3 to = p - view->transform().position();
        return nw::angle(view->transform().forward(), to) < view->fieldOfView / 2 &&
               to.magnitude() < view->farClipPlane;
    };
    EXPECT_TRUE(inPicture(wreck->transform().position()));
    EXPECT_TRUE(inPicture(bull.transform().position()));
    auto* fire = blast->getComponentInChildren<nw::ParticleSystem>();
    ASSERT_NE(fire, nullptr);
    EXPECT_GT(fire->particleCount(), 0);
    EXPECT_FALSE(gm().missionEnded()) << "the attack itself asks for no outcome";
    // The failure comes from the blast the attack set off: the mission has ended 4 s later, and
    // the failure shows within 2 s more.
    runFor(4);
    EXPECT_TRUE(gm().missionEnded());
    runFor(2);
    EXPECT_TRUE(failed());
}

TEST_F(Effects, ARivalSetsOffAfterItsDelayAndStopsOnceTheMissionIsWon) {
    mission();
    GameObject* rivalMade =
        props::rival(scene(), propsRoot(), kit, farAway(), {{500, 0, 560}, {500, 0, 600}}, 2);
    ASSERT_NE(rivalMade, nullptr);
    GameObject& rivalCar = *rivalMade;
    GameObject& end = *props::finale(scene(), propsRoot(), kit, farAway(40), rivalCar);
    auto* ai = rivalCar.getComponent<nw::CarPhysicsAI>();
    auto& fx0 = *end.getComponent<game::particlesactive>();
    for (auto& c : fx0.cars)
        EXPECT_TRUE(c->getComponent<nw::CarPhysics>()->externalInput)
            << "the player's keys drive only the player";
    // The rival was given a delay of 2 s, so it must still be off at 1.9 s and on at 2.1 s.
    runFor(1.9f);
    EXPECT_FALSE(ai->enabled());
    runFor(0.2f);
    EXPECT_TRUE(ai->enabled());
    auto& fx = *end.getComponent<game::particlesactive>();
    gm().win = true;
    // The stop comes with a delay too: the rival still drives 0.5 s after the win and has stopped
    // by 1.1 s.
    runFor(0.5f);
    EXPECT_TRUE(ai->enabled());
    runFor(0.6f);
    EXPECT_FALSE(ai->enabled());
    EXPECT_TRUE(rivalCar.getComponent<nw::Rigidbody>()->isKinematic);
    EXPECT_TRUE(fx.cars[0]->getComponent<nw::Rigidbody>()->isKinematic);
    // A broken part would normally start the fireworks, as the next test shows, but this finale
    // has already acted on the win.
    gm().GameoverOnce = true;
    step(1);
    EXPECT_FALSE(fx.particles[0]->activeSelf()) << "it acts once";
}

TEST_F(Effects, ABrokenPartSetsOffTheFireworks) {
    mission();
    // The 100 s delay keeps the rival from setting off during this short test.
    GameObject* rivalMade =
        props::rival(scene(), propsRoot(), kit, farAway(), {{500, 0, 560}}, 100);
    ASSERT_NE(rivalMade, nullptr);
    GameObject& end = *props::finale(scene(), propsRoot(), kit, farAway(40), *rivalMade);
    auto& fx = *end.getComponent<game::particlesactive>();
    step(1);
    EXPECT_FALSE(fx.particles[0]->activeSelf());
    // The flag is set directly, with no part broken; one frame is enough for the finale to notice
    // it.
    gm().GameoverOnce = true;
    step(1);
    EXPECT_TRUE(fx.particles[0]->activeSelf());
    EXPECT_TRUE(fx.particles[1]->activeSelf());
}

}  // namespace
}  // namespace objects_test
