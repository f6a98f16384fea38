// The package's car drives like a car: it reaches a plausible top speed, slides when
// turned hard at speed, stops under the brake and stays on its wheels through a slalom.
#include "CarFixture.h"

namespace nw::test {
namespace {

TEST_F(CarTest, FullThrottleOnFlatGroundReachesAboutItsTopSpeed) {
    CarPhysics& car = scene({0, 0, -1400});  // a long way to go
    steps(25);                               // settle on the springs
    float to100 = -1, t = 0;
    drive(car, 1, 0, 0, 35, [&] {
        t += 0.02f;
        if (to100 < 0 && car.speed >= 100) to100 = t;
    });
    EXPECT_GT(car.speed, car.maxspeed * 0.9f);
    EXPECT_LT(car.speed, car.maxspeed * 1.03f);
    EXPECT_GT(to100, 3.0f);  // a road car, not a rocket
    EXPECT_LT(to100, 12.0f);
    EXPECT_NEAR(car.transform().position().x, 0, 1.0f);  // straight on
    EXPECT_GT(uprightness(car), 0.99f);
    EXPECT_GT(car.engineRPM, car.maxEngineRPM * 0.8f);
}

TEST_F(CarTest, StraightDrivingGripsAndAHardTurnAtSpeedSlides) {
    CarPhysics& car = scene();
    steps(25);
    float straight = 0;
    drive(car, 1, 0, 0, 8, [&] { straight = std::max(straight, maxSideSlip(car)); });
    float entry = car.speed;
    float turning = 0;
    drive(car, 1, 1, 0, 2, [&] { turning = std::max(turning, maxSideSlip(car)); });
    EXPECT_GT(entry, 80);
    EXPECT_LT(straight, 0.1f);
    EXPECT_GT(turning, 0.4f);
    EXPECT_GT(uprightness(car), 0.8f);
}

TEST_F(CarTest, BrakingStopsTheCar) {
    CarPhysics& car = scene();
    steps(25);
    drive(car, 1, 0, 0, 6);
    float from = car.speed;
    float z0 = car.transform().position().z;
    car.throttleInput = 0;
    car.brakeInput = 1;
    int n = 0;
    for (; n < 500 && car.speed > 0.5f; ++n) steps(1);
    // Let go at once: held on, the brake pedal turns into reverse once the car stands.
    car.brakeInput = 0;
    float t = static_cast<float>(n) * 0.02f, metres = car.transform().position().z - z0;
    EXPECT_GT(from, 80);
    // About 0.8 g: a few seconds and a few tens of metres from motorway speed.
    EXPECT_GT(t, 1.5f);
    EXPECT_LT(t, 5.0f);
    EXPECT_GT(metres, 15);
    EXPECT_LT(metres, 70);
    EXPECT_NEAR(car.transform().position().x, 0, 0.5f);  // in a straight line
    steps(50);
    EXPECT_NEAR(car.speed, 0, 1.0f);
    EXPECT_LT(car.rigidbody()->velocity().magnitude(), 0.3f);
}

TEST_F(CarTest, StaysUprightThroughASlalom) {
    CarPhysics& car = scene();
    steps(25);
    drive(car, 1, 0, 0, 5);
    float lowest = 1, t = 0, fastest = 0;
    Vec3 headingStart = car.transform().forward();
    float widest = 0;
    drive(car, 0.7f, 0, 0, 12, [&] {
        t += 0.02f;
        car.steerInput = std::sin(t * 3.0f) > 0 ? 0.6f : -0.6f;  // a gate every second
        lowest = std::min(lowest, uprightness(car));
        fastest = std::max(fastest, car.speed);
        widest = std::max(widest, angle(headingStart, car.transform().forward()));
    });
    EXPECT_GT(lowest, 0.85f);
    EXPECT_GT(widest, 15);  // it really weaved
    EXPECT_GT(car.speed, 30);
}

}  // namespace
}  // namespace nw::test
