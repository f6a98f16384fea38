// Resting bodies sleep, and whatever should move them wakes them.
#include "PhysicsFixture.h"

#include <functional>

namespace nw::test {
namespace {

// 4 s: past the 2 s of rest a body needs before it sleeps, with time to settle first.
constexpr int kSettle = 200;

// Each case gets a fresh floor and crate, waits until the crate sleeps, checks that it holds still
// for 20 steps, then applies one nudge and looks 25 steps (0.5 s) later for a crate that is awake
// and displaced the way that nudge should displace it.
TEST_F(PhysicsTest, ARestingBoxSleepsAndEachNudgeWakesIt) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody&, BoxCollider& floor)> nudge;
        // A plain function pointer, so these checks can capture nothing; nudge is a std::function
        // because the dropped ball's lambda captures the fixture.
        bool (*moved)(Vec3 before, Vec3 after);
    };
    auto rose = [](Vec3 b, Vec3 a) { return a.y > b.y + 0.05f; };
    auto fell = [](Vec3 b, Vec3 a) { return a.y < b.y - 0.05f; };
    auto slid = [](Vec3 b, Vec3 a) { return a.x > b.x + 0.05f; };
    const Case cases[] = {
        {"a force",
         [](Rigidbody& rb, BoxCollider&) {
             // An impulse of 100 on a mass of 20 gives 5 m/s upwards, which leaves the crate about
             // 1.3 m higher after 0.5 s, still in flight.
             rb.addForce({0, 100, 0}, ForceMode::Impulse);
         },
         rose},
        {"a velocity",
         [](Rigidbody& rb, BoxCollider&) {
             rb.setVelocity({2, 0, 0});
         },
         slid},
        {"its transform moved up",
         [](Rigidbody& rb, BoxCollider&) {
             // Being placed 3 m higher is not enough to pass: the check wants the crate below that
             // new height, so it must have woken and begun to fall.
             rb.transform().setPosition(rb.transform().position() + Vec3{0, 3, 0});
         },
         [](Vec3 b, Vec3 a) { return a.y < b.y + 3 - 0.05f; }},
        {"its floor destroyed", [](Rigidbody&, BoxCollider& floor) { destroy(floor.gameObject()); },
         fell},
        {"its floor disabled", [](Rigidbody&, BoxCollider& floor) { floor.setEnabled(false); },
         fell},
        {"its floor lowered",
         [](Rigidbody&, BoxCollider& floor) {
             floor.transform().setPosition({0, -3, 0});
         },
         fell},
        {"gravity turned sideways",
         [](Rigidbody&, BoxCollider&) {
             Physics::setGravity({9.81f, 0, 0});
         },
         slid},
        {"a ball dropped on it",
         [this](Rigidbody&, BoxCollider&) {
             // The ball's underside starts at 1.2, just above the crate's top at 1.0, and off
             // centre at x 0.4. The push has no simple direction, so the check accepts any shift
             // over 1 cm.
             Rigidbody& b = ball("dropped", {0.4f, 1.5f, 0}, 0.3f, 50);
             b.setVelocity({0, -8, 0});
         },
         [](Vec3 b, Vec3 a) { return distance(a, b) > 0.01f; }},
    };
    for (const Case& c : cases) {
        BoxCollider& floor = box("floor", {0, -0.5f, 0}, {4, 1, 4});
        GameObject& o = make("crate");
        o.transform().setPosition({0, 0.5f, 0});
        o.addComponent<BoxCollider>();
        auto& rb = o.addComponent<Rigidbody>();
        rb.mass = 20;
        steps(kSettle);
        // Without this a crate that never slept would pass the checks below, and the nudge would
        // prove nothing.
        ASSERT_TRUE(rb.isSleeping()) << c.what;
        const Vec3 before = o.transform().position();
        steps(20);
        EXPECT_EQ(o.transform().position(), before) << c.what << ": a sleeping body stays put";

        c.nudge(rb, floor);
        steps(25);
        // The 25 steps are far fewer than the 2 s of rest sleep needs, so a woken crate cannot
        // have dozed off again.
        EXPECT_FALSE(rb.isSleeping()) << c.what;
        EXPECT_TRUE(c.moved(before, o.transform().position()))
            << c.what << ": now at " << o.transform().position().y;

        // Gravity is global, so the sideways case would otherwise spoil the settling of every case
        // after it.
        Physics::setGravity({0, -9.81f, 0});
        // One case has already destroyed its floor and only one makes a ball, hence the null
        // check.
        for (const char* name : {"floor", "crate", "dropped"})
            if (GameObject* g = GameObject::find(name)) destroy(*g);
        steps(1);
    }
}

TEST_F(PhysicsTest, SlowBodiesAndKinematicOnesNeverSleep) {
    // The library's own thresholds (0.8 m/s) would stop a slow roll; ours are far below a
    // speed anything in the game drives or rolls at.
    Rigidbody& slow = ball("slow", {0, 0, 0});
    // With neither gravity nor angular drag the ball keeps its small speeds, so falling asleep
    // would show up as a stop.
    slow.useGravity = false;
    slow.angularDrag = 0;
    slow.setVelocity({0.3f, 0, 0});
    slow.setAngularVelocity({0, 0.3f, 0});
    Rigidbody& still = ball("still", {0, 5, 0});
    still.isKinematic = true;
    steps(kSettle);
    EXPECT_FALSE(slow.isSleeping());
    EXPECT_NEAR(slow.velocity().x, 0.3f, 1e-4f);
    // 0.3 m/s over 200 steps of 0.02 s is 1.2 m; a ball put to sleep on the way would fall short.
    EXPECT_NEAR(slow.transform().position().x, 0.3f * 0.02f * kSettle, 0.02f);
    EXPECT_FALSE(still.isSleeping());
}

TEST_F(PhysicsTest, RestingAsleepTellsNoNewCollision) {
    ground();
    GameObject& o = make("crate");
    o.transform().setPosition({0, 0.5f, 0});
    o.addComponent<BoxCollider>();
    auto& rb = o.addComponent<Rigidbody>();
    auto& probe = o.addComponent<PhysicsProbe>();
    steps(kSettle);
    ASSERT_TRUE(rb.isSleeping());
    // The count is taken once the crate sleeps, so the second wait isolates what sleeping itself
    // reports.
    const int touches = probe.collisions;
    EXPECT_EQ(touches, 1) << "one landing";
    steps(kSettle);
    EXPECT_EQ(probe.collisions, touches) << "resting asleep is not a new touch";
}

}  // namespace
}  // namespace nw::test
