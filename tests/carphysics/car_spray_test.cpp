// What a driven car throws up: dust off the road by its speed, a splash in water, sparks
// by the force of a hit; and none of it on the road, at a crawl or for a nudge.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "carphysics/CarFixture.h"
#include "platform/packages/CarSpray.h"
#include "platform/render/ParticleSystem.h"

namespace nw::test {
namespace {

// Drives the fixture's car over ground with a chosen tag and counts live particles by emitter
// name, so each kind of spray can be checked apart from the others.
class CarSprayTest : public CarTest {
protected:
    // Sums over every matching emitter under the car; a name that matches none gives 0.
    static int particles(CarPhysics& car, const char* name) {
        int n = 0;
        for (ParticleSystem* p : car.getComponentsInChildren<ParticleSystem>())
            if (p->gameObject().name() == name) n += p->particleCount();
        return n;
    }
    // Ground tagged `surface`, and what `extra` adds.
    CarPhysics& on(const char* surface, const std::function<void(Scene&)>& extra = {}) {
        return scene({}, [&](Scene& s) {
            s.findAny("ground")->setTag(surface);
            // Calling an empty std::function throws, so the default is skipped.
            if (extra) extra(s);
        });
    }
};

TEST(CarSprayRates, DustBySurfaceAndSpeedAndSparksByForce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Dust {
        Ground ground;
        float speed, rate;
    };
    // The ramp runs from 3 to 20 and then holds at the cap: 11.5 is halfway, so it gives half of
    // 30, which is 15. Road gives nothing even at 30, and a NaN speed must give 0.
    const Dust dust[] = {{Ground::Road, 30, 0},     {Ground::Grass, 2, 0},  {Ground::Grass, 3, 0},
                         {Ground::Sand, 11.5f, 15}, {Ground::Snow, 20, 30}, {Ground::Grass, 80, 30},
                         {Ground::Grass, nan, 0}};
    for (const Dust& d : dust) EXPECT_FLOAT_EQ(dustRate(d.ground, d.speed, 30), d.rate) << d.speed;
    // Sparks start above 4 and reach the cap at 25: 14.5 is halfway and gives 30 of 60. Just past
    // the start, at 4.5, a straight line would give about 1, but 4 are expected.
    const std::pair<float, int> sparks[] = {{0, 0},   {4, 0},    {4.5f, 4}, {14.5f, 30},
                                            {25, 60}, {200, 60}, {nan, 0}};
    for (auto [impact, n] : sparks) EXPECT_EQ(sparkCount(impact, 60), n) << impact;
}

TEST_F(CarSprayTest, WheelsThrowDustOffTheRoadAndNoneOnIt) {
    const std::pair<const char*, bool> cases[] = {
        {"Road", false}, {"Untagged", false}, {"Grass", true}, {"Sand", true}};
    for (auto [surface, dusty] : cases) {
        SCOPED_TRACE(surface);
        CarPhysics& car = on(surface);
        steps(50);
        EXPECT_EQ(particles(car, "dust"), 0);  // standing still
        // The count is sampled through the drive and its peak kept, as particles expire.
        int most = 0;
        drive(car, 1, 0, 0, 3, [&] { most = std::max(most, particles(car, "dust")); });
        // Checks both ways at once: a dusty surface must peak above 10, the others at 10 or less.
        EXPECT_EQ(most > 10, dusty) << most;
    }
}

TEST_F(CarSprayTest, DrivingThroughWaterSplashesUntilTheCarIsOut) {
    CarPhysics& car = on("Grass", [](Scene& s) {
        GameObject& pond = s.create("pond");
        pond.setTag("water");
        // With the size below, the water spans z 6 to 22 and y 0 to 1, across the car's path.
        pond.transform().setPosition({0, 0.5f, 14});
        auto& box = pond.addComponent<BoxCollider>();
        box.size = {10, 1, 16};
        // As a trigger it reports overlap without stopping the car.
        box.isTrigger = true;
    });
    auto* spray = car.getComponent<CarSpray>();
    ASSERT_NE(spray, nullptr);
    steps(50);
    EXPECT_FALSE(spray->inWater());
    bool wet = false;
    int most = 0;
    drive(car, 0.6f, 0, 0, 4, [&] {
        // Latched, because the car may be out again before the drive ends.
        wet = wet || spray->inWater();
        most = std::max(most, particles(car, "splash"));
    });
    EXPECT_TRUE(wet);
    EXPECT_GT(most, 10);
    drive(car, 0.6f, 0, 0, 4);  // well past the pond, the last drops fallen
    EXPECT_FALSE(spray->inWater());
    EXPECT_EQ(particles(car, "splash"), 0);
}

TEST_F(CarSprayTest, AHardHitThrowsMoreSparksThanAGentleOne) {
    auto sparksAt = [&](float speed) {
        CarPhysics& car = on("Road", [](Scene& s) {
            GameObject& wall = s.create("wall");
            wall.transform().setPosition({0, 1, 12});
            wall.addComponent<BoxCollider>().size = {20, 2, 1};
        });
        steps(50);
        // Speed is set directly and no pedal is pressed, so the two runs differ only in their
        // starting speed.
        car.getComponent<Rigidbody>()->setVelocity({0, 0, speed});
        int most = 0;
        drive(car, 0, 0, 0, 2.5f, [&] { most = std::max(most, particles(car, "sparks")); });
        return most;
    };
    int gentle = sparksAt(3), hard = sparksAt(22);
    EXPECT_EQ(gentle, 0);
    EXPECT_GT(hard, 30);
}

}  // namespace
}  // namespace nw::test
