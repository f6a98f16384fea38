// The lap-race car's keys and its driving screen: steering edges when several key events
// share a frame, slow motion on T, the coin label, the field of view and speed text, nitro
// counts and refusals, the reset cool-down, the view cycle and the police lights.
#include <gtest/gtest.h>

#include <cmath>

#include "arcade/DrivingFixture.h"
#include "game/mission/GameManager.h"
#include "game/vehicle/M_VehicleController.h"
#include "game/vehicle/VehicleCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/PoliceLights.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"

namespace {

using nw::Key;

// Builds a ground, a police-equipped arcade car with its controller, and a camera object whose
// VehicleCamera drives two text labels, then checks them after single frames. Input enters as
// queued key events or as direct calls on the controller and camera; results are read back from
// the car, the camera, the labels and the global time scale. SetUp links camera, car and labels
// before the first frame runs. Frames come from steps, at 0.02 s each, or from step with an
// explicit 1/60 s where a timer's edge matters. The coin-label test at the end uses a plain
// driving fixture and builds its own scenes.
class LapRaceTest : public nw::test::DrivingTest {
protected:
    void SetUp() override {
        ground();
        nw::ArcadeCarSpec design;
        // The view and lights test requires a PoliceLights component on this car, so the spec has
        // to ask for one.
        design.police = true;
        car = &arcadeCar(design, {0, 0.2f, 0});
        controller = &car->gameObject().addComponent<game::M_VehicleController>();
        nw::GameObject& camObj = make("camera");
        camObj.addComponent<nw::Camera>();
        cam = &camObj.addComponent<game::VehicleCamera>();
        // Must be set before the first frame: without a target the camera ignores its keys and
        // stays where it is, as WithoutATargetNothingHappens checks.
        cam->target = car->transform();
        speedText = &make("speed").addComponent<nw::Text>();
        nitroText = &make("nitro").addComponent<nw::Text>();
        cam->CarUI.speedText = speedText;
        cam->CarUI.nitroText = nitroText;
        steps(1);
    }
    // Queues key events that all land in the next frame.
    void keys(std::initializer_list<std::pair<Key, bool>> events) {
        // The loop queues the whole list before a single step, so a release and a press can share
        // a frame. A step inside the loop would spread them over several frames.
        for (auto [k, down] : events) engine.input().queueKey(k, down);
        steps(1);
    }
    nw::ArcadeCar* car = nullptr;
    game::M_VehicleController* controller = nullptr;
    game::VehicleCamera* cam = nullptr;
    nw::Text* speedText = nullptr;
    nw::Text* nitroText = nullptr;
};

TEST_F(LapRaceTest, SteeringKeysActOnTheirEdgesAndTheLastCheckOfAFrameDecides) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::pair<Key, bool>>> frames;  // events per frame
        float steer;
    };
    // The expected values pin the order of the checks. D pressed as A is released gives 0.5, so
    // the D press is handled after the A release; A pressed as D is released gives 0, so the D
    // release is handled after the A press. Releasing A while D is still held also gives 0,
    // because only edges count and not which keys are down.
    const Case cases[] = {
        {"A", {{{Key::A, true}}}, -0.5f},
        {"left arrow then release", {{{Key::LeftArrow, true}}, {{Key::LeftArrow, false}}}, 0},
        {"hold A, press D", {{{Key::A, true}}, {{Key::D, true}}}, 0.5f},
        {"hold A, press D, release A", {{{Key::A, true}}, {{Key::D, true}}, {{Key::A, false}}}, 0},
        {"D pressed in the frame A is released",
         {{{Key::A, true}}, {{Key::A, false}, {Key::D, true}}},
         0.5f},
        {"A pressed in the frame D is released",
         {{{Key::D, true}}, {{Key::D, false}, {Key::A, true}}},
         0},
        {"right arrow and A together", {{{Key::RightArrow, true}, {Key::A, true}}}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared by hand so that a value left by the previous row cannot pass for this row's
        // result.
        controller->steerInputUser = 0;
        for (const auto& f : c.frames) {
            for (auto [k, down] : f) engine.input().queueKey(k, down);
            steps(1);
        }
        EXPECT_FLOAT_EQ(controller->steerInputUser, c.steer);
        EXPECT_FLOAT_EQ(car->steer, c.steer) << "written to the car every frame";
        // All four keys go up and a frame passes, so the next row's press is a new edge. A key
        // still down from this row would give none.
        for (Key k : {Key::A, Key::D, Key::LeftArrow, Key::RightArrow})
            engine.input().queueKey(k, false);
        steps(1);
    }
}

