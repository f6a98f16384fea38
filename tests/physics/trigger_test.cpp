// Trigger volumes: enter, stay and exit as bodies pass through, who is told, and what
// a disabled or destroyed collider does to its overlaps.
#include "PhysicsFixture.h"

namespace nw::test {
namespace {

// The gate fills y 4.5 to 5.5 and the ball's radius is 0.25, so the overlap lasts while the ball's
// centre goes from 5.75 down to 4.25. Both objects carry a probe, since both sides must be told.
TEST_F(PhysicsTest, FallingBodyThroughTriggerGetsOneEnterStaysAndOneExit) {
    auto& gate = box("gate", {0, 5, 0}, {4, 1, 4}, true);
    auto& gateProbe = gate.gameObject().addComponent<PhysicsProbe>();
    Rigidbody& rb = ball("ball", {0, 10, 0}, 0.25f);
    auto& ballProbe = rb.gameObject().addComponent<PhysicsProbe>();
    steps(150);  // falls 10 m in about 1.4 s
    ASSERT_LT(rb.transform().position().y, 0);
    for (PhysicsProbe* p : {&gateProbe, &ballProbe}) {
        EXPECT_EQ(p->enters, 1);
        EXPECT_EQ(p->exits, 1);
        // Crossing 1.5 m (box plus ball) at 7 to 8 m/s takes about ten 20 ms steps.
        EXPECT_GE(p->stays, 5);
        EXPECT_LE(p->stays, 15);
    }
    // Each side's record names the other object. It holds two entries although stays were counted
    // too, so order lists only enters and exits.
    EXPECT_EQ(gateProbe.order, (std::vector<std::string>{"enter:ball", "exit:ball"}));
    EXPECT_EQ(ballProbe.order, (std::vector<std::string>{"enter:gate", "exit:gate"}));
}

// The Rigidbody sits on the parent and the collider on its child; one overlap must reach probes on
// both objects, once each.
TEST_F(PhysicsTest, CallbacksReachTheRigidbodyObjectOfAChildCollider) {
    box("zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& car = make("car");
    car.transform().setPosition({0, 0, -4});
    auto& rb = car.addComponent<Rigidbody>();
    rb.useGravity = false;
    GameObject& shell = make("shell", &car);
    shell.addComponent<BoxCollider>();
    auto& carProbe = car.addComponent<PhysicsProbe>();
    auto& shellProbe = shell.addComponent<PhysicsProbe>();
    // The shell's front face starts at z -3.5 and the zone begins at -1, so they meet after 2.5 m,
    // or 0.5 s, well inside the 40 steps.
    rb.setVelocity({0, 0, 5});
    steps(40);  // 4 m: the shell is then inside the zone
    EXPECT_EQ(carProbe.enters, 1);
    EXPECT_EQ(shellProbe.enters, 1);
}

TEST_F(PhysicsTest, BodyRestingInsideATriggerGetsAStayOnEveryStep) {
    auto& zone = box("zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& probe = zone.gameObject().addComponent<PhysicsProbe>();
    Rigidbody& rb = ball("ball", {0, 0, 0});
    rb.useGravity = false;
    // The first step reports the enter alone, so stays count from zero in the frames that follow.
    steps(1);
    ASSERT_EQ(probe.enters, 1);
    EXPECT_EQ(probe.stays, 0);  // enter and stay never come in the same step
    // Frames of uneven length: the count follows physics steps, not frames.
    long before = engine.fixedStepCount();
    // 45 frames of 1/30 s make 1.5 s, about 75 physics steps, so some frames run one step and
    // others two. Comparing with the engine's own step counter avoids fixing that split here.
    step(45, 1.0f / 30);
    EXPECT_EQ(probe.stays, engine.fixedStepCount() - before);
    EXPECT_EQ(probe.exits, 0);
}

TEST_F(PhysicsTest, CollisionReachesTheRigidbodyObjectOfAChildCollider) {
    ground();
    GameObject& car = make("car");
    car.transform().setPosition({0, 3, 0});
    car.addComponent<Rigidbody>();
    GameObject& shell = make("shell", &car);
    shell.addComponent<BoxCollider>();
    auto& carProbe = car.addComponent<PhysicsProbe>();
    auto& shellProbe = shell.addComponent<PhysicsProbe>();
    // The shell's underside falls 2.5 m in about 0.7 s, or 36 steps; the rest of the 60 shows that
    // lying on the ground adds no second collision.
    steps(60);
    ASSERT_EQ(carProbe.collisions, 1);
    ASSERT_EQ(shellProbe.collisions, 1);
    EXPECT_EQ(carProbe.seen[0].gameObject->name(), "ground");
    // The car falls at about 7 m/s, yet y is positive: the velocity is that of the ground as seen
    // from the car.
    EXPECT_GT(carProbe.seen[0].relativeVelocity.y, 5);
}

// Neither object has a Rigidbody, so even a wall wholly inside the zone raises no enter.
TEST_F(PhysicsTest, StaticTriggerIgnoresStaticColliders) {
    auto& zone = box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& probe = zone.gameObject().addComponent<PhysicsProbe>();
    box("wall", {0, 0, 0}, {1, 1, 1});
    steps(5);
    EXPECT_EQ(probe.enters, 0);
}

// One round disables the ball's collider and the other destroys the ball; either way the overlap
// ends silently, with no exit and no further stays.
TEST_F(PhysicsTest, DisabledOrDestroyedColliderLeavesWithoutExit) {
    for (bool destroyIt : {false, true}) {
        auto& zone = box("zone", {0, 0, 0}, {4, 4, 4}, true);
        auto& probe = zone.gameObject().addComponent<PhysicsProbe>();
        Rigidbody& rb = ball("ball", {0, 0, 0});
        rb.useGravity = false;
        steps(3);
        ASSERT_EQ(probe.enters, 1);
        auto* sphere = rb.getComponent<SphereCollider>();
        if (destroyIt)
            destroy(rb.gameObject());
        else
            sphere->setEnabled(false);
        steps(5);
        EXPECT_EQ(probe.exits, 0) << (destroyIt ? "destroyed" : "disabled");
        // Stays are sampled only after five steps, so the test does not depend on whether the step
        // of the change itself still counted one.
        int stays = probe.stays;
        steps(3);
        EXPECT_EQ(probe.stays, stays);
        if (!destroyIt) {  // enabling it again is a new overlap
            sphere->setEnabled(true);
            steps(2);
            EXPECT_EQ(probe.enters, 2);
        }
        destroy(zone.gameObject());
        // The destroying round has already removed the ball, so only the other round has one left
        // to clear before the names are used again.
        if (!destroyIt) destroy(rb.gameObject());
        steps(1);
    }
}

TEST_F(PhysicsTest, TriggersOnlyReachEnabledBehavioursOnActiveObjects) {
    auto& zone = box("zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& off = zone.gameObject().addComponent<PhysicsProbe>();
    auto& on = zone.gameObject().addComponent<PhysicsProbe>();
    off.setEnabled(false);
    Rigidbody& rb = ball("ball", {0, 0, 0});
    rb.useGravity = false;
    steps(3);
    // The enabled probe on the same object proves that the overlap happened, so the zeros below
    // mean that the disabled one was skipped.
    EXPECT_EQ(on.enters, 1);
    EXPECT_EQ(off.enters, 0);
    EXPECT_EQ(off.stays, 0);
}

}  // namespace
}  // namespace nw::test
