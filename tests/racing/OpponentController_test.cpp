// The opponent controller's rules one by one: the release table, the assist strength,
// the stuck put-back, lap counting to the stop, spins at hurdles and sparks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/racing/M_VehicleControllerAI.h"
#include "game/racing/TurnAngleTrigger.h"
#include "platform/render/ParticleSystem.h"
#include "racing/RaceFixture.h"

namespace nw::test {
namespace {

using game::M_VehicleControllerAI;

TEST(ReleaseTable, ReleasesKeepsOrIgnoresByTurnTargetAndHeading) {
    struct Case {
        bool left;
        float target, y;
        bool released, keep;
    } cases[] = {
        {false, 90, 0, false, true},     {false, 90, 90, false, true},  // right at target steers on
        {false, 90, 90.5f, true, false}, {false, 90, 180, false, true},
        {false, 0, 0, false, true},      {false, 0, 10, true, false},
        {false, 0, 300, false, true},    {false, 180, 200, true, false},
        {false, 270, 271, true, false},  {false, 270, 270, false, true},
        {true, 0, 0, true, false},       {true, 0, 359, true, false},  // left wraps past 0
        {true, 0, 270, true, false},     {true, 0, 269, false, true},  // the far edge counts
        {true, 0, 45, false, true},      {true, 90, 89, true, false},
        {true, 90, 90, false, true},     {true, 180, 179, true, false},
        {true, 270, 269, true, false},   {true, 270, 300, false, true},
        {true, 270, 90, false, true},    {false, 45, 50, false, false},  // no such target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left ? "left " : "right ") + std::to_string(c.target) + " at " +
                     std::to_string(c.y));
        bool keep = true;
        EXPECT_EQ(game::turnReleased(c.left, c.target, c.y, keep), c.released);
        EXPECT_EQ(keep, c.keep);
    }
}

class OpponentTest : public RaceTest {
protected:
    void SetUp() override {
        build([](Scene&) {});
        gm_ = &controller(2);
        cps_ = track(*gm_, 4);
        grassGround(2);
    }
    // An opponent whose speed the test sets: its car is switched off and held in place.
    M_VehicleControllerAI& opponent(Vec3 at = {0, 0.1f, -60}, float yaw = 0) {
        car_ = &arcadeCar(
            {.name = "opponent", .tag = "Opponent", .LimitForwardSpeed = 200, .driver = true}, at,
            yaw);
        auto& ai = car_->gameObject().addComponent<M_VehicleControllerAI>();
        GameObject& sparks = make("sparks", &car_->gameObject());
        ai.psCollision = sparks.addComponent<ParticleSystem>();
        ai.psCollision->playOnAwake = false;
        ai.psCollision->stop(true);
        step(1);
        hold();
        return ai;
    }
    void hold() {
        car_->setEnabled(false);
        car_->rigidbody()->isKinematic = true;
    }
    Collider& turnZone(float steerAmount, float target, bool left) {
        BoxCollider& v = box("turnZone", {500, 0, 500}, {10, 10, 10}, true);
        auto& t = v.gameObject().addComponent<game::TurnAngleTrigger>();
        t.steerAmount = steerAmount;
        t.targetAngle = target;
        t.isLeft = left;
        return v;
    }
    void enter(M_VehicleControllerAI& ai, int cp) {
        ai.onTriggerEnter(*cps_[static_cast<size_t>(cp)]);
    }
    game::GameManager* gm_ = nullptr;
    std::vector<Collider*> cps_;
    ArcadeCar* car_ = nullptr;
};

TEST_F(OpponentTest, AssistStrengthFollowsSpeedRoadAndGrass) {
    M_VehicleControllerAI& ai = opponent();
    EXPECT_FLOAT_EQ(ai.currentAccel, 0.5f);
    Collider& zone = turnZone(1.5f, 90, false);
    car_->speed = 100;
    ai.onTriggerEnter(zone);
    EXPECT_FLOAT_EQ(ai.steerInputAI, 0.75f);  // no speed or road factor on entering
    EXPECT_TRUE(ai.isInTrigger);
    EXPECT_FLOAT_EQ(ai.targetAngle, 90);
    struct Case {
        float roadFactor;
        bool onGrass;
        float expected;
    } cases[] = {{1.2f, false, 0.54f}, {1, false, 0.45f}, {1.2f, true, 0}};
    for (const Case& c : cases) {
        ai.roadFactor = c.roadFactor;
        ai.isOnGrass = c.onGrass;
        ai.onTriggerStay(zone);
        EXPECT_NEAR(ai.steerInputAI, c.expected, 1e-5) << c.roadFactor << " " << c.onGrass;
    }
    EXPECT_FLOAT_EQ(game::assistSpeedFactor(79.9f), 0.5f);
    EXPECT_FLOAT_EQ(game::assistSpeedFactor(80), 0.6f);
    EXPECT_FLOAT_EQ(game::assistSpeedFactor(119.9f), 0.6f);
    EXPECT_FLOAT_EQ(game::assistSpeedFactor(120), 1);
    // Leaving any volume, a coin as much as the zone, ends the assist.
    ai.isOnGrass = true;
    BoxCollider& coin = box("coin", {600, 0, 600}, {1, 1, 1}, true);
    ai.onTriggerExit(coin);
    EXPECT_FALSE(ai.isInTrigger);
    EXPECT_FALSE(ai.canTriggerStay);
    EXPECT_FALSE(ai.isOnGrass);
    EXPECT_EQ(ai.steerInputAI, 0);
}

TEST_F(OpponentTest, GroundProbeReadsTheTurnRoadAndTheVerges) {
    M_VehicleControllerAI& ai = opponent({0, 0.1f, -60});
    struct Case {
        const char* tag;
        const char* name;
        float roadFactor, steer;
        bool onGrass;
    } cases[] = {{"TurnUpper", "road", 1.2f, 0, false},
                 {"TurnLower", "road", 1, 0, false},
                 {"Grass", "grassLower", 1, -1, true},
                 {"Grass", "grassUpper", 1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.name);
        BoxCollider& slab = box(c.name, {0, 0.05f, -60}, {6, 0.1f, 8});
        slab.gameObject().setTag(c.tag);
        ai.isInTrigger = true;
        ai.roadFactor = 1;
        step(1);
        EXPECT_FLOAT_EQ(ai.roadFactor, c.roadFactor);
        EXPECT_EQ(ai.isOnGrass, c.onGrass);
        EXPECT_FLOAT_EQ(car_->steer, c.steer);
        slab.gameObject().setActive(false);
        step(1);
    }
}

TEST_F(OpponentTest, AStalledCarIsPutBackAfterThreeSecondsBelowFiveInAll) {
    M_VehicleControllerAI& ai = opponent({0, 0.1f, -60});
    Vec3 saved = ai.lastSavedPos;
    auto runFor = [&](float speed, float seconds) {
        car_->speed = speed;
        step(static_cast<int>(seconds / kFrame + 0.5f));
    };
    runFor(2, 1);
    runFor(20, 2);  // driving fast does not clear the time
    EXPECT_EQ(ai.putBacks(), 0);
    EXPECT_NEAR(ai.speedTimer, 1, 0.05f);
    car_->transform().setPosition({30, 0.1f, 30});
    runFor(2, 1.9f);
    EXPECT_EQ(ai.putBacks(), 0);
    runFor(2, 0.2f);
    EXPECT_EQ(ai.putBacks(), 1);
    EXPECT_LT(ai.speedTimer, 0.2f);
    // Back where it started: nothing else was saved yet.
    Vec3 at = car_->transform().position();
    EXPECT_NEAR(at.x, saved.x, 0.01f);
    EXPECT_NEAR(at.z, saved.z, 0.01f);
    // A checkpoint's saved point puts it back a little past the checkpoint, on the heading
    // of the last turn zone, so it does not enter the checkpoint again.
    car_->transform().setPosition({0, 0.1f, 0});
    enter(ai, 0);
    ai.targetAngle = 90;  // a later zone's target does not change what was saved
    car_->transform().setPosition({30, 0.1f, 30});
    car_->speed = 2;
    step(static_cast<int>(3.1f / kFrame));
    EXPECT_EQ(ai.putBacks(), 2);
    at = car_->transform().position();
    EXPECT_NEAR(at.x, 0, 0.01f);
    EXPECT_NEAR(at.z, 7, 0.01f);
    EXPECT_NEAR(Mathf::deltaAngle(car_->transform().eulerAngles().y, 0), 0, 0.01f);
}

TEST_F(OpponentTest, ACarThatMeetsNoCheckpointForFortySecondsIsLostAndPutBack) {
    M_VehicleControllerAI& ai = opponent({0, 0.1f, -60});
    car_->speed = 60;  // knocked off the track, it drives on at speed
    car_->transform().setPosition({0, 0.1f, 0});
    enter(ai, 0);  // its last checkpoint
    car_->transform().setPosition({80, 0.1f, 80});
    step(static_cast<int>(39.8f / kFrame));
    EXPECT_EQ(ai.putBacks(), 0);
    step(static_cast<int>(0.4f / kFrame));
    EXPECT_EQ(ai.putBacks(), 1);
    Vec3 at = car_->transform().position();
    EXPECT_NEAR(at.x, 0, 0.01f);
    EXPECT_NEAR(at.z, 7, 0.01f);  // just past the checkpoint, as a stalled car
    EXPECT_EQ(ai.putBacks(), 1);
}

TEST_F(OpponentTest, CountsLapsFromMinusOneAndStopsAfterTotalLaps) {
    M_VehicleControllerAI& ai = opponent();
    car_->setEnabled(true);
    car_->rigidbody()->isKinematic = false;
    EXPECT_EQ(ai.checkPointCounter, -1);
    EXPECT_EQ(ai.totalCheckPoints, 4);
    int expected[] = {0, 1, 2, 3, 0, 1, 2, 3};
    for (int i = 0; i < 8; ++i) {
        enter(ai, i % 4);
        EXPECT_EQ(ai.checkPointCounter, i == 4 ? 0 : expected[i]) << "crossing " << i + 1;
    }
    EXPECT_EQ(ai.currentLap, 1);  // the 5th crossing (the start again) closed lap 1
    EXPECT_TRUE(car_->enabled());
    enter(ai, 2);  // not the one expected: saves the spot, counts nothing
    EXPECT_EQ(ai.checkPointCounter, 3);
    enter(ai, 0);  // the 9th expected crossing
    EXPECT_EQ(ai.currentLap, 2);
    EXPECT_FALSE(car_->enabled());
    EXPECT_FLOAT_EQ(car_->rigidbody()->drag, 2);
}

TEST_F(OpponentTest, BrakesForACarAheadAndPassesAStoppedOneOnTheFreerSideAfterASecond) {
    struct Case {
        const char* ahead;  // tag of what stands in the way
        float wallAt;       // x of a barrier beside the car
        int side;           // the pass expected: -1 left, +1 right, 0 none
    } cases[] = {{"Player", 4, -1}, {"Opponent", -4, 1}, {"Untagged", 4, 0}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ahead) + " ahead, wall at " + std::to_string(c.wallAt));
        M_VehicleControllerAI& ai = opponent({x, 0.1f, -60});
        car_->speed = 0;
        BoxCollider& obstacle = box("obstacle", {x, 0.8f, -53}, {2, 1.4f, 4});
        obstacle.gameObject().setTag(c.ahead);
        box("wall", {x + c.wallAt, 0.8f, -60}, {0.4f, 1.6f, 30});
        auto frame = [&] {
            car_->accelBack = 0;  // a held car never serves its brake request
            step(1);
        };
        for (int i = 0; i < static_cast<int>(0.9f / kFrame); ++i) frame();
        EXPECT_EQ(car_->accelBack, 1);  // braking while it waits
        EXPECT_EQ(ai.passing(), 0);
        for (int i = 0; i < static_cast<int>(0.2f / kFrame); ++i) frame();
        EXPECT_EQ(ai.passing(), c.side);
        if (c.side != 0) {
            EXPECT_EQ(car_->accelBack, 0);  // no braking for the car being passed
            EXPECT_GT(ai.steerInputUser * static_cast<float>(c.side), 0.4f);  // turning that way
            // Once the way ahead has been clear for a moment and the heading is back where
            // it was, the pass is over.
            obstacle.gameObject().setActive(false);
            for (int i = 0; i < static_cast<int>(0.6f / kFrame); ++i) frame();
            EXPECT_EQ(ai.passing(), 0);
        } else {
            EXPECT_EQ(car_->accelBack, 1);
        }
        x += 40;
    }
}