// CarSteer multiplies its argument by currentSteerInputUser: -1 * 0.5 = -0.5, and with the scale
// raised to 0.9, 0.5 * 0.9 = 0.45. Leaving a trigger puts the scale back to 0.5.
TEST_F(LapRaceTest, SteeringCallsScaleAndLeavingATriggerRestoresTheScale) {
    controller->CarSteer(-1);
    EXPECT_FLOAT_EQ(controller->steerInputUser, -0.5f);
    controller->currentSteerInputUser = 0.9f;
    controller->CarSteer(0.5f);
    EXPECT_FLOAT_EQ(controller->steerInputUser, 0.45f);
    // Fifty metres from the car, so the exit comes from the direct call below and not from
    // physics.
    nw::BoxCollider& zone = box("zone", {0, 0, 50}, {2, 2, 2}, true);
    controller->onTriggerExit(zone);
    EXPECT_FLOAT_EQ(controller->currentSteerInputUser, 0.5f);
    cam->CarAccelForward(0.7f);
    cam->CarAccelBack(0.2f);
    EXPECT_FLOAT_EQ(car->accelFwd, 0.7f);
    EXPECT_FLOAT_EQ(car->accelBack, 0.2f);
    // No frame runs between this and the check, so the throttle has to be dropped by the disabling
    // itself.
    car->accel = 1;
    controller->setEnabled(false);
    EXPECT_EQ(car->accel, 0) << "a disabled controller lets go of the throttle";
}

TEST_F(LapRaceTest, TTogglesSlowMotionAgainstTheCurrentTimeScaleAndPTakesAScreenshot) {
    keys({{Key::P, true}});  // with no name set (a career race), the mission's key alone
    keys({{Key::P, false}});
    EXPECT_FALSE(nw::Log::contains("screenshot"));
    cam->screenshotName = "lap";  // as the lap-race scene sets it
    keys({{Key::P, true}});
    keys({{Key::P, false}});
    EXPECT_TRUE(nw::Log::contains("screenshot screenshots/lap-"));
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1.0f);
    keys({{Key::T, true}});
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 0.7f);
    // The toggle acts on the press, so T has to be released before it can be pressed again.
    keys({{Key::T, false}});
    keys({{Key::T, true}});
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1.0f);
    keys({{Key::T, false}});
    // All three results fit 1.7 minus the current scale: 1 gives 0.7, 0.7 gives 1, and 0.5 gives
    // 1.2. The key does not remember an on or off state of its own.
    nw::Time::setTimeScale(0.5f);  // a stunt's slow motion
    keys({{Key::T, true}});
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1.2f);
    // The time scale is static and outlives the fixture's objects, so it is put back for whatever
    // runs next.
    nw::Time::setTimeScale(1);
}

TEST_F(LapRaceTest, FieldOfViewAndSpeedText) {
    // The angle is 60 plus a tenth of the speed, capped at 90: 250 gives 60 + 25 = 85, and both
    // 300 and 400 give 90.
    const std::pair<float, float> fov[] = {{0, 60}, {100, 70}, {250, 85}, {300, 90}, {400, 90}};
    for (auto [speed, degrees] : fov) EXPECT_FLOAT_EQ(game::vehicleCameraFov(speed), degrees);
    // The speed is cut to a whole number, not rounded: 37.9 shows 37.
    const std::pair<float, const char*> texts[] = {{37.9f, "37"}, {0.4f, "0"}, {120, "120"}};
    for (auto [speed, text] : texts) {
        car->speed = speed;
        cam->ShowCarUI();
        EXPECT_EQ(speedText->text, text);
    }
    // The bar is scaled by powerShift / 100 along x alone, so 40 gives 0.4 while y stays 1. The
    // ShowCarUI calls above ran with no bar assigned, so the bar is optional.
    car->powerShift = 40;
    nw::Image& bar = make("bar").addComponent<nw::Image>();
    cam->CarUI.barShiftGUI = bar;
    cam->ShowCarUI();
    EXPECT_FLOAT_EQ(bar.transform().localScale().x, 0.4f);
    EXPECT_FLOAT_EQ(bar.transform().localScale().y, 1);
    // Standing still in the running scene: 60 degrees.
    steps(2);
    EXPECT_NEAR(cam->getComponent<nw::Camera>()->fieldOfView, 60, 0.5f);
}

