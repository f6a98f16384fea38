// The bicycle's crank and pedals turn with its speed and gear; the rider's hands and feet
// are pinned to their targets on the bike.
#include <gtest/gtest.h>

#include "game/vehicle/Biker.h"
#include "game/vehicle/Padel.h"
#include "platform/packages/BikeControl.h"
#include "platform/render/AnimationSystem.h"
#include "platform/render/Animator.h"
#include "support/EngineFixture.h"

namespace {

// Checks crank turning first as a plain function, then through a running engine, and finally the
// rider's limb pinning. The fixture gives the last two tests an engine with the animation system
// in place; they build bare objects, link them by hand, step, and read transforms back. In the
// speed table a forward gear turns the crank speed / 6 degrees, so 12 gives 2, while gear 0 or -1
// turns it back speed / 2, so 12 gives -6. Zero speed, or a negative one in a forward gear, gives
// no turn.
TEST(CrankStep, DegreesPerPhysicsStepBySpeedAndGear) {
    struct Case {
        float speed;
        int gear;
        float degrees;
    };
    const Case cases[] = {{12, 1, 2}, {12, 4, 2}, {12, 0, -6}, {6, -1, -3}, {0, 3, 0}, {-4, 1, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(game::crankStep(c.speed, c.gear), c.degrees) << c.speed << " " << c.gear;
}

class BicycleTest : public nw::test::EngineTest {
protected:
    // The base fixture has already built the engine here, and this runs before a test body makes
    // its first object.
    BicycleTest() { nw::ensureAnimationSystem(engine); }
};

TEST_F(BicycleTest, CrankAndPedalsTurnEachPhysicsStepAndStandStillAtRest) {
    nw::GameObject& bikeObj = make("bike");
    auto& bike = bikeObj.addComponent<nw::BikeControl>();
    bike.setEnabled(false);  // the speed and gear are the test's
    nw::GameObject& crank = make("crank", &bikeObj);
    auto& padel = crank.addComponent<game::Padel>();
    padel.linkToBike = bike;
    padel.pedalLeft = make("pedalLeft", &crank);
    padel.pedalRight = make("pedalRight", &crank);
    // A turn of a degrees about x takes (0, 0, 1) to (0, -sin a, cos a), so atan2(-y, z) gives a
    // back with its sign; the left pedal can then read -10 rather than 350.
    auto xAngle = [](nw::GameObject& o) {
        nw::Vec3 axis = o.transform().localRotation() * nw::Vec3{0, 0, 1};
        return std::atan2(-axis.y, axis.z) * 180 / nw::kPi;
    };
    bike.speed = 12;
    bike.currentGear = 2;
    // Speed 12 in gear 2 is 2 degrees a step, so five steps make 10.
    step(5, 0.02f);
    EXPECT_NEAR(xAngle(crank), 10, 0.01f);
    EXPECT_NEAR(xAngle(*padel.pedalRight), 10, 0.01f);
    EXPECT_NEAR(xAngle(*padel.pedalLeft), -10, 0.01f);
    bike.currentGear = 0;
    step(1, 0.02f);
    EXPECT_NEAR(xAngle(crank), 4, 0.01f) << "rolling back: -6 a step";
    EXPECT_NEAR(xAngle(*padel.pedalLeft), -4, 0.01f);
    bike.speed = 0;
    step(5, 0.02f);
    EXPECT_NEAR(xAngle(crank), 4, 0.01f);
}

TEST_F(BicycleTest, TheRidersLimbsArePinnedToTheirTargets) {
    nw::GameObject& rider = make("rider");
    auto& anim = rider.addComponent<nw::Animator>();
    auto& biker = rider.addComponent<game::Biker>();
    using G = nw::AvatarIKGoal;
    // The four places all differ, so a limb pinned to another limb's target fails the position
    // check.
    const std::pair<G, nw::Vec3> spots[] = {{G::LeftHand, {-0.3f, 1.1f, 0.6f}},
                                            {G::RightHand, {0.3f, 1.1f, 0.6f}},
                                            {G::LeftFoot, {-0.2f, 0.3f, 0}},
                                            {G::RightFoot, {0.2f, 0.5f, 0.1f}}};
    std::vector<nw::Transform*> limbs;
    for (auto [goal, at] : spots) {
        nw::Transform& target = make("target").transform();
        target.setPosition(at);
        target.setRotation(nw::Quat::euler(0, 0, 30));
        (goal == G::LeftHand    ? biker.leftHandkIK
         : goal == G::RightHand ? biker.rightHandkIK
         : goal == G::LeftFoot  ? biker.leftFootIK
                                : biker.rightFootIK) = target;
        nw::Transform& limb = make("limb", &rider).transform();
        anim.ikLimbs[goal] = limb;
        // Pushed in the order of spots, so limbs[i] belongs to spots[i] below.
        limbs.push_back(&limb);
    }
    step(2);
    for (size_t i = 0; i < 4; ++i) {
        auto [goal, at] = spots[i];
        EXPECT_FLOAT_EQ(anim.getIKPositionWeight(goal), 1);
        EXPECT_FLOAT_EQ(anim.getIKRotationWeight(goal), 1);
        EXPECT_EQ(anim.getIKPosition(goal), at);
        EXPECT_NEAR((limbs[i]->position() - at).magnitude(), 0, 1e-4f) << i;
        EXPECT_NEAR(nw::angle(limbs[i]->rotation(), nw::Quat::euler(0, 0, 30)), 0, 0.1f) << i;
    }
}

}  // namespace
