// The three mobile control schemes steering the mission car: side pedals, the draggable
// on-screen wheel, and tilt (a "Tilt" axis, or the mouse's place across the screen).
#include <gtest/gtest.h>

#include "arcade/DrivingFixture.h"
#include "platform/input/Input.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarTemplate.h"
#include "platform/packages/PedalButton.h"
#include "platform/packages/PhysicsSettings.h"
#include "platform/packages/SteeringWheel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

using nw::MobileController;

// Steers a built car through its input sources and checks the resulting steer, throttle and brake
// values. Pointer, axis and key events are queued and take effect when the physics is stepped,
// while the pedal and the wheel's button are pressed by setting their fields. The scheme in force
// lives in the shared physics settings, not in the fixture, so tests that change it must put
// TouchScreen back. Two smaller fixtures further down run the same car on the desktop branch and
// with a pad's analog axes.
class ControlSchemesTest : public nw::test::DrivingTest {
protected:
    void SetUp() override {
        engine.platform = "android";
        ground(1);
        nw::GameObject& w = make("steeringWheel");
        w.addComponent<nw::Image>();
        button = &w.addComponent<nw::Button>();
        wheel = &w.addComponent<nw::SteeringWheel>();
        car = nw::buildCar(scene(), nw::CarSpec{}).getComponent<nw::CarPhysics>();
        // The car is built without its controls, so the wheel and the right pedal are linked by
        // hand before the first step.
        car->steeringWheel = *wheel;
        car->rightPedal = make("right").addComponent<nw::PedalButton>();
        steps(1);
    }
    // The settings are reached without the engine, so a scheme left here would carry over into
    // later tests.
    void TearDown() override {
        nw::physicsSettings().mobileController = MobileController::TouchScreen;
        DrivingTest::TearDown();
    }
    // The height is fixed, as these tests vary the pointer's place across the screen alone.
    void pointer(float x) { engine.input().queuePointer({x, 100}); }
    nw::Button* button = nullptr;
    nw::SteeringWheel* wheel = nullptr;
    nw::CarPhysics* car = nullptr;
};

TEST_F(ControlSchemesTest, TheWheelTurnsWithTheDragAndSpringsBack) {
    nw::physicsSettings().mobileController = MobileController::SteeringWheel;
    // The pointer is placed before the button goes down, so the drag is measured from 600.
    pointer(600);
    button->pressed = true;
    steps(1);
    pointer(690);  // 90 px right: half of the 180-degree lock
    steps(1);
    EXPECT_FLOAT_EQ(wheel->input, 0.5f);
    EXPECT_NEAR(wheel->transform().localEulerAngles().z, 270, 0.01f) << "turned clockwise";
    // The car's steering is checked a step after the wheel's own input has changed.
    steps(1);
    EXPECT_FLOAT_EQ(car->steerInput, 0.5f) << "the car steers by the wheel";
    // 400 px from the grab point is well past the 180 that give full lock.
    pointer(1000);
    steps(1);
    EXPECT_FLOAT_EQ(wheel->input, 1) << "held at full lock";
    button->pressed = false;
    // Ten steps are 0.2 s, so the wheel turns back 108 of its 180 degrees and the input falls from
    // 1 to 0.4.
    steps(10);  // 540 degrees a second back
    EXPECT_NEAR(wheel->input, 1 - 540 * 0.2f / 180, 1e-3f);
    // The 72 degrees left are fewer than another ten steps cover, so the input must stop at
    // exactly 0 and not swing past.
    steps(10);
    EXPECT_EQ(wheel->input, 0);
}

TEST_F(ControlSchemesTest, OnlyTheChosenSchemeSteers) {
    struct Case {
        MobileController mode;
        float tilt;
        float steer;
    };
    auto& right = *car->rightPedal;
    // The pedal stays pressed through all the cases, so a scheme that still listened to it would
    // not give the steer wanted below.
    right.pressing = true;
    steps(20);  // the pedal's input rises to 1
    // In the first case the tilt axis is pushed full left against the right pedal, and the steer
    // of 1 shows that the axis is ignored.
    const Case cases[] = {
        {MobileController::TouchScreen, -1, 1},   // pedals
        {MobileController::Gyro, -0.4f, -0.4f},   // the axis
        {MobileController::SteeringWheel, 0, 0},  // the wheel, left alone
    };
    for (const Case& c : cases) {
        nw::physicsSettings().mobileController = c.mode;
        engine.input().queueAxis("Tilt", c.tilt);
        steps(2);
        EXPECT_FLOAT_EQ(car->steerInput, c.steer) << static_cast<int>(c.mode);
    }
    EXPECT_TRUE(wheel->getComponent<nw::Image>()->enabled()) << "the wheel shows in its own scheme";
    nw::physicsSettings().mobileController = MobileController::TouchScreen;
    steps(1);
    EXPECT_FALSE(wheel->getComponent<nw::Image>()->enabled()) << "and hides in the others";
    EXPECT_FALSE(button->interactable);
}

