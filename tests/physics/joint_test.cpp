// Breakable joints: a weak joint breaks once, tells its object and disappears; a strong
// one holds.
#include "PhysicsFixture.h"

#include "platform/physics/Joint.h"

namespace nw::test {
namespace {

// Hangs a 10 kg ball from a fixed or hinge joint and checks whether the joint survives the load
// for 60 steps. A breaking joint must call the probe once and be gone from its object, after which
// the ball falls; a holding one keeps it in place. A second test ties a ball to a moving kinematic
// body instead.
struct JointCase {
    bool hinge;
    float breakForce;
    bool breaks;
};

TEST_F(PhysicsTest, JointsBreakOnceUnderLoadAndHoldOtherwise) {
    for (JointCase c : {JointCase{false, 5, true}, JointCase{true, 5, true},
                        JointCase{false, 1e6f, false}, JointCase{true, kInfinity, false}}) {
        Rigidbody& rb = ball("weight", {0, 10, 0}, 0.5f, 10);  // 98 N of weight
        // The two joint types have no common pointer type for the conditional, so one side is cast
        // to the base and the other converts to it.
        Joint* joint = c.hinge ? static_cast<Joint*>(&rb.gameObject().addComponent<HingeJoint>())
                               : &rb.gameObject().addComponent<FixedJoint>();
        joint->breakForce = c.breakForce;
        joint->anchor = {0, 0.5f, 0};
        auto& probe = rb.gameObject().addComponent<PhysicsProbe>();
        steps(60);
        EXPECT_EQ(probe.breaks, c.breaks ? 1 : 0) << c.hinge << " " << c.breakForce;
        EXPECT_EQ(rb.getComponent<Joint>() != nullptr, !c.breaks);
        if (c.breaks) {
            // The callback gets the joint's limit, 5, not the 98 N that broke it.
            EXPECT_FLOAT_EQ(probe.lastBreakForce, c.breakForce);
            EXPECT_LT(rb.transform().position().y, 8);  // fell once free
        } else {
            EXPECT_NEAR(rb.transform().position().y, 10, 0.05f);
        }
        destroy(rb.gameObject());
        steps(1);
    }
}

TEST_F(PhysicsTest, JointToAnotherBodyCarriesIt) {
    Rigidbody& top = ball("top", {0, 10, 0});
    top.isKinematic = true;
    Rigidbody& hanging = ball("hanging", {0, 9, 0});
    auto& j = hanging.gameObject().addComponent<FixedJoint>();
    j.connectedBody = &top;
    // 50 moves of 0.02 m carry the top body 1 m.
    for (int i = 0; i < 50; ++i) {
        top.transform().translate({0.02f, 0, 0}, true);
        steps(1);
    }
    EXPECT_NEAR(hanging.transform().position().x, 1, 0.1f);
    EXPECT_NEAR(hanging.transform().position().y, 9, 0.1f);
}

}  // namespace
}  // namespace nw::test
