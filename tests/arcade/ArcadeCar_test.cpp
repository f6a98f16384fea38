// The arcade car on flat ground: throttle and its speed limit, brakes and reverse,
// steering, handbrake slides, the boost reserve, letting go when switched off, and the
// hurdle spin.
#include <gtest/gtest.h>

#include <cmath>

#include "DrivingFixture.h"
#include "platform/physics/WheelCollider.h"

namespace nw::test {
namespace {

class ArcadeCarTest : public DrivingTest {
protected:
    // A driver-mode car on a 800 m square, settled on its wheels.
    ArcadeCar& settledCar(Vec3 at = {0, 0.1f, -350}, float limit = 220) {
        ground(8);
        ArcadeCar& car = arcadeCar({.LimitForwardSpeed = limit, .driver = true}, at);
        steps(25);
        return car;
    }
    // Full throttle until the car goes at least `kmh`.
    void runUpTo(ArcadeCar& car, float kmh) {
        car.accel = 1;
        ASSERT_TRUE(stepUntil([&] { return car.speed >= kmh; }, 20));
    }
    float forwardSpeed(ArcadeCar& car) {
        return dot(car.rigidbody()->velocity(), car.transform().forward()) * 3.6f;
    }
};

TEST_F(ArcadeCarTest, FullThrottleAcceleratesToTheLimitAndStaysStraightAndUpright) {
    ArcadeCar& car = settledCar({0, 0.1f, -350}, 120);
    car.accel = 1;
    float reached100 = -1;
    for (int i = 0; i < 900; ++i) {  // 18 s
        steps(1);
        if (reached100 < 0 && car.speed >= 100) reached100 = static_cast<float>(i) * 0.02f;
        ASSERT_GT(car.transform().up().y, 0.98f) << "at step " << i;
    }
    EXPECT_GT(reached100, 3);  // a 120 kW, 1.2 t car: about 5 s to 100 km/h
    EXPECT_LT(reached100, 9);
    EXPECT_GT(car.speed, 112);
    EXPECT_LT(car.speed, 126);
    EXPECT_LT(std::fabs(car.transform().position().x), 1);
    EXPECT_NEAR(car.appliedThrottle(), 1, 1e-6);
}

TEST_F(ArcadeCarTest, BrakePedalStopsTheCarThenReverses) {
    ArcadeCar& car = settledCar();
    runUpTo(car, 100);
    float z0 = car.transform().position().z;
    car.accel = -1;
    ASSERT_TRUE(stepUntil([&] { return car.speed < 1; }, 8));
    float stoppingDistance = car.transform().position().z - z0;
    EXPECT_GT(stoppingDistance, 25);  // about 1 g of braking: 39 m from 100 km/h
    EXPECT_LT(stoppingDistance, 70);
    steps(250);  // 5 s more on the pedal: backing up, at most at the reverse limit
    EXPECT_LT(forwardSpeed(car), -20);
    EXPECT_LT(car.speed, car.carSetting.maxReverseSpeed + 5);
    EXPECT_LT(car.transform().position().z, z0 + stoppingDistance - 10);
}

TEST_F(ArcadeCarTest, SteeringTurnsTowardItsSign) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        build([](Scene&) {});
        ArcadeCar& car = settledCar({0, 0.1f, 0});
        runUpTo(car, 40);
        car.accel = 0.3f;
        car.steer = steer;
        float turned = 0, last = heading(car.transform());
        for (int i = 0; i < 100; ++i) {
            steps(1);
            float h = heading(car.transform());
            turned += Mathf::deltaAngle(last, h);
            last = h;
        }
        EXPECT_GT(turned * steer, 45);  // a tight circle at about 40 km/h
        EXPECT_GT(car.transform().up().y, 0.95f);
    }
}

TEST_F(ArcadeCarTest, HandbrakeTurnAtSpeedSlidesTheRearWithoutRollingOver) {
    ArcadeCar& car = settledCar();
    runUpTo(car, 90);
    car.steer = 1;
    car.brake = true;
    float maxSlip = 0, minUp = 1;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        for (const CarWheel& w : car.wheels) {
            WheelHit hit;
            if (!w.front && w.collider->getGroundHit(hit))
                maxSlip = std::max(maxSlip, std::fabs(hit.sidewaysSlip));
        }
        minUp = std::min(minUp, car.transform().up().y);
    }
    EXPECT_GT(maxSlip, 0.4f);
    EXPECT_GT(minUp, 0.8f);
    EXPECT_LT(car.speed, 70);  // locked rear wheels scrub the speed off
}

