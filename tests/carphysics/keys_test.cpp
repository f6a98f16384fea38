// Steering on keys: a short tap at town speed nudges the car and it settles, where the raw
// response (the assist off) swings it round; analogue and AI input keep the full lock.
#include "CarFixture.h"

#include "platform/input/Input.h"

namespace nw::test {
namespace {

class KeySteering : public CarTest {
protected:
    // Up pulsed to hold `kmh`, Right held or not, for `frames` steps.
    void hold(CarPhysics& car, float kmh, bool right, int frames) {
        for (int i = 0; i < frames; ++i) {
            bool gas = car.speed < kmh;
            if (gas != gas_) engine.input().queueKey(Key::UpArrow, gas);
            if (right != right_) engine.input().queueKey(Key::RightArrow, right);
            gas_ = gas;
            right_ = right;
            steps(1);
        }
    }
    static float headingDeg(const CarPhysics& car) {
        Vec3 f = car.transform().forward();
        return std::atan2(f.x, f.z) * kRad2Deg;
    }
    static float yawRateDeg(CarPhysics& car) {
        return std::fabs(car.rigidbody()->angularVelocity().y) * kRad2Deg;
    }
    // Heading change of a 0.2 s tap at 67 km/h, and the yaw rate 0.6 s after release.
    std::pair<float, float> tap(bool assist) {
        CarPhysics& car = scene({0, 0, -1400});
        car.externalInput = false;
        car.keySteerAssist = assist;
        steps(25);
        hold(car, 67, false, 500);
        float h0 = headingDeg(car);
        hold(car, 67, true, 10);
        hold(car, 67, false, 30);
        float rate = yawRateDeg(car);
        hold(car, 67, false, 70);
        return {std::fabs(headingDeg(car) - h0), rate};
    }
    // Heading change of a press of `frames` steps at `kmh`, 2 s after it, and the part of it
    // that came after the release.
    std::pair<float, float> press(float kmh, int frames) {
        CarPhysics& car = scene({0, 0, -1400});
        car.externalInput = false;
        steps(25);
        hold(car, kmh, false, 500);
        float h0 = headingDeg(car);
        hold(car, kmh, true, frames);
        float released = headingDeg(car);
        hold(car, kmh, false, 100);
        return {std::fabs(headingDeg(car) - h0), std::fabs(headingDeg(car) - released)};
    }
    bool gas_ = false, right_ = false;
};

// The shortest press a player makes turns the car enough to see at town speeds, and what
// the car turns on after the key is let go stays small, short tap or long hold.
TEST_F(KeySteering, AShortTapTurnsTheCarVisiblyAndNothingSwingsOnAfterTheRelease) {
    struct Case {
        float kmh;
        int frames;  // of 0.02 s
        float atLeast;
    };
    for (Case c : {Case{40, 8, 5}, Case{55, 8, 4}, Case{70, 8, 4}, Case{55, 13, 6}, Case{70, 13, 6},
                   Case{55, 75, 25}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kmh)) + " km/h, " +
                     std::to_string(c.frames) + " steps");
        auto [turn, after] = press(c.kmh, c.frames);
        EXPECT_GT(turn, c.atLeast);
        EXPECT_LT(after, 7) << "the raw response swings on by 10 to 30 degrees";
    }
}

TEST_F(KeySteering, ATapNudgesTheCarAndItSettles) {
    auto [turn, rate] = tap(true);
    EXPECT_GT(turn, 1.0f) << "the tap still steers";
    EXPECT_LT(turn, 8.0f);
    EXPECT_LT(rate, 2.0f) << "no yaw left 0.6 s after the key is let go";
}

TEST_F(KeySteering, WithoutTheAssistTheSameTapSwingsTheCar) {
    auto [turn, rate] = tap(false);
    EXPECT_GT(turn, 15.0f);
    EXPECT_GT(rate, 2.0f);
}

TEST_F(KeySteering, LockAtSpeedFallsForKeysButNotForAnalogueInput) {
    CarPhysics& car = scene({0, 0, -1400});
    car.externalInput = false;
    steps(25);
    hold(car, 90, false, 600);
    hold(car, 90, true, 25);
    float keyAngle = car.wheels[0].collider->steerAngle;
    ASSERT_GT(car.speed, 80);
    // An AI driver (or a stick) at the same speed gets the speed-sensitive lock in full.
    car.externalInput = true;
    car.steerInput = 1;
    car.throttleInput = 0;
    steps(25);
    float full =
        Mathf::lerp(car.steerAngle, car.highSpeedSteerAngle, std::fabs(car.speed) / car.maxspeed);
    EXPECT_GT(keyAngle, 1.0f);
    EXPECT_LT(keyAngle, 0.5f * full);
    EXPECT_NEAR(car.wheels[0].collider->steerAngle, full, 0.5f);
}

}  // namespace
}  // namespace nw::test
