// The player vehicle's contact handler: rings and their cool-down after a ball kick, the
// coin bonus cool-down, balls at the speed edge, hurdles with and without a save point,
// the finish line, walls, big rings, the helicopter, and time scale restored on entry.
#include <gtest/gtest.h>

#include "objects/MissionObjectsFixture.h"

#include "game/objects/wall.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/ui/Text.h"

namespace objects_test {
namespace {

namespace props = scenes::props;

// The tests call the contact handlers directly on money() rather than driving the car into props,
// so each one decides exactly when and in what order contacts happen.
class Pickups : public MissionObjects {
protected:
    // Each test starts from 1000 coins, so an expected balance reads as 1000 plus the payouts so
    // far.
    void SetUp() override { mission({{"Coins", 1000}}); }
    // The relative velocity lies along z alone, so its magnitude equals `speed` when `speed` is
    // not negative.
    nw::Collision hit(nw::GameObject& other, float speed) {
        nw::Collision c;
        c.gameObject = other;
        c.collider = other.getComponent<nw::Collider>();
        c.rigidbody = other.getComponent<nw::Rigidbody>();
        c.relativeVelocity = {0, 0, speed};
        return c;
    }
};

// Both kinds pay 100, but only ring1 raises CollectCoins. The panel text shows the whole balance,
// 1200, not that count.
TEST_F(Pickups, RingsPayAtOnceAndRing1AlsoCountsForThePanel) {
    auto& ring = prop("ring", farAway());
    auto& ring1 = prop("ring1", farAway(10));
    money().onTriggerEnter(trigger(ring));
    EXPECT_EQ(coins(), 1100);
    EXPECT_FALSE(ring.activeSelf());
    EXPECT_EQ(gm().CollectCoins, 0);
    money().onTriggerEnter(trigger(ring1));
    EXPECT_EQ(coins(), 1200);
    EXPECT_EQ(gm().CollectCoins, 1);
    EXPECT_EQ(gm().coinsText->text, "1200");
}

// The kick pays 10. One second later the plain ring is refused and stays active for another try,
// while ring1 ignores the cool-down and takes the balance from 1010 to 1110. Two seconds after the
// kick the same plain ring pays.
TEST_F(Pickups, ARingRightAfterABallKickStaysButARing1IsTaken) {
    auto& ball = prop("ball", farAway());
    auto& ring = prop("ring", farAway(10));
    auto& ring1 = prop("ring1", farAway(20));
    money().onCollisionEnter(hit(ball, 8));
    ASSERT_EQ(coins(), 1010);
    runFor(1.0f);
    money().onTriggerEnter(trigger(ring));
    EXPECT_TRUE(ring.activeSelf());
    EXPECT_EQ(coins(), 1010);
    money().onTriggerEnter(trigger(ring1));
    EXPECT_EQ(coins(), 1110);
    runFor(1.0f);  // the kick's cool-down is over
    money().onTriggerEnter(trigger(ring));
    EXPECT_FALSE(ring.activeSelf());
    EXPECT_EQ(coins(), 1210);
}

// The bonus is worth 5000. The refused contact at 3 s must not restart the cool-down: if it did,
// the wait would last until 13 s and the check at 11 s would fail.
TEST_F(Pickups, TheCoinBonusCoolsDownForTenSecondsFromTheFirstContact) {
    auto& bonus = prop("coinBonus", farAway());
    money().onTriggerEnter(trigger(bonus));
    EXPECT_EQ(coins(), 6000);
    runFor(3);
    money().onTriggerEnter(trigger(bonus));
    EXPECT_EQ(coins(), 6000);
    EXPECT_TRUE(bonus.activeSelf());
    runFor(8);  // 11 s after the first contact
    EXPECT_FALSE(money().bonusCooling());
    money().onTriggerEnter(trigger(bonus));
    EXPECT_EQ(coins(), 11000);
}

// The threshold is inclusive: 4.9 pays nothing and leaves the ball kinematic, 5.0 pays 10 and
// frees it.
TEST_F(Pickups, ABallPaysFromFiveMetresASecondAndIsThrownUp) {
    struct Case {
        float speed;
        int coins;
        bool thrown;
    };
    for (Case c : {Case{4.9f, 1000, false}, Case{5.0f, 1010, true}}) {
        SCOPED_TRACE(c.speed);
        // Both cases share one mission, so the balance is put back to keep each expected total
        // independent of the case before.
        nw::prefs().setInt("Coins", 1000);
        auto& ball = prop("ball", farAway(c.speed * 10));
        money().onCollisionEnter(hit(ball, c.speed));
        EXPECT_EQ(coins(), c.coins);
        auto& rb = *ball.getComponent<nw::Rigidbody>();
        EXPECT_EQ(rb.isKinematic, !c.thrown);
        step(3);
        if (c.thrown)
            EXPECT_GT(rb.velocity().y, 1.0f);
        else
            EXPECT_FLOAT_EQ(rb.velocity().y, 0.0f);
    }
}

// The crash sets gameover and detaches the chase camera at once, but the mission ends only later:
// not yet at 1.4 s, ended by 1.6 s, and reported as failed by 2.7 s.
TEST_F(Pickups, AHurdleWithoutASavePointFailsOneAndAHalfSecondsLater) {
    auto& hurdle = prop("hurdle", farAway());
    auto* chase = gm().maincam->getComponent<nw::ChaseCamera>();
    money().onTriggerEnter(trigger(hurdle));
    EXPECT_TRUE(gm().gameover);
    EXPECT_FALSE(chase->playerCar);
    runFor(1.4f);
    EXPECT_FALSE(gm().missionEnded());
    runFor(0.2f);
    EXPECT_TRUE(gm().missionEnded());
    runFor(1.1f);
    EXPECT_TRUE(failed());
}

TEST_F(Pickups, GoalReachedDuringTheCrashDelayWins) {
    auto& hurdle = prop("hurdle", farAway());
    auto& finish = prop("finishLine", farAway(20));
    money().onTriggerEnter(trigger(hurdle));
    runFor(0.5f);
    money().onTriggerEnter(trigger(finish));
    EXPECT_FALSE(gm().win) << "the finish line gives nothing once a failure has started";
    gm().win = true;  // a checkpoint or enemy reaching the goal in the meantime
    // Long enough to outlast the crash delay, so a failure still pending would have shown by now.
    runFor(6);
    EXPECT_TRUE(succeeded());
    EXPECT_FALSE(failed());
}

// oncetime1 is the latch that lets one crash through. A hurdle hit after the goal must leave it
// unset, which is why the same hurdle can still crash the car once win is cleared.
TEST_F(Pickups, HurdlesAfterTheGoalOrASecondTimeDoNothing) {
    auto& hurdle = prop("hurdle", farAway());
    gm().win = true;
    money().onTriggerEnter(trigger(hurdle));
    EXPECT_FALSE(money().oncetime1);
    gm().win = false;
    gm().Savepoint = true;
    money().onTriggerEnter(trigger(hurdle));
    EXPECT_TRUE(money().oncetime1);
    EXPECT_TRUE(gm().WatchVideoAdPanel->activeSelf());
    EXPECT_TRUE(body().isKinematic);
    EXPECT_FALSE(gm().gameover) << "the continue offer decides";
    // Closed by hand so that a second crash would show itself by opening the panel again.
    gm().WatchVideoAdPanel->setActive(false);
    money().onTriggerEnter(trigger(hurdle));
    EXPECT_FALSE(gm().WatchVideoAdPanel->activeSelf()) << "no second crash before a continue";
    money().oncetime1 = false;  // what the continue does
    money().onTriggerEnter(trigger(hurdle));
    EXPECT_TRUE(gm().WatchVideoAdPanel->activeSelf());
}

TEST_F(Pickups, TheFinishLineWinsAndAnyTriggerRestoresFullSpeed) {
    auto& finish = prop("finishLine", farAway());
    nw::Time::setTimeScale(0.5f);
    money().onTriggerEnter(trigger(finish));
    EXPECT_TRUE(gm().win);
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1.0f);
    // Even a slow zone's contact brings the scale back to 1 in this handler.
    auto& slow = prop("slowZone", farAway(30));
    nw::Time::setTimeScale(0.5f);
    money().onTriggerEnter(trigger(slow));
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1.0f);
}

