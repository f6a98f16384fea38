// Hurdle detectors spin the player's arcade car once; the waypoint car's body bounces.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arcade/DrivingFixture.h"
#include "game/racing/AICarController.h"
#include "game/racing/TurnAndHurdleDetector.h"

namespace nw::test {
namespace {

using game::TurnAndHurdleDetector;

// Sets a detector across the road and sends cars at it in a straight line. No driver component
// steers them, so a change of heading comes from the spin or from the road.
class HurdleTest : public DrivingTest {
protected:
    // A 10 m wide hurdle volume across the road at z = 0.
    TurnAndHurdleDetector& hurdle(const std::string& tag, bool turnMode) {
        BoxCollider& volume = box("hurdle", {0, 1, 0}, {10, 2, 1}, true);
        volume.gameObject().setTag(tag);
        auto& d = volume.gameObject().addComponent<TurnAndHurdleDetector>();
        d.TurnMode = turnMode;
        return d;
    }
    // The car faces along +z and keeps this throttle, so it reaches the hurdle at z = 0 from any
    // start with a negative z.
    ArcadeCar& carAt(const std::string& tag, Vec3 at) {
        ArcadeCar& car = arcadeCar({.name = tag + "Car", .tag = tag, .driver = true}, at);
        car.accel = 0.6f;
        return car;
    }
    // Drives for `seconds`; whether the car was ever seen spinning, and its heading change.
    struct Run {
        bool spun = false;
        float turned = 0;
    };
    // Adds up the signed change of heading frame by frame, because the final heading alone hides
    // whole turns: 350 degrees would read as -10. This holds while the car turns less than 180
    // degrees in a frame. A second is counted as 60 frames.
    Run watch(ArcadeCar& car, float seconds) {
        Run r;
        float last = heading(car.transform());
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            step(1);
            r.spun = r.spun || car.spinning();
            float h = heading(car.transform());
            r.turned += Mathf::deltaAngle(last, h);
            last = h;
        }
        return r;
    }
};

TEST_F(HurdleTest, OnlyAPlayerCarAtAHurdleTaggedDetectorSpins) {
    struct Case {
        const char* carTag;
        const char* detectorTag;
        bool spins;
    } cases[] = {
        {"Player", "Hurdle", true},      {"Opponent", "Hurdle", false},
        {"Untagged", "Hurdle", false},   {"Player", "Untagged", false},
        {"Player", "LeftHurdle", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.carTag) + " at " + c.detectorTag);
        // A fresh scene for each case, since a detector that has been used stays off.
        build([](Scene&) {});
        ground(2);
        TurnAndHurdleDetector& d = hurdle(c.detectorTag, true);
        ArcadeCar& car = carAt(c.carTag, {0, 0.1f, -12});
        Run r = watch(car, 4);
        ASSERT_GT(car.transform().position().z, 0);  // it did drive through
        EXPECT_EQ(r.spun, c.spins);
        // The detector switches its own collider off when it spins a car, and leaves it on for
        // cars it ignores.
        EXPECT_EQ(d.getComponent<BoxCollider>()->enabled(), !c.spins);
    }
}

TEST_F(HurdleTest, TurnModeGivesTheSpinDirection) {
    for (bool turnMode : {true, false}) {
        SCOPED_TRACE(turnMode);
        build([](Scene&) {});
        ground(2);
        hurdle("Hurdle", turnMode);
        ArcadeCar& car = carAt("Player", {0, 0.1f, -12});
        Run r = watch(car, 4);
        // Without a spin the sign checked below would mean nothing.
        ASSERT_TRUE(r.spun);
        EXPECT_GT(std::fabs(r.turned), 300);  // 35 steps of 10 degrees, give or take the road
        // A positive sum is a turn to the right, which TurnMode true gives; false gives the left.
        EXPECT_EQ(r.turned > 0, turnMode);
    }
}

// The cars run 2.5 m to either side of the middle, both inside the 10 m wide volume, so the second
// would be caught too if the hurdle still worked. It starts 28 m further back, so the first car
// gets there well before it.
TEST_F(HurdleTest, AUsedHurdleSpinsNoSecondCar) {
    ground(2);
    hurdle("Hurdle", false);
    ArcadeCar& first = carAt("Player", {-2.5f, 0.1f, -12});
    ArcadeCar& second = carAt("Player", {2.5f, 0.1f, -40});
    bool firstSpun = false, secondSpun = false;
    for (int i = 0; i < 8 * 60; ++i) {
        step(1);
        firstSpun = firstSpun || first.spinning();
        secondSpun = secondSpun || second.spinning();
    }
    // Shows that the second car really passed the hurdle and did not just fail to arrive.
    ASSERT_GT(second.transform().position().z, 0);
    EXPECT_TRUE(firstSpun);
    EXPECT_FALSE(secondSpun);
}

TEST_F(HurdleTest, WaypointCarBodyBouncesThreeUpSixDownThreeUpEndlessly) {
    ground(1);
    ArcadeCar& car = arcadeCar({.driver = true}, {0, 0.1f, 0});
    auto& bounce = car.gameObject().addComponent<game::AICarController>();
    step(1);
    ASSERT_TRUE(bounce.body);
    EXPECT_EQ(bounce.body->name(), "body");
    // The first step ran when the bounce started; then each change of the body's height
    // and when it came (frames of 5 ms).
    std::vector<float> heights{bounce.body->localScale().y};
    std::vector<double> times{engine.time()};
    // 25 heights cover two full rounds of 12 and the start of a third, which shows that the cycle
    // repeats.
    while (heights.size() < 25) {
        // Frames much shorter than the 0.04 s between changes, so each change is seen on its own
        // and timed to within about one frame.
        step(1, 0.005f);
        if (bounce.body->localScale().y != heights.back()) {
            heights.push_back(bounce.body->localScale().y);
            times.push_back(engine.time());
        }
    }
    // Begins at 1.005 because the first step up has already been made. It climbs to 1.015, falls
    // to 0.985 and returns to 1.0, by 0.005 each time.
    const float round[12] = {1.005f, 1.01f, 1.015f, 1.01f, 1.005f, 1.0f,
                             0.995f, 0.99f, 0.985f, 0.99f, 0.995f, 1.0f};
    for (size_t i = 0; i < heights.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(heights[i], round[i % 12], 1e-4f);
        // The first interval is left out: times[0] was taken after the opening frame of ordinary
        // length, not at the change itself.
        if (i > 1) {
            EXPECT_NEAR(times[i] - times[i - 1], 0.04, 0.006);
        }
    }
}

}  // namespace
}  // namespace nw::test
