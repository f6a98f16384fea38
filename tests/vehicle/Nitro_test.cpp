// The mission car's nitro: the bar's drain and free-ride refill, the push a boost gives,
// the Android button and impulse branches, pickups hidden for 3 seconds, boost pads held
// for 5, and the car's own reserve routine with its bar, camera and sound.
#include <gtest/gtest.h>

#include "arcade/DrivingFixture.h"
#include "game/mission/GameManager.h"
#include "game/vehicle/NitroReserve.h"
#include "game/vehicle/Nos.h"
#include "game/vehicle/VehicleNitro1.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarTemplate.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/packages/PedalButton.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PrefStore.h"

namespace {

using nw::GameObject;

// Checks two nitro systems against numbers worked out from their rates. NitroTest builds a mission
// around a weightless body: the N key or the on-screen button feeds VehicleNitro1, which pushes
// the body and drains the bar, while Nos pads act by holding that same button down.
// NitroReserveTest instead drives a template car whose CarPhysics keeps its own reserve, which
// NitroReserve shows on the bar and in the chase camera's field of view. Both read the bar through
// the GameManager. Preferences and platform have to be set before the frame that starts the
// components.
class NitroTest : public nw::test::DrivingTest {
protected:
    // A mission with the bar, the button and a free-floating car body to push.
    void mission(int mode) {
        // Written before the scene is built, so the GameManager finds it when it starts; the
        // free-ride test confirms this through currentMode.
        nw::prefs().setInt("Mode", mode);
        build([&](nw::Scene& s) {
            auto& g = s.create("GameManager").addComponent<game::GameManager>();
            GameObject& cam = s.create("maincam");
            cam.addComponent<nw::Camera>().fieldOfView = 60;
            g.maincam = cam;
            g.Nosbar = s.create("Nosbar").addComponent<nw::Image>();
            GameObject& btn = s.create("nosbtn");
            button = &btn.addComponent<nw::PedalButton>();
            // Hidden from the start, so a test that presses it has to activate it first and the
            // pickup test can see it appear.
            btn.setActive(false);
            g.nosbtn = btn;
            GameObject& car = s.create("car");
            body = &car.addComponent<nw::Rigidbody>();
            // With no gravity and nothing to touch, the forward speed comes from the nitro alone.
            body->useGravity = false;
            nitro = &car.addComponent<game::VehicleNitro1>();
            // The same image the GameManager holds, so bar() reads exactly what the nitro drains
            // and fills.
            nitro->nitrobar = g.Nosbar;
            nitro->nitroButton = *button;
            // Equal to the camera's own 60 degrees, so the view has to widen during a boost and
            // settle at the same value after it.
            nitro->startLook = 60;
            nitro->EndLook = 80;
            for (auto* burner : {&nitro->Car1AfterBurner1, &nitro->Car1AfterBurner2}) {
                *burner = s.create("burner", &car);
                (*burner)->setActive(false);
            }
            pads = &car.addComponent<game::Nos>();
            pads->nosbtn = btn;
            pads->activmat = std::make_shared<nw::Material>("used", nw::Color::grey());
            gm = &g;
        });
        steps(1);
    }
    // This only queues the event; the key changes state in the next step.
    void hold(nw::Key k, bool down) { engine.input().queueKey(k, down); }
    float bar() const { return gm->Nosbar->fillAmount; }
    float forwardSpeed() const { return nw::dot(body->velocity(), body->transform().forward()); }