TEST_F(LapRaceTest, ThreeEightSecondNitroBoostsARunAndNoneBelowFifty) {
    float power = car->carSetting.carPower;
    auto& flame = car->gameObject().addComponent<nw::ParticleSystem>();
    controller->psNitro = flame;
    // One below the limit: the press is refused and costs no nitro. The loop below uses exactly
    // 50, which is accepted.
    car->speed = 49;
    cam->ActiveNitro();
    EXPECT_FALSE(cam->isShifting);
    EXPECT_EQ(cam->nitroCount, 3);
    const char* shown[] = {"2", "1", "0"};
    for (const char* text : shown) {
        // Written again each round, since the car has been simulated for about eight seconds since
        // the last press.
        car->speed = 50;
        cam->ActiveNitro();
        ASSERT_TRUE(cam->isShifting) << text;
        EXPECT_TRUE(car->shift);
        EXPECT_TRUE(flame.isEmitting());
        EXPECT_FLOAT_EQ(car->carSetting.carPower, power + 50);
        EXPECT_EQ(nitroText->text, text);
        // Well above the limit, so the running boost is the only ground for refusal. Had the press
        // counted, the power would stand at 100 above normal instead of 50.
        car->speed = 80;
        cam->ActiveNitro();  // a boost is running: refused
        EXPECT_FLOAT_EQ(car->carSetting.carPower, power + 50);
        step(470, 1.0f / 60);  // 7.83 s
        EXPECT_TRUE(cam->isShifting) << "still inside the 8 seconds";
        // 470 + 12 frames make 482 / 60 = 8.03 s, just past the end of the boost, when power,
        // flame and both shift flags must all be back.
        step(12, 1.0f / 60);
        EXPECT_FALSE(cam->isShifting);
        EXPECT_FALSE(car->shift);
        EXPECT_FALSE(flame.isEmitting());
        EXPECT_FLOAT_EQ(car->carSetting.carPower, power);
    }
    // Fast enough and with no boost running, so the empty count alone refuses this press.
    car->speed = 100;
    cam->ActiveNitro();
    EXPECT_FALSE(cam->isShifting) << "the fourth press does nothing";
    EXPECT_EQ(cam->nitroCount, 0);
}

TEST_F(LapRaceTest, AResetActsOnceEveryTwoSeconds) {
    car->transform().setRotation(nw::Quat::euler(0, 30, 170));  // on its roof
    steps(1);
    nw::Rigidbody& body = *car->rigidbody();
    cam->RestCar();
    EXPECT_FLOAT_EQ(cam->restTime, 2);
    // The push is a force, so it shows in the velocity only after a physics step.
    steps(1);
    float yaw = cam->transform().eulerAngles().y;
    nw::Vec3 upright = car->transform().eulerAngles();
    EXPECT_NEAR(nw::Mathf::deltaAngle(upright.z, 0), 0, 1) << "back on its wheels";
    EXPECT_NEAR(nw::Mathf::deltaAngle(upright.y, yaw), 0, 2) << "facing the camera's way";
    EXPECT_GT(body.velocity().y, 5) << "one step of 500000 N lifts it";
    step(30, 1.0f / 60);
    float rising = body.velocity().y;
    // Gravity is slowing the climb by now. A second push would raise the velocity again, so a
    // lower value after the step shows that the call did nothing, and restTime below 2 shows that
    // it did not restart the cool-down either.
    cam->RestCar();  // half a second later: refused
    steps(1);
    EXPECT_LT(body.velocity().y, rising);
    EXPECT_LT(cam->restTime, 2);
    // Two more seconds on top of the half second already counted, enough to run the timer past its
    // end and show that it stops at 0.
    step(120, 1.0f / 60);
    EXPECT_EQ(cam->restTime, 0) << "never below 0";
    engine.input().queueKey(Key::G, true);
    steps(1);
    // The same frame already counts its time off the new cool-down.
    EXPECT_NEAR(cam->restTime, 2 - 0.02f, 1e-4f) << "G resets once the cool-down is over";
}

