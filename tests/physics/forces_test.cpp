// Forces, drag and constraints on single bodies in empty space.
#include "PhysicsFixture.h"

namespace nw::test {
namespace {

// Gives single bodies a velocity, a force or a torque, runs a known number of 0.02 s steps and
// checks the velocity against a value worked out by hand. Gravity is off unless it is part of the
// question, so nothing else changes the result. Tests that loop over cases reuse one world, and
// each case removes its ball before the next starts.
TEST_F(PhysicsTest, LinearAndAngularDragFollowTheirFormulaOverManySteps) {
    struct Case {
        float drag;
        int steps;
    };
    for (Case c : {Case{0, 100}, Case{0.5f, 100}, Case{2, 250}, Case{10, 50}}) {
        Rigidbody& rb = ball("b", {0, 0, 0});
        rb.useGravity = false;
        rb.drag = c.drag;
        rb.angularDrag = c.drag;
        rb.setVelocity({10, 0, 0});
        rb.setAngularVelocity({0, 5, 0});
        steps(c.steps);
        // Each step divides the velocity by 1 + drag * 0.02. Drag 0.5 over 100 steps leaves 1 /
        // 1.01^100, about 0.37, so 10 m/s becomes about 3.7.
        float k = std::pow(1.0f / (1.0f + c.drag * 0.02f), static_cast<float>(c.steps));
        EXPECT_NEAR(rb.velocity().x, 10 * k, 1e-3f + 1e-3f * 10 * k) << "drag " << c.drag;
        EXPECT_NEAR(rb.angularVelocity().y, 5 * k, 1e-3f + 1e-3f * 5 * k) << "drag " << c.drag;
        // The next case puts its ball at the same origin, so this one must be gone first or the
        // two would touch.
        destroy(rb.gameObject());
        steps(1);
    }
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        bool everyStep;
        float expectedDv;  // for a vector of 4 on a 2 kg body over one second of steps
    };
    // Force and Impulse are divided by the 2 kg mass, giving 4 / 2 = 2; Acceleration and
    // VelocityChange ignore mass and give the full 4.
    for (Case c : {Case{ForceMode::Force, true, 2}, Case{ForceMode::Acceleration, true, 4},
                   Case{ForceMode::Impulse, false, 2}, Case{ForceMode::VelocityChange, false, 4}}) {
        Rigidbody& rb = ball("b", {0, 0, 0}, 0.5f, 2);
        rb.useGravity = false;
        steps(1);
        for (int i = 0; i < 50; ++i) {
            // The continuous modes need the push on all 50 steps, which make one second; the other
            // two act at once and are given only on the first.
            if (c.everyStep || i == 0) rb.addForce({4, 0, 0}, c.mode);
            steps(1);
        }
        EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-3f) << static_cast<int>(c.mode);
        destroy(rb.gameObject());
        steps(1);
    }
}

TEST_F(PhysicsTest, GravityPullsOnlyBodiesThatUseIt) {
    Rigidbody& falls = ball("falls", {0, 0, 0});
    Rigidbody& floats = ball("floats", {5, 0, 0});
    floats.useGravity = false;
    steps(50);
    EXPECT_NEAR(falls.velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(floats.velocity().y, 0, 1e-4f);
}

TEST_F(PhysicsTest, ExplosionPushesAwayAndUpAndFadesWithDistance) {
    Rigidbody& near = ball("near", {2, 0, 0});
    Rigidbody& far = ball("far", {0, 0, -4});
    Rigidbody& outside = ball("outside", {9, 0, 0});
    for (Rigidbody* rb : {&near, &far, &outside}) {
        rb->useGravity = false;
        // The last number lowers the centre for the direction of the push only. Strength still
        // fades with distance from the real centre: 2 m for the near ball, where the lowered
        // centre would be about 2.24 m away and give about 276.
        rb->addExplosionForce(500, {0, 0, 0}, 5, 1, ForceMode::Impulse);
    }
    steps(1);
    EXPECT_GT(near.velocity().x, 0);
    EXPECT_GT(near.velocity().y, 0);  // the lowered centre lifts it
    EXPECT_LT(far.velocity().z, 0);
    EXPECT_GT(far.velocity().y, 0);
    EXPECT_GT(near.velocity().magnitude(), far.velocity().magnitude());
    EXPECT_EQ(outside.velocity().magnitude(), 0);
    // Strength falls linearly: 500 * (1 - 2/5) = 300 N s on 1 kg.
    EXPECT_NEAR(near.velocity().magnitude(), 300, 1);
}

TEST_F(PhysicsTest, RelativeForceActsAlongTheBodysOwnAxes) {
    Rigidbody& rb = ball("b", {0, 0, 0});
    rb.useGravity = false;
    rb.transform().setEulerAngles({0, 90, 0});  // its forward is world +X
    steps(1);
    rb.addRelativeForce({0, 0, 4}, ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 4, 1e-3f);
    EXPECT_NEAR(rb.velocity().z, 0, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyMadeDynamicFallsAndTakesForces) {
    Rigidbody& rb = ball("b", {0, 10, 0}, 0.5f, 2);
    rb.isKinematic = true;
    rb.addForce({0, 0, 100}, ForceMode::Impulse);  // ignored while kinematic
    steps(20);
    EXPECT_NEAR(rb.transform().position().y, 10, 1e-4f);
    EXPECT_EQ(rb.velocity(), Vec3{});
    rb.isKinematic = false;
    // 100 N s on 2 kg adds 50 m/s. Had the impulse given while kinematic been kept, the speed
    // would come out at 100.
    rb.addForce({0, 0, 100}, ForceMode::Impulse);
    steps(25);  // half a second
    EXPECT_NEAR(rb.velocity().z, 50, 0.5f);
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.5f, 0.2f);
}

TEST_F(PhysicsTest, FrozenRotationStaysPut) {
    Rigidbody& rb = ball("b", {0, 0, 0});
    rb.useGravity = false;
    rb.constraints = FreezeRotationX | FreezeRotationZ;
    steps(1);
    rb.addTorque({10, 10, 10}, ForceMode::VelocityChange);
    steps(10);
    EXPECT_NEAR(rb.angularVelocity().x, 0, 1e-5f);
    EXPECT_NEAR(rb.angularVelocity().z, 0, 1e-5f);
    EXPECT_GT(rb.angularVelocity().y, 5);
}

}  // namespace
}  // namespace nw::test