TEST_F(ArcadeCarTest, ShiftSpendsTheReserveForExtraPowerAndTheReserveRefills) {
    ground(8);
    ArcadeCar& plain = arcadeCar({.name = "plain", .driver = true}, {-5, 0.1f, -350});
    ArcadeCar& boosted = arcadeCar({.name = "boosted", .driver = true}, {5, 0.1f, -350});
    steps(25);
    plain.accel = boosted.accel = 1;
    boosted.shift = true;
    steps(100);  // 2 s at 25 per second
    EXPECT_NEAR(boosted.powerShift, 50, 3);
    EXPECT_FLOAT_EQ(plain.powerShift, 100);
    EXPECT_GT(boosted.speed, plain.speed + 5);
    steps(150);  // the reserve runs dry and stays dry while shift is held
    EXPECT_FLOAT_EQ(boosted.powerShift, 0);
    boosted.shift = false;
    steps(100);  // 2 s at 8 per second
    EXPECT_NEAR(boosted.powerShift, 16, 2);
}

TEST_F(ArcadeCarTest, SwitchedOffCarLetsGoAndRollsToAStopUnderDrag) {
    ArcadeCar& car = settledCar();
    runUpTo(car, 80);
    car.setEnabled(false);
    car.rigidbody()->drag = 2;
    float before = car.speed;
    steps(10);
    for (const CarWheel& w : car.wheels) EXPECT_EQ(w.collider->motorTorque, 0);
    EXPECT_LT(car.rigidbody()->velocity().magnitude() * 3.6f, before);
    steps(250);
    EXPECT_LT(car.rigidbody()->velocity().magnitude() * 3.6f, 2);
}

TEST_F(ArcadeCarTest, AccelBackIsAOneStepRequestForDriversAndAHeldPedalForPlayers) {
    ground(2);
    ArcadeCar& driven = arcadeCar({.name = "driven", .driver = true}, {-5, 0.1f, 0});
    ArcadeCar& player = arcadeCar({.name = "player"}, {5, 0.1f, 0});
    steps(5);
    driven.accelBack = player.accelBack = 1;
    steps(3);
    EXPECT_EQ(driven.accelBack, 0);
    EXPECT_EQ(player.accelBack, 1);
    EXPECT_EQ(player.appliedThrottle(), -1);
}

// Turns the car in frame steps; the body moves on slightly along its old path.
TEST_F(ArcadeCarTest, SpinTurnsThirtyFiveStepsOfTenDegreesWhileSliding) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        build([](Scene&) {});
        ArcadeCar& car = settledCar();
        runUpTo(car, 60);
        float start = heading(car.transform()), turned = 0, last = start;
        Vec3 from = car.transform().position();
        float speedBefore = car.speed;
        car.startSpin(right);
        EXPECT_TRUE(car.spinning());
        std::vector<float> perFrame;
        while (car.spinning() && perFrame.size() < 60) {
            step(1);
            float h = heading(car.transform());
            perFrame.push_back(Mathf::deltaAngle(last, h));
            turned += perFrame.back();
            last = h;
        }
        // The first step turns at once, one more each frame; the routine ends a frame later.
        EXPECT_EQ(perFrame.size(), 35u);
        EXPECT_NEAR(turned, right ? 350 : -350, 5);
        EXPECT_NEAR(Mathf::deltaAngle(start, last), right ? -10 : 10, 5);
        float slid = (car.transform().position() - from).magnitude();
        EXPECT_GT(slid, 1);  // about 0.6 s at up to 60 km/h, slowing
        EXPECT_LT(slid, 10);
        EXPECT_LT(car.speed, speedBefore);
        EXPECT_FALSE(car.spinning());
        car.accel = 1;
        float after = car.speed;
        steps(50);
        EXPECT_GT(car.speed, after);  // drives again once the spin is over
    }
}

}  // namespace
}  // namespace nw::test
