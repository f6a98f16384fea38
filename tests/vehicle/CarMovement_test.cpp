// The keyboard car mover: the coast to a stop over frames, pausing and resuming it, the
// brake's floor, the left lean's limit, the way back to straight, and turning only while
// driving.
#include <gtest/gtest.h>

#include "game/vehicle/CarMovement.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace {

using nw::Key;

// Drives the car mover by queued keys, by direct calls to its methods and by fields set from the
// test, then reads back its speed, its position and the yaw of its body. The fixture's numbers
// make a held frame worth one unit of speed or one degree of lean, so the expected values can be
// counted in frames. Key presses go through the engine's input and take a frame themselves, which
// the counts in the tests include.
class CarMovementTest : public nw::test::EngineTest {
protected:
    void SetUp() override {
        nw::GameObject& car = make("car");
        mover = &car.addComponent<game::CarMovement>();
        mover->Speed = 30;
        mover->AccelarationThrust = 1;
        mover->SteerLimitRight = 15;
        body = &make("body", &car).transform();
        mover->Body = *body;
        for (int i = 0; i < 4; ++i) {
            nw::Transform& w = make("wheel", &car).transform();
            mover->Wheels.push_back(w);
        }
        // One frame runs with no key held before the test body starts.
        step(1);
    }
    // The event is queued and one frame is run, so press(k, true) followed by step(9) holds the
    // key for ten frames.
    void press(Key k, bool down) {
        engine.input().queueKey(k, down);
        step(1);
    }
    // Read on the 0 to 360 scale, so a left lean of 15 degrees comes out as 345.
    float yaw() const { return body->localEulerAngles().y; }
    game::CarMovement* mover = nullptr;
    nw::Transform* body = nullptr;
};