    game::GameManager* gm = nullptr;
    nw::PedalButton* button = nullptr;
    nw::Rigidbody* body = nullptr;
    game::VehicleNitro1* nitro = nullptr;
    game::Nos* pads = nullptr;
};

TEST_F(NitroTest, HoldingNPushesTheCarAndDrainsTheBarUntilItIsEmpty) {
    mission(0);  // career: no refill
    hold(nw::Key::N, true);
    steps(100);  // 2 s
    EXPECT_NEAR(bar(), 1 - 0.175f * 2, 0.01f);
    EXPECT_NEAR(forwardSpeed(), 10 * 2, 0.5f) << "10 m/s² whatever the mass";
    EXPECT_TRUE(nitro->isNitro);
    EXPECT_TRUE(nitro->Car1AfterBurner1->activeSelf());
    EXPECT_GT(gm->maincam->getComponent<nw::Camera>()->fieldOfView, 60);
    steps(200);  // 6 s in all: a full bar lasts about 5.7 s
    EXPECT_LE(bar(), 0.01f);
    // N is still held for the next second, so an unchanged speed shows that the empty bar stops
    // the push and not a released key.
    float speed = forwardSpeed();
    steps(50);
    EXPECT_NEAR(forwardSpeed(), speed, 0.5f) << "an empty bar pushes no more";
    EXPECT_FALSE(nitro->Car1AfterBurner1->activeSelf());
    hold(nw::Key::N, false);
    // Four seconds without a boost, longer than the 3 s after which a free ride would have started
    // to refill.
    steps(200);
    EXPECT_LE(bar(), 0.01f) << "career missions never refill";
    EXPECT_NEAR(gm->maincam->getComponent<nw::Camera>()->fieldOfView, 60, 0.01f);
}

TEST_F(NitroTest, FreeRideRefillsThreeSecondsAfterTheBarFirstFallsBelowFull) {
    mission(1);
    ASSERT_EQ(gm->currentMode, 1);
    hold(nw::Key::N, true);
    steps(50);  // 1 s of boost
    hold(nw::Key::N, false);
    steps(1);
    float drained = bar();
    EXPECT_NEAR(drained, 1 - 0.175f, 0.01f);
    // 50 + 1 + 95 frames are 2.92 s since the bar first dropped. The timer counts from that drop
    // and not from the release of the key, or the refill below would come about a second later.
    steps(95);  // 2.9 s after the bar left full
    EXPECT_NEAR(bar(), drained, 1e-4f);
    // Brings the total to 154 frames, 3.08 s. At 5 a second each frame restores 0.1, so the
    // missing 0.175 is back within two frames.
    steps(8);  // past 3 s: 5 a second
    EXPECT_GT(bar(), drained + 0.05f);
    steps(10);
    EXPECT_FLOAT_EQ(bar(), 1);
    EXPECT_EQ(nitro->nitroresttime, 0) << "full again: the timer starts over";

    // The timer runs during a boost too: a long boost has its bar topped up.
    hold(nw::Key::N, true);
    // Without a refill, 5 s of boost would leave 1 - 0.875 = 0.125. Only a top-up during the boost
    // can keep the bar above 0.9.
    steps(250);  // 5 s
    EXPECT_GT(bar(), 0.9f);
    EXPECT_TRUE(nitro->isNitro);
}

TEST_F(NitroTest, AndroidTakesTheButtonAndEndsTheBoostAtAnEmptyBar) {
    // Set before the mission is built, so the components meet this platform from their first
    // frame.
    engine.platform = "android";
    mission(0);
    hold(nw::Key::N, true);
    steps(20);
    EXPECT_FLOAT_EQ(bar(), 1) << "no key on a phone";
    gm->nosbtn->setActive(true);
    button->pressing = true;
    steps(50);
    EXPECT_TRUE(game::VehicleNitro1::NitroClicked);
    EXPECT_NEAR(bar(), 1 - 0.175f, 0.01f);
    EXPECT_GT(forwardSpeed(), 8);
    // N has been down since the start of the test, so the boost ending here also shows that the
    // key has no part in it on this platform.
    button->pressing = false;
    steps(2);
    EXPECT_FALSE(game::VehicleNitro1::NitroClicked);
    float speed = forwardSpeed();
    steps(20);
    EXPECT_NEAR(forwardSpeed(), speed, 0.1f);

    // Just enough for one frame: the drain of 0.175 * 0.02 = 0.0035 takes 0.012 down to 0.0085,
    // below the 0.01 that the tests count as empty.
    gm->Nosbar->fillAmount = 0.012f;
    button->pressing = true;
    steps(10);
    EXPECT_FALSE(game::VehicleNitro1::NitroClicked);
    EXPECT_FALSE(gm->nosbtn->activeSelf()) << "career: the button goes with the nitro";
}

TEST_F(NitroTest, ImpulseOnAndroidKicksEveryFrameWithoutDrainingTheBar) {
    engine.platform = "android";
    mission(0);
    nitro->mode = game::VehicleNitro1::Mode::Impulse;
    gm->nosbtn->setActive(true);
    button->pressing = true;
    // Five frames but four kicks, since the first frame only registers the press: 4 * 10 = 40 m/s.
    // The bar stays full because this mode does not drain it.
    steps(5);
    EXPECT_NEAR(forwardSpeed(), 4 * 10, 1) << "10 m/s each frame after the press";
    EXPECT_FLOAT_EQ(bar(), 1);
}

TEST_F(NitroTest, ImpulseOnADesktopKicksOncePerPress) {
    mission(0);
    nitro->mode = game::VehicleNitro1::Mode::Impulse;
    hold(nw::Key::N, true);
    // The key stays down for all ten frames, yet the speed is that of one kick: here the press
    // counts, not the hold.
    steps(10);
    EXPECT_NEAR(forwardSpeed(), 10, 0.1f);
    EXPECT_FLOAT_EQ(bar(), 1);
}

TEST_F(NitroTest, APickupFillsTheBarAndStaysHiddenForThreeSeconds) {
    mission(0);
    gm->Nosbar->fillAmount = 0.2f;
    GameObject& pickup = make("pickup");
    pickup.setTag("Nitor");
    auto& trigger = pickup.addComponent<nw::BoxCollider>();
    trigger.isTrigger = true;
    // Called directly, so the test needs no collision and the moment of pickup is exact.
    nitro->onTriggerEnter(trigger);
    EXPECT_FLOAT_EQ(bar(), 1);
    EXPECT_TRUE(gm->nosbtn->activeSelf());
    EXPECT_FALSE(pickup.activeSelf());
    step(170, 1.0f / 60);  // 2.83 s
    EXPECT_FALSE(pickup.activeSelf());
    // 170 + 12 frames are 3.03 s, just past the time the pickup stays hidden.
    step(12, 1.0f / 60);
    EXPECT_TRUE(pickup.activeSelf());

    GameObject& other = make("ring");
    other.setTag("Ring");
    auto& ring = other.addComponent<nw::BoxCollider>();
    gm->Nosbar->fillAmount = 0.5f;
    nitro->onTriggerEnter(ring);
    EXPECT_FLOAT_EQ(bar(), 0.5f) << "only \"Nitor\" is a pickup";
}

TEST_F(NitroTest, APadHoldsTheButtonForFiveSecondsAndServesOnce) {
    mission(0);
    auto pad = [&](const char* name) -> nw::BoxCollider& {
        GameObject& o = make(name);
        o.setTag("Nos");
        // A used pad swaps its material for activmat, so it needs a renderer to put it on.
        o.addComponent<nw::MeshRenderer>();
        auto& c = o.addComponent<nw::BoxCollider>();
        c.isTrigger = true;
        return c;
    };
    nw::BoxCollider& first = pad("pad1");
    nw::BoxCollider& second = pad("pad2");
    // Low enough to run dry during the boost, since 0.3 / 0.175 is 1.7 s. The full bar at the end
    // is therefore the pad's doing.
    gm->Nosbar->fillAmount = 0.3f;
    pads->onTriggerEnter(first);
    EXPECT_TRUE(button->pressing);
    EXPECT_EQ(first.gameObject().tag(), "Untagged");
    EXPECT_EQ(first.getComponent<nw::MeshRenderer>()->materials.at(0), pads->activmat);
    button->pressing = false;  // the player lets go: the pad overrides it
    step(1, 1.0f / 60);
    EXPECT_TRUE(button->pressing);
    // Refused while the first pad is running, and it keeps its "Nos" tag, so it is not used up by
    // the attempt.
    pads->onTriggerEnter(second);
    EXPECT_EQ(second.gameObject().tag(), "Nos") << "a second pad during a pad boost does nothing";
    step(290, 1.0f / 60);  // 4.85 s after the pad
    EXPECT_TRUE(button->pressing);
    EXPECT_LT(bar(), 0.3f) << "the held button boosts as the player's hold would";
    // 1 + 290 + 12 frames are 5.05 s. The pad then releases the button, fills the bar and clears
    // once, which makes the next pad usable.
    step(12, 1.0f / 60);
    EXPECT_FALSE(button->pressing);
    EXPECT_FLOAT_EQ(bar(), 1);
    EXPECT_FALSE(pads->once);
    pads->onTriggerEnter(first);
    EXPECT_FALSE(pads->once) << "a used pad is untagged";
}

TEST_F(NitroTest, OnADesktopAPadOrTheButtonHeldWithTheMouseBoostsLikeTheKey) {
    mission(0);
    gm->nosbtn->setActive(true);
    button->pressing = true;
    // One second of boost gives the same 10 m/s and 0.825 on the bar as the key would.
    steps(50);
    EXPECT_NEAR(forwardSpeed(), 10, 0.5f);
    EXPECT_NEAR(bar(), 1 - 0.175f, 0.01f);
}

class NitroReserveTest : public nw::test::DrivingTest {
protected:
    void car(int sceneno) {
        ground();
        GameObject& camObj = make("maincam");
        camObj.addComponent<nw::Camera>();
        chase = &camObj.addComponent<nw::ChaseCamera>();
        // Between the two limits, just under 60 and just over 100, so the view has room to move
        // either way.
        chase->maximumFOV = 70;
        GameObject& g = make("GameManager");
        gm = &g.addComponent<game::GameManager>();
        gm->Nosbar = make("Nosbar").addComponent<nw::Image>();
        nw::prefs().setInt("Sceneno", sceneno);  // after the controller has written its own
        GameObject& c = nw::buildCar(scene(), nw::CarSpec{});
        c.transform().setPosition({0, 0.3f, 0});
        physics = c.getComponent<nw::CarPhysics>();
        // Set before the first frame because boost() writes the throttle and boost inputs straight
        // onto the component.
        physics->externalInput = true;
        reserve = &c.addComponent<game::NitroReserve>();
        reserve->chase = *chase;
        steps(1);
    }
    void boost(bool on) {
        // Full throttle in both cases, so the boost input is the only thing that changes between
        // them.
        physics->throttleInput = 1;
        physics->boostInput = on ? 2.5f : 1;
    }
    game::GameManager* gm = nullptr;
    nw::ChaseCamera* chase = nullptr;
    nw::CarPhysics* physics = nullptr;
    game::NitroReserve* reserve = nullptr;
};

TEST_F(NitroReserveTest, TheBarShowsTheReserveAndTheCameraWidensThreeDegreesAStep) {
    car(2);
    ASSERT_TRUE(physics->useNOS);
    boost(true);
    // 100 - 25 leaves 75. The view climbs from 70 in steps of 3 and stands at exactly 100 after
    // ten; that is not yet past 100, so an eleventh takes it to 103, the upper bound below.
    steps(50);  // 1 s at 25 a second
    EXPECT_NEAR(physics->NoS, 75, 1);
    EXPECT_NEAR(gm->Nosbar->fillAmount, physics->NoS / 100, 0.005f);
    EXPECT_TRUE(physics->isBoosting());
    EXPECT_GT(chase->maximumFOV, 100) << "3 degrees a step, stopping past 100";
    EXPECT_LE(chase->maximumFOV, 103);
    ASSERT_TRUE(physics->NoSSource);
    EXPECT_TRUE(physics->NoSSource->isPlaying());
    EXPECT_TRUE(physics->NoSSource->loop);
    EXPECT_FLOAT_EQ(physics->NoSSource->spatialBlend, 1) << "the roar is heard from the car";
    EXPECT_EQ(&physics->NoSSource->gameObject(), &physics->gameObject());
    boost(false);
    steps(50);  // the first second refills nothing
    EXPECT_NEAR(physics->NoS, 75, 1);
    EXPECT_FALSE(physics->NoSSource->isPlaying());
    EXPECT_LT(chase->maximumFOV, 60) << "narrowed back, to just under 60";
    // Leaves room for one 3-degree step below 60.
    EXPECT_GE(chase->maximumFOV, 57);
    // 25 / 1.75 is about 14.3 a second, so this second brings the reserve from 75 to about 89.3.
    steps(50);  // then 25 / 1.75 a second
    EXPECT_NEAR(physics->NoS, 75 + 25 / 1.75f, 1.5f);
}

// The reserve must be above 5 to boost: at exactly 5 the held boost neither runs nor drains.
TEST_F(NitroReserveTest, AReserveOfExactlyFiveDoesNotBoost) {
    car(2);
    boost(true);
    struct Case {
        float reserve;
        bool boosts;
    };
    // The 5 comes back after the 6 to show that a boost already running also stops at the limit,
    // not only that none starts there.
    for (Case c : {Case{5, false}, Case{6, true}, Case{5, false}}) {
        SCOPED_TRACE(c.reserve);
        physics->NoS = c.reserve;
        // Clears the refill wait left by the row before, so no refill can shift the reserve within
        // this single frame.
        physics->NoSRegenerateTime = 0;
        steps(1);
        EXPECT_EQ(physics->isBoosting(), c.boosts);
        if (c.boosts)
            EXPECT_LT(physics->NoS, c.reserve);
        else
            EXPECT_FLOAT_EQ(physics->NoS, c.reserve);
    }
}

TEST_F(NitroReserveTest, BelowFiveTheBoostStopsAndInTheMenuTheBarAndNarrowingAreLeftAlone) {
    car(1);
    gm->Nosbar->fillAmount = 0.42f;
    // At 25 a second each frame takes 0.5, so two frames bring 6 down to 5 and the boost cuts out
    // well within the ten.
    physics->NoS = 6;
    boost(true);
    steps(10);
    EXPECT_FALSE(physics->isBoosting());
    EXPECT_LE(physics->NoS, 5);
    EXPECT_FLOAT_EQ(gm->Nosbar->fillAmount, 0.42f);
    // Read after the boost, so the following 0.4 s without one would show any narrowing.
    float fov = chase->maximumFOV;
    boost(false);
    steps(20);
    EXPECT_FLOAT_EQ(chase->maximumFOV, fov) << "no narrowing in the main menu";
}

}  // namespace