TEST_F(OpponentTest, HurdlesSpinAboveFiftyAndOnlySolidThingsSpark) {
    M_VehicleControllerAI& ai = opponent();
    auto hit = [&](const char* tag) {
        GameObject& o = make(std::string("thing") + tag);
        o.setTag(tag);
        Collision c;
        c.gameObject = o;
        c.contacts.push_back(ContactPoint{.point = {1, 1, -58}});
        ai.onCollisionEnter(c);
    };
    car_->speed = 50;
    hit("Road");
    EXPECT_FALSE(ai.psCollision->isPlaying());
    Vec3 still = car_->transform().position();
    float upright = ai.body->eulerAngles().y;
    hit("LeftHurdle");
    EXPECT_TRUE(ai.psCollision->isPlaying());
    step(15);  // half a spin, had one started: at exactly 50 the car neither turns nor slides
    EXPECT_NEAR(Mathf::deltaAngle(upright, ai.body->eulerAngles().y), 0, 0.5f);
    EXPECT_NEAR(distance(still, car_->transform().position()), 0, 0.01f);
    car_->rigidbody()->isKinematic = false;
    step(1);
    EXPECT_FALSE(car_->rigidbody()->isKinematic);

    car_->speed = 51;
    Vec3 from = car_->transform().position();
    float yaw = ai.body->eulerAngles().y;
    hit("RightHurdle");
    EXPECT_TRUE(car_->rigidbody()->isKinematic);
    step(15);
    EXPECT_GT(std::fabs(Mathf::deltaAngle(yaw, ai.body->eulerAngles().y)), 150);  // half-way
    step(20);
    EXPECT_FALSE(car_->rigidbody()->isKinematic);
    EXPECT_NEAR(Mathf::deltaAngle(yaw, ai.body->eulerAngles().y), 0, 0.5f);  // one full turn
    Vec3 to = car_->transform().position();
    EXPECT_NEAR(distance(Vec3{from.x, 0, from.z}, Vec3{to.x, 0, to.z}), 14.14f, 0.3f);
    EXPECT_LT(to.x, from.x);  // thrown toward its local (-10, 0, 10)
}

}  // namespace
}  // namespace nw::test