TEST_F(LapRaceTest, ViewsCycleThroughFollowAndEachFixedViewAndLightsToggle) {
    EXPECT_EQ(cam->Switch, 0);
    EXPECT_EQ(cam->cameraSwitchView.size(), car->carSetting.cameraSwitchView.size())
        << "taken from the car";
    // Emptied so the cycle does not depend on how many views this car brings.
    cam->cameraSwitchView.clear();
    cam->CameraSwitch();
    EXPECT_EQ(cam->Switch, 0) << "no fixed views: the step stays on follow";
    for (int i = 0; i < 2; ++i) cam->cameraSwitchView.push_back(make("view").transform());
    // Switch counts from 1 for fixed views, 0 being follow, so view 2 is the element at index 1.
    cam->cameraSwitchView[1]->setPosition({3, 2, 1});
    int seen[4];
    // With two fixed views the cycle has three stops: 1, 2, back to 0, then 1 again. Each C press
    // gets its own release so that the next one is an edge.
    for (int& s : seen) {
        keys({{Key::C, true}});
        keys({{Key::C, false}});
        s = cam->Switch;
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[2], 0);
    EXPECT_EQ(seen[3], 1);
    // Goes from 1 to 2; the camera takes up the view's position in the frame that follows.
    cam->CameraSwitch();
    steps(1);
    EXPECT_EQ(cam->transform().position(), (nw::Vec3{3, 2, 1})) << "placed at view 2";

    auto* lights = car->getComponent<nw::PoliceLights>();
    ASSERT_NE(lights, nullptr);
    keys({{Key::E, true}});
    EXPECT_TRUE(lights->activeLight);
    EXPECT_EQ(cam->PLValue, 1);
    // The direct call flips the same state the E key set, so lights and PLValue go back together.
    cam->PoliceLightSwitch();
    EXPECT_FALSE(lights->activeLight);
    EXPECT_EQ(cam->PLValue, 0);
}

TEST_F(LapRaceTest, TheCameraIsBehindACarPutElsewhereAtOnceAndSwingsRoundAnyOtherTurn) {
    steps(60);
    // deltaAngle takes the shorter way round, so yaws of 359 and 1 degrees count as 2 apart and
    // not 358.
    auto yawGap = [&] {
        return std::fabs(nw::Mathf::deltaAngle(cam->transform().eulerAngles().y,
                                               car->transform().eulerAngles().y));
    };
    ASSERT_LT(yawGap(), 1);
    car->transform().setRotation(nw::Quat::euler(0, 90, 0));  // turned where it stands
    steps(1);
    EXPECT_GT(yawGap(), 45) << "smoothed";
    steps(60);
    // Moves the car about 50 m and turns it from 90 to 200 degrees. The turn on the spot left most
    // of its gap after one frame; here the gap must close in one, so it is the jump in position
    // that makes the camera snap.
    car->transform().setPositionAndRotation({40, 0.2f, 30}, nw::Quat::euler(0, 200, 0));
    steps(1);
    EXPECT_LT(yawGap(), 1) << "a put-back";
    // The spot a full follow distance behind the car. Heights are zeroed on both sides below, so
    // the camera may sit above the car.
    nw::Vec3 behind = car->transform().position() - car->transform().forward() * cam->distance;
    EXPECT_LT(
        nw::distance(nw::Vec3{behind.x, 0, behind.z},
                     nw::Vec3{cam->transform().position().x, 0, cam->transform().position().z}),
        2);
}

TEST_F(LapRaceTest, WithoutATargetNothingHappens) {
    // The keys for the view cycle and the reset both arrive while there is no car to act on.
    cam->target = nullptr;
    cam->Switch = 0;
    nw::Vec3 at = cam->transform().position();
    keys({{Key::C, true}, {Key::G, true}});
    EXPECT_EQ(cam->Switch, 0);
    EXPECT_EQ(cam->transform().position(), at);
}

class LapRaceCoins : public nw::test::DrivingTest {};

TEST_F(LapRaceCoins, TheCoinLabelShowsTheSavedTotalOrZero) {
    // -1 stands for nothing saved and leaves the preference unwritten. It has to come first: once
    // 1234 is stored, the unset case can no longer be reached.
    for (int saved : {-1, 1234}) {
        if (saved >= 0) nw::prefs().setInt("Coins", saved);
        nw::Text* label = nullptr;
        build([&](nw::Scene& s) {
            auto& gm = s.create("GameManager").addComponent<game::GameManager>();
            gm.coinsText = s.create("coins").addComponent<nw::Text>();
            label = gm.coinsText.get();
            nw::ArcadeCarSpec design;
            nw::GameObject& car = nw::buildArcadeCar(s, design);
            auto& c = car.addComponent<game::M_VehicleController>();
            nw::GameObject& sparkle = s.create("coinParticle", &car);
            c.coinParticle = sparkle.addComponent<nw::ParticleSystem>();
        });
        // A mark that neither expected text matches, so the label must have been written during
        // the frame.
        label->text = "?";
        steps(1);
        EXPECT_EQ(label->text, saved < 0 ? "0" : "1234");
        EXPECT_FALSE(scene().findAny("coinParticle")->activeSelf());
    }
}

}  // namespace
