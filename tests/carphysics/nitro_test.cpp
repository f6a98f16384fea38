// Nitro: the reserve drains while boosting and refills after, the game's routine runs on
// every physics step in place of the package's own, and a boost pushes the car harder.
#include "CarFixture.h"

#include "platform/core/Time.h"

namespace nw::test {
namespace {

TEST_F(CarTest, ReserveDrainsWhileBoostingAndRefillsAfterASecond) {
    CarPhysics& car = scene();
    car.useNOS = true;
    steps(25);
    car.throttleInput = 1;
    car.boostInput = 2.5f;
    steps(100);  // 2 s at 25 per second
    EXPECT_NEAR(car.NoS, 50, 1.0f);
    EXPECT_TRUE(car.isBoosting());
    car.boostInput = 1;
    steps(50);  // the first second refills nothing
    EXPECT_NEAR(car.NoS, 50, 1.0f);
    steps(100);  // then 25 / 1.75 per second
    EXPECT_NEAR(car.NoS, 50 + 2 * 25 / 1.75f, 1.5f);
    // Below 0.8 throttle, or with nitro off, the boost input does nothing.
    car.boostInput = 2.5f;
    car.throttleInput = 0.5f;
    steps(10);
    EXPECT_FALSE(car.isBoosting());
    car.throttleInput = 1;
    car.useNOS = false;
    float before = car.NoS;
    steps(10);
    EXPECT_FALSE(car.isBoosting());
    EXPECT_EQ(car.NoS, before);
}

TEST_F(CarTest, GameNitroRoutineRunsEveryPhysicsStepWhileNitroIsOn) {
    CarPhysics& car = scene();
    int calls = 0;
    car.nitroStep = [&] {
        ++calls;
        car.NoS -= 1;  // the game's own drain, instead of the package's
    };
    car.throttleInput = 1;
    car.boostInput = 2.5f;
    step(30, 0.02f);
    EXPECT_EQ(calls, 0);  // nitro off
    car.useNOS = true;
    long before = engine.fixedStepCount();
    step(20, 1.0f / 30);  // frames longer than a step: some frames run two
    long ran = engine.fixedStepCount() - before;
    EXPECT_GE(ran, 32);
    EXPECT_EQ(calls, ran);
    EXPECT_NEAR(car.NoS, 100.0f - static_cast<float>(ran), 1e-3f);
    Time::setTimeScale(0);
    step(10);
    EXPECT_EQ(calls, ran);  // no steps, no calls
    Time::setTimeScale(1);
}

TEST_F(CarTest, BoostAcceleratesHarderUntilTheReserveRunsLow) {
    float gained[2];
    for (int boost = 0; boost < 2; ++boost) {
        CarPhysics& car = scene();
        car.useNOS = true;
        steps(25);
        drive(car, 1, 0, 0, 4);
        float from = car.speed;
        car.boostInput = boost ? 2.5f : 1.0f;
        drive(car, 1, 0, 0, 2);
        gained[boost] = car.speed - from;
    }
    EXPECT_GT(gained[1], gained[0] + 20);  // about 6 m/s² more for 2 s
    CarPhysics& car = scene();
    car.useNOS = true;
    car.NoS = 6;
    car.throttleInput = 1;
    car.boostInput = 2.5f;
    steps(10);
    EXPECT_FALSE(car.isBoosting());  // stops at 5
    EXPECT_NEAR(car.NoS, 5, 0.6f);
}

}  // namespace
}  // namespace nw::test
