// The control-scheme buttons and the splash car's leapfrogging road.
#include <gtest/gtest.h>

#include "arcade/DrivingFixture.h"
#include "game/vehicle/M_VehicleControllerSplash.h"
#include "game/vehicle/controlswitch.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/PhysicsSettings.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "scenes/SceneBuilders.h"
#include "support/EngineFixture.h"

namespace {

// Tests two separate things: the buttons that choose a control scheme, and the endless road on the
// splash screen. Switch writes the scheme to the global physics settings and redraws the three
// button pictures. The road has two pieces, and a pass through a trigger moves one of them on and
// then locks out further passes for two seconds. The road is tested first with bare objects and
// direct trigger calls, then by driving through the complete splash scene.
class ControlSwitchTest : public nw::test::EngineTest {
protected:
    void SetUp() override {
        // Differs from the scheme of the button highlighted at start, so the test can tell that
        // drawing the highlight leaves the setting alone. It is global, so it is written anew for
        // each test.
        nw::physicsSettings().mobileController = nw::MobileController::Gyro;
        sw = &make("controls").addComponent<game::controlswitch>();
        for (int i = 0; i < 3; ++i) {
            nw::GameObject& b = make("controlbtn");
            images.push_back(&b.addComponent<nw::Image>());
            sw->controlbtn.push_back(b);
        }
        // The first three are the lit pictures and the last three the dim ones, so button i uses
        // entry i when chosen and i + 3 otherwise.
        sw->changeimage = {"pedalsOn", "wheelOn", "tiltOn", "pedalsOff", "wheelOff", "tiltOff"};
        step(1);
    }
    std::vector<std::string> pictures() const {
        return {images[0]->sprite, images[1]->sprite, images[2]->sprite};
    }
    game::controlswitch* sw = nullptr;
    std::vector<nw::Image*> images;
};

TEST_F(ControlSwitchTest, EachButtonSetsItsModeAndHighlightsItself) {
    using M = nw::MobileController;
    EXPECT_EQ(pictures(), (std::vector<std::string>{"pedalsOn", "wheelOff", "tiltOff"}));
    EXPECT_EQ(nw::physicsSettings().mobileController, M::Gyro) << "start leaves the mode alone";
    struct Case {
        int i;
        M mode;
        std::vector<std::string> shown;
    };
    // The rows build on each other with no reset between them. Indexes 3 and -1 lie outside the
    // three buttons and must leave the scheme and pictures of the row before, which is why the row
    // for 0 comes ahead of them.
    const Case cases[] = {
        {1, M::SteeringWheel, {"pedalsOff", "wheelOn", "tiltOff"}},
        {2, M::Gyro, {"pedalsOff", "wheelOff", "tiltOn"}},
        {0, M::TouchScreen, {"pedalsOn", "wheelOff", "tiltOff"}},
        {3, M::TouchScreen, {"pedalsOn", "wheelOff", "tiltOff"}},  // unchanged
        {-1, M::TouchScreen, {"pedalsOn", "wheelOff", "tiltOff"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        sw->Switch(c.i);
        EXPECT_EQ(nw::physicsSettings().mobileController, c.mode);
        EXPECT_EQ(pictures(), c.shown);
    }
}

class SplashRoadTest : public nw::test::EngineTest {
protected:
    void SetUp() override {
        nw::GameObject& car = make("car");
        car.addComponent<nw::ArcadeCar>();
        splash = &car.addComponent<game::M_VehicleControllerSplash>();
        path1 = &make("path1").transform();
        path2 = &make("path2").transform();
        splash->path1 = *path1;
        splash->path2 = *path2;
        // The name matters: the splash car reacts to an object called "trigger", and the one
        // called "sign" exists to be ignored.
        trigger = &make("trigger").addComponent<nw::BoxCollider>();
        trigger->isTrigger = true;
        other = &make("sign").addComponent<nw::BoxCollider>();
        step(1);
    }
    // Which piece the next pass moves: "1", "2" or "" when none moved.
    std::string pass() {
        // The move is found by comparing positions before and after the call, so if both pieces
        // moved the result would be "12" and fail the comparison.
        float z1 = path1->position().z, z2 = path2->position().z;
        splash->onTriggerEnter(*trigger);
        std::string moved;
        if (path1->position().z != z1) moved += "1";
        if (path2->position().z != z2) moved += "2";
        return moved;
    }
    game::M_VehicleControllerSplash* splash = nullptr;
    nw::Transform *path1 = nullptr, *path2 = nullptr;
    nw::BoxCollider *trigger = nullptr, *other = nullptr;
};

TEST_F(SplashRoadTest, PiecesLeapfrogInTheOrderTwoTwoOneTwoOne) {
    EXPECT_FLOAT_EQ(splash->vc->accel, 1) << "full throttle every frame";
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        order.push_back(pass());
        // 121 / 60 is 2.02 s, just long enough for the lock to open before the next pass.
        step(121, 1.0f / 60);  // past the 2-second lock
    }
    // path2 goes twice in a row at first, then the pieces alternate. Five passes give path2 three
    // moves and path1 two, which is where the factors 3 and 2 in the distances below come from.
    EXPECT_EQ(order, (std::vector<std::string>{"2", "2", "1", "2", "1"}));
    EXPECT_NEAR(path2->position().z, -3 * 280.86f, 0.01f) << "along its own forward, backward";
    EXPECT_NEAR(path1->position().z, -2 * 280.86f, 0.01f);
}

TEST_F(SplashRoadTest, ASecondPassWithinTwoSecondsAndOtherObjectsMoveNothing) {
    EXPECT_EQ(pass(), "2");
    step(60, 1.0f / 60);
    EXPECT_EQ(pass(), "");
    EXPECT_FALSE(splash->canTriggerEnter);
    // 125 frames after the first pass, 2.08 s in all. The refused pass at one second did not
    // restart the lock, or it would still be closed.
    step(65, 1.0f / 60);
    EXPECT_TRUE(splash->canTriggerEnter);
    float z = path2->position().z;
    splash->onTriggerEnter(*other);
    EXPECT_EQ(path2->position().z, z) << "only the object named \"trigger\" counts";
    // Follows at once after the sign, so the sign did not close the lock. It is also the second
    // "2" of the order, so the refused pass did not use up a turn.
    EXPECT_EQ(pass(), "2");
}

}  // namespace

namespace {

class SplashSceneTest : public nw::test::DrivingTest {};

// The shipped layout suits the leapfrog order: the car keeps finding road under it.
TEST_F(SplashSceneTest, TheSplashCarDrivesOnAndOnAlongTheLeapfroggingRoad) {
    build(scenes::buildSplash, "Splash");
    // Has to go before the first step, or the scene could change during the 30 s drive.
    scene().findAny("SceneSwitch")->setActive(false);  // stay on the splash
    nw::GameObject* car = scene().findAny("splashCar");
    ASSERT_NE(car, nullptr);
    for (int i = 0; i < 30 * 50; ++i) {  // 30 s
        steps(1);
        // Checked in every frame and not just at the end, so a gap in the road is reported with
        // the time at which the car fell.
        ASSERT_GT(car->transform().position().y, -1) << "fell off at " << i * 0.02f << " s";
    }
    // Two and a half piece lengths, 702.15 m, which the car cannot cover unless the pieces are
    // moved on ahead of it.
    EXPECT_GT(car->transform().position().z, 5 * 280.86f / 2)
        << "past several pieces: " << car->transform().position().z;
    // 300 is a little more than one move of 280.86, so path1 may be about one piece ahead of the
    // car but not two.
    EXPECT_LT(scene().findAny("path1")->transform().position().z,
              car->transform().position().z + 300)
        << "the road never runs far ahead";
}

}  // namespace