TEST_F(ControlSchemesTest, WithoutATiltAxisTheMouseAcrossTheScreenSteers) {
    engine.input().screenSize = {1280, 720};
    // The values fit the offset from the centre as a share of half the width, times 1.5 and held
    // within -1 to 1: 960 is 0.5 out and gives 0.75, while 1280 would give 1.5 and is held at 1.
    const std::pair<float, float> cases[] = {
        {640, 0}, {960, 0.75f}, {1280, 1}, {0, -1}, {427, -0.5f}};
    for (auto [x, steer] : cases) {
        pointer(x);
        // The queued pointer has to be taken in by a step before tiltSteer reads it.
        steps(1);
        EXPECT_NEAR(nw::tiltSteer(), steer, 0.01f) << x;
    }
}

}  // namespace

namespace {

// The platform is left as the base fixture has it, where the fixture above sets it to android.
class DesktopSchemesTest : public nw::test::DrivingTest {};

TEST_F(DesktopSchemesTest, OnADesktopTiltFollowsTheMouseAlongWithTheKeys) {
    ground(1);
    auto* car = nw::buildCar(scene(), nw::CarSpec{}).getComponent<nw::CarPhysics>();
    engine.input().screenSize = {1280, 720};
    engine.input().queuePointer({960, 300});
    steps(2);
    EXPECT_FLOAT_EQ(car->steerInput, 0) << "pedals: the mouse does not steer";
    nw::physicsSettings().mobileController = MobileController::Gyro;
    steps(1);
    EXPECT_NEAR(car->steerInput, 0.75f, 0.01f);
    // The left key counts as -1 and is added to the tilt: 0.75 - 1 is -0.25.
    engine.input().queueKey(nw::Key::A, true);
    steps(2);  // the key shows from the frame after its event
    EXPECT_NEAR(car->steerInput, -0.25f, 0.01f);
    // There is no TearDown in this fixture, so the shared scheme is put back here; a failed EXPECT
    // does not end the test early, so this line is still reached.
    nw::physicsSettings().mobileController = MobileController::TouchScreen;
}

}  // namespace

namespace {

class PadAnalogTest : public nw::test::DrivingTest {};

// A pad pushed part way drives part way; its push past the key threshold also presses the
// on/off key (for the menus), which the car then leaves to the axis.
TEST_F(PadAnalogTest, TheStickAndTriggersDriveByHowFarTheyArePushed) {
    ground(1);
    auto* car = nw::buildCar(scene(), nw::CarSpec{}).getComponent<nw::CarPhysics>();
    struct Case {
        const char* name;
        float steer, throttle, brake;
        bool keysToo;  // the arrows the push also presses
        float wantSteer, wantThrottle, wantBrake;
    };
    // The second case holds left and up as well, yet wants -0.8 and 0.9, not the keys' full -1 and
    // 1; the last has the same keys with the axes at 0 and does want the full values.
    const Case cases[] = {
        {"a third of the stick, half the trigger", 0.3f, 0.5f, 0, false, 0.3f, 0.5f, 0},
        {"pushed far: the keys are pressed too", -0.8f, 0.9f, 0, true, -0.8f, 0.9f, 0},
        {"the left trigger brakes by its pull", 0, 0, 0.4f, false, 0, 0, 0.4f},
        {"at rest the keys speak again", 0, 0, 0, true, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three axes are queued in each case, zeros included, so that a push from the case
        // before does not linger.
        engine.input().queueAxis(nw::kPadSteer, c.steer);
        engine.input().queueAxis(nw::kPadThrottle, c.throttle);
        engine.input().queueAxis(nw::kPadBrake, c.brake);
        // A false here releases the arrows that the case before may have pressed.
        engine.input().queueKey(nw::Key::LeftArrow, c.keysToo);
        engine.input().queueKey(nw::Key::UpArrow, c.keysToo);
        // Two steps, since a key shows from the frame after its event.
        steps(2);
        EXPECT_FLOAT_EQ(car->steerInput, c.wantSteer);
        EXPECT_FLOAT_EQ(car->throttleInput, c.wantThrottle);
        EXPECT_FLOAT_EQ(car->brakeInput, c.wantBrake);
    }
}

}  // namespace