TEST_F(Pickups, WallsBreakBigRingsPraiseAndTheHelicopterFalls) {
    auto& wallProp = prop("wall", farAway());
    money().onTriggerEnter(trigger(wallProp));
    EXPECT_FLOAT_EQ(body().drag, 7.5f);
    for (auto& piece : wallProp.getComponent<game::wall>()->walls) {
        auto* rb = piece->getComponent<nw::Rigidbody>();
        EXPECT_FALSE(rb->isKinematic);
        EXPECT_FLOAT_EQ(rb->drag, 0.5f);
    }

    // Cleared after the wall set it to 7.5, so the same value below can only come from the big
    // ring.
    body().drag = 0;
    auto& big = prop("bigRing", farAway(30));
    money().onTriggerEnter(trigger(big));
    EXPECT_FALSE(big.activeSelf());
    EXPECT_FLOAT_EQ(body().drag, 7.5f);
    // Exactly one of the praise texts may be showing, whichever it is.
    int shown = 0;
    for (auto& t : money().randomtextp) shown += t->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    auto& heli = prop("helicopter", farAway(60));
    auto& hb = *heli.getComponent<nw::Rigidbody>();
    money().onCollisionEnter(hit(heli, 3));
    EXPECT_TRUE(hb.useGravity);
    // Gravity being switched on is not enough: the body must really be gaining downward speed,
    // which it would not if it were still kinematic.
    step(10);
    EXPECT_LT(hb.velocity().y, -0.5f);
}

}  // namespace
}  // namespace objects_test
