// The police light bar on an arcade car, and the bike controller's speed and gear.
#include <gtest/gtest.h>

#include "DrivingFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/packages/BikeControl.h"
#include "platform/packages/PoliceLights.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"

namespace nw::test {
namespace {

// Runs a police light bar and a bike through fixed frames and compares lamps, siren, speed and
// gear with expected ranges. The light test counts lit frames over a whole number of flash cycles,
// switching the bar through its one flag. The bike test builds its machine by hand from a box, a
// body and two wheel colliders, then controls it only through the pedal input.
class PoliceLightsTest : public DrivingTest {};

TEST_F(PoliceLightsTest, FlashesRedAndBlueInTurnWithTheSirenOnlyWhileActive) {
    ground(1);
    ArcadeCar& car = arcadeCar({.driver = true, .police = true}, {0, 0.1f, 0});
    auto* bar = car.getComponent<PoliceLights>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->redLights.size(), 1u);
    ASSERT_EQ(bar->blueLights.size(), 1u);
    Light& red = *bar->redLights[0];
    Light& blue = *bar->blueLights[0];
    step(30);
    EXPECT_FALSE(red.enabled() || blue.enabled());  // off by default
    EXPECT_FALSE(bar->siren->isPlaying());

    bar->activeLight = true;
    int redFrames = 0, blueFrames = 0, both = 0;
    for (int i = 0; i < 120; ++i) {  // 2 s: eight cycles at 4 per second
        step(1);
        redFrames += red.enabled();
        blueFrames += blue.enabled();
        both += red.enabled() && blue.enabled();
    }
    // Eight cycles in 120 frames make 15 frames a cycle, and 40 percent of that is 6, so each
    // colour should be lit for 8 * 6 = 48 frames.
    EXPECT_NEAR(redFrames, 48, 6);  // each colour lit for 40 percent of a cycle
    EXPECT_NEAR(blueFrames, 48, 6);
    EXPECT_EQ(both, 0);
    EXPECT_TRUE(bar->siren->isPlaying());

    bar->activeLight = false;
    step(1);
    EXPECT_FALSE(red.enabled() || blue.enabled());
    EXPECT_FALSE(bar->siren->isPlaying());
}

class BikeTest : public DrivingTest {
protected:
    BikeControl& bike() {
        GameObject& root = make("bike");
        root.transform().setPosition({0, 0.05f, -100});
        auto& frame = root.addComponent<BoxCollider>();
        frame.size = {0.3f, 0.5f, 1.4f};
        frame.center = {0, 0.75f, 0};
        auto& rb = root.addComponent<Rigidbody>();
        rb.mass = 90;
        rb.setCenterOfMass({0, 0.6f, 0});
        auto wheel = [&](const char* name, float z) -> WheelCollider& {
            GameObject& w = make(name, &root);
            w.transform().setLocalPosition({0, 0.5f, z});
            auto& wc = w.addComponent<WheelCollider>();
            wc.radius = 0.34f;
            wc.suspensionDistance = 0.1f;
            // Each wheel carries half of the 90 kg, about 441 N, and a spring of 14715 N/m sinks 3
            // cm under that load.
            wc.spring = 90 * 9.81f / 2 / 0.03f;
            // Half of critical damping for 45 kg on this spring: 2 * 0.5 * sqrt(14715 * 45), about
            // 814.
            wc.damper = 2 * 0.5f * std::sqrt(wc.spring * 45);
            wc.mass = 2;
            return wc;
        };
        auto& b = root.addComponent<BikeControl>();
        b.frontWheel = &wheel("frontWheel", 0.55f);
        b.rearWheel = &wheel("rearWheel", -0.55f);
        b.externalInput = true;
        return b;
    }
};

TEST_F(BikeTest, PedallingShiftsUpThroughTheGearsAndBackingUpIsGearZero) {
    // The ground reaches 150 m from the origin and the bike starts at z -100, which leaves it 250
    // m ahead.
    ground(3);
    BikeControl& b = bike();
    steps(25);
    EXPECT_EQ(b.currentGear, 1);
    b.pedalInput = 1;
    steps(750);  // 15 s
    EXPECT_GT(b.speed, 30);
    EXPECT_LT(b.speed, b.topSpeed + 3);
    EXPECT_GE(b.currentGear, 5);
    EXPECT_GT(b.transform().up().y, 0.99f);
    b.pedalInput = -1;
    steps(500);  // brakes, then backs up
    EXPECT_EQ(b.currentGear, 0);
    EXPECT_GT(b.speed, 1);  // the speed reads positive going backward too
    EXPECT_LT(b.speed, b.maxReverseSpeed + 2);
}

}  // namespace
}  // namespace nw::test