TEST_F(CarMovementTest, ReleasingWAtTenCoastsToZeroInTenFramesThenStops) {
    press(Key::W, true);
    step(9);
    EXPECT_FLOAT_EQ(mover->MySpeed, 10);
    EXPECT_TRUE(mover->IsDriving);
    press(Key::W, false);  // the release frame takes the first 1 off
    // Starts with the release frame's 9; ten more frames make eleven values, and the second 0 at
    // the end shows that the coast does not run below zero.
    std::vector<float> seen{mover->MySpeed};
    for (int i = 0; i < 10; ++i) {
        step(1);
        seen.push_back(mover->MySpeed);
    }
    const std::vector<float> expected{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(mover->IsDriving);
    float z = mover->transform().position().z;
    step(5);
    EXPECT_FLOAT_EQ(mover->transform().position().z, z) << "stopped";
}

TEST_F(CarMovementTest, PressingWDuringTheCoastPausesItAndTheNextReleaseResumesIt) {
    press(Key::W, true);
    step(9);               // 10
    press(Key::W, false);  // 9
    step(3);               // 6
    press(Key::W, true);   // paused: +1
    EXPECT_FLOAT_EQ(mover->MySpeed, 7);
    step(2);
    EXPECT_FLOAT_EQ(mover->MySpeed, 9) << "no coasting while held";
    press(Key::W, false);  // resumed where it was
    EXPECT_FLOAT_EQ(mover->MySpeed, 8);
    // Eight frames are enough to bring 8 down to 0; the rest show that it stays there.
    step(20);
    EXPECT_EQ(mover->MySpeed, 0);
    EXPECT_FALSE(mover->IsDriving);
    // A second drive stops too: the finished coast is started afresh.
    press(Key::W, true);
    // Three held frames give 3 and the release leaves 2, so the five steps after it outlast the
    // coast.
    step(2);
    press(Key::W, false);
    step(5);
    EXPECT_EQ(mover->MySpeed, 0);
}

TEST_F(CarMovementTest, TheCarMovesAlongItsForwardAxisAndSpinsItsWheels) {
    mover->transform().setRotation(nw::Quat::euler(0, 90, 0));
    // Speed and driving are set directly with no key event, so no coast is started and the speed
    // stays 6 for the whole second.
    mover->MySpeed = 6;
    mover->IsDriving = true;
    step(60);  // 1 s
    nw::Vec3 p = mover->transform().position();
    EXPECT_NEAR(p.x, 6, 0.05f);
    EXPECT_NEAR(p.z, 0, 0.05f);
    // 6 × 50 × 1/60 = 5 degrees a frame about the car's right axis.
    nw::Quat spin = mover->Wheels[0]->localRotation();
    // 300 degrees round is 60 short of a full turn.
    EXPECT_NEAR(nw::angle(spin, nw::Quat{}), 60, 0.5f);
    // A spin about x keeps the turned forward vector in the y-z plane, so its x part must be 0;
    // the angle check alone would accept 60 degrees about another axis.
    EXPECT_NEAR(std::fabs(nw::dot(spin * nw::Vec3{0, 0, 1}, nw::Vec3{1, 0, 0})), 0, 1e-3f)
        << "about the car's own x axis";
}

TEST_F(CarMovementTest, BrakingStopsAtTheFirstValueBelowZero) {
    // Brake takes one off while the speed is zero or more: 0.5 becomes -0.5, and the two further
    // calls change nothing.
    mover->MySpeed = 0.5f;
    mover->Brake();
    EXPECT_FLOAT_EQ(mover->MySpeed, -0.5f);
    mover->Brake();
    mover->Brake();
    EXPECT_FLOAT_EQ(mover->MySpeed, -0.5f);
    mover->MySpeed = 0;
    mover->Brake();
    EXPECT_FLOAT_EQ(mover->MySpeed, -1) << "braking from a standstill still takes one off";
    mover->MySpeed = 40;
    mover->Accelrate();
    EXPECT_FLOAT_EQ(mover->MySpeed, 40) << "above Speed the throttle adds nothing";
}

TEST_F(CarMovementTest, TurningNeedsDrivingAndTheLeftLeanStopsAtFifteenSteps) {
    nw::Vec3 at = mover->transform().position();
    press(Key::A, true);
    step(3);
    EXPECT_EQ(mover->transform().position(), at) << "not driving: nothing moves";
    EXPECT_FLOAT_EQ(yaw(), 0);
    press(Key::A, false);
    step(25);  // the release's straightening has run out

    mover->IsDriving = true;
    press(Key::A, true);
    // With the press frame that makes 20 frames of lean, five beyond the limit of 15.
    step(19);  // 20 frames held
    EXPECT_NEAR(yaw(), 345, 0.01f) << "15 degrees, not 20";
    EXPECT_LT(mover->transform().position().x, at.x - 1)
        << "slid to the left: " << mover->transform().position().x;
    EXPECT_EQ(mover->TempCount, 15);
}

TEST_F(CarMovementTest, TheBodyComesBackStraightFromEitherSideWithoutSwingingRound) {
    // The target is the nearer full turn: from 345 the way to 360 is 15 degrees, whereas going to
    // 0 would swing the body through 345.
    EXPECT_FLOAT_EQ(game::straightYaw(345), 360);
    EXPECT_FLOAT_EQ(game::straightYaw(12), 0);
    mover->IsDriving = true;
    for (Key k : {Key::A, Key::D}) {
        SCOPED_TRACE(k == Key::A ? "left" : "right");
        press(k, true);
        // Fifteen frames held at a degree each take either side exactly to its limit.
        step(14);
        // The signed difference from 0 makes 345 into -15, so both sides can share the checks
        // below.
        float leaned = nw::Mathf::deltaAngle(0, yaw());
        EXPECT_NEAR(std::fabs(leaned), 15, 0.01f);
        press(k, false);
        // The count is back at 0 in the release frame itself, before the body has straightened.
        EXPECT_EQ(mover->TempCount, 0);
        for (int i = 0; i < 21; ++i) {
            float now = nw::Mathf::deltaAngle(0, yaw());
            EXPECT_LE(std::fabs(now), 15.01f) << "frame " << i;
            // The product stays positive while the body is on the side it leaned to: -5 × -15 is
            // 75, but 2 × -15 would be -30. The small allowance is for rounding near straight.
            EXPECT_GE(now * leaned, -1e-3f) << "never past straight, frame " << i;
            step(1);
        }
        EXPECT_NEAR(nw::Mathf::deltaAngle(0, yaw()), 0, 0.01f);
    }
}

}  // namespace
