// Collisions: one enter per meeting, the other side's identity, the speed of impact and
// contact normals.
#include "PhysicsFixture.h"

namespace nw::test {
namespace {

TEST_F(PhysicsTest, DroppedBallReportsItsImpactSpeedOnce) {
    auto& floor = ground();
    auto& floorProbe = floor.gameObject().addComponent<PhysicsProbe>();
    Rigidbody& rb = ball("ball", {0, 5.5f, 0});  // bottom 5 m above the floor
    auto& probe = rb.gameObject().addComponent<PhysicsProbe>();
    steps(100);
    ASSERT_EQ(probe.collisions, 1);
    ASSERT_EQ(floorProbe.collisions, 1);
    const Collision& c = probe.seen[0];
    float expected = std::sqrt(2 * 9.81f * 5);  // about 9.9 m/s
    // Other minus this: the floor is still, the ball fell, so it points up.
    EXPECT_NEAR(c.relativeVelocity.y, expected, expected * 0.05f);
    EXPECT_NEAR(c.relativeVelocity.x, 0, 0.01f);
    EXPECT_EQ(c.gameObject.get(), &floor.gameObject());
    EXPECT_EQ(c.collider, &floor);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_GT(c.contacts[0].normal.y, 0.9f);  // pushes the ball up
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.2f);
    const Collision& f = floorProbe.seen[0];
    EXPECT_NEAR(f.relativeVelocity.y, -expected, expected * 0.05f);
    EXPECT_EQ(f.rigidbody, &rb);
    EXPECT_LT(f.contacts[0].normal.y, -0.9f);
    // Resting on the floor is not a new collision.
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, TwoBodiesMeetingHeadOnReportTheirClosingSpeed) {
    Rigidbody& a = ball("a", {-3, 0, 0});
    Rigidbody& b = ball("b", {3, 0, 0});
    for (Rigidbody* rb : {&a, &b}) rb->useGravity = false;
    a.setVelocity({4, 0, 0});
    b.setVelocity({-2, 0, 0});
    auto& probe = a.gameObject().addComponent<PhysicsProbe>();
    steps(80);
    ASSERT_EQ(probe.collisions, 1);
    EXPECT_NEAR(probe.seen[0].relativeVelocity.x, -6, 0.3f);
    EXPECT_LT(a.velocity().x, 4);  // they bounced or at least slowed
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
    ground();
    Rigidbody& rb = ball("ball", {0, 0.5f, 0});
    steps(10);
    rb.transform().setPosition({10, 3, 0});
    steps(1);
    EXPECT_NEAR(rb.transform().position().x, 10, 0.01f);
    EXPECT_GT(rb.transform().position().y, 2.5f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
    ground();
    GameObject& pusher = make("pusher");
    pusher.transform().setPosition({-3, 1, 0});
    pusher.addComponent<BoxCollider>().size = {1, 2, 3};
    auto& k = pusher.addComponent<Rigidbody>();
    k.isKinematic = true;
    Rigidbody& rb = ball("ball", {0, 0.5f, 0});
    for (int i = 0; i < 100; ++i) {
        pusher.transform().translate({0.05f, 0, 0}, true);
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2, 0.01f);
    EXPECT_GT(rb.transform().position().x, 2.4f);
}

}  // namespace
}  // namespace nw::test
