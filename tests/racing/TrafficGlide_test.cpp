// Traffic far from the player glides along its lane without physics and takes its physics
// back near the player: on the lane at the lane's speed while gliding, with no jump in
// place, height or speed at the change, and never into a car ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/WheelCollider.h"
#include "platform/world/RoadLanes.h"
#include "platform/world/RoadPath.h"
#include "racing/TrafficFixture.h"
#include "world/TestRoads.h"

namespace nw::test {
namespace {

class TrafficGlide : public TrafficTest {};

TEST_F(TrafficGlide, AFarCarGlidesOnItsLaneAndTakesItsPhysicsBackWithoutAJump) {
    build([](Scene&) {});
    ground(6);
    const std::vector<Lane> lanes = roadLanes(RoadPath(ringRoad(250)), 2);
    auto& m = traffic(lanes, {50});
    playerAt({0, 0, -250}, 180);  // across the ring, looking away
    steps(1);
    m.place(0, 0, 0);
    GameObject& car = *m.pool[0];
    auto& body = *car.getComponent<Rigidbody>();
    Transform& wheel = *car.getComponent<ArcadeCar>()->wheels[0].model;

    // Gliding: kinematic, on the lane line, at the lane's speed, wheels turning.
    const Quat wheelBefore = wheel.rotation();
    stepUntil([] { return false; }, 4);
    ASSERT_TRUE(m.gliding(0));
    EXPECT_TRUE(body.isKinematic);
    EXPECT_LT(offLane(lanes[0], car.transform().position()), 0.2f);
    EXPECT_NEAR(car.transform().position().y, 0, 0.05f) << "at its resting height on the road";
    EXPECT_NEAR(body.velocity().magnitude(), lanes[0].points[0].speed, 0.5f);
    EXPECT_GT(angle(wheelBefore, wheel.rotation()), 1) << "its wheels turn";

    // The player waits 60 m down the lane, looking on along it: the car comes up from
    // behind, out of view, and has physics again at 80 m.
    const LanePoint& ahead = lanes[0].points[(lanes[0].points.size() / 4)];
    const LanePoint& beyond = lanes[0].points[(lanes[0].points.size() / 4) + 1];
    const Vec3 along = beyond.position - ahead.position;
    playerAt(ahead.position, std::atan2(along.x, along.z) * 180 / kPi);
    Vec3 last = car.transform().position();
    float glideSpeed = 0, wokeAt = -1, worstJump = 0, worstRise = 0, worstOff = 0;
    float worstLoss = 0;  // of speed, over the first second on physics
    float t = 0;
    stepUntil(
        [&] {
            t += 0.02f;
            const Vec3 now = car.transform().position();
            const float speed = body.velocity().magnitude();
            if (m.gliding(0)) {
                glideSpeed = speed;
            } else {
                if (wokeAt < 0) wokeAt = t;
                if (t < wokeAt + 1) worstLoss = std::max(worstLoss, glideSpeed - speed);
                worstRise = std::max(worstRise, std::fabs(body.velocity().y));
                worstOff = std::max(worstOff, offLane(lanes[0], now));
            }
            // A step never moves the car further than its speed carries it.
            worstJump = std::max(worstJump, distance(now, last) - glideSpeed * 0.02f);
            last = now;
            return wokeAt >= 0 && t > wokeAt + 2;
        },
        40);
    ASSERT_GE(wokeAt, 0) << "it has physics again near the player";
    EXPECT_FALSE(body.isKinematic);
    EXPECT_GT(distance(car.transform().position(), m.player->position()), 40);
    EXPECT_LT(worstLoss, 1.5f) << "on at the speed it glided with";
    EXPECT_NEAR(body.velocity().magnitude(), glideSpeed, 2);
    EXPECT_LT(worstJump, 0.08f);
    EXPECT_LT(worstRise, 0.5f) << "settles on its springs without a bounce";
    EXPECT_LT(worstOff, 1.25f) << "within half a lane of its lane";
    for (const CarWheel& w : car.getComponent<ArcadeCar>()->wheels)
        EXPECT_TRUE(w.collider->isGrounded());

    // Left far behind and out of view, it glides again.
    playerAt({0, 0, -250}, 180);
    stepUntil([&] { return m.gliding(0); }, 3);
    EXPECT_TRUE(m.gliding(0));
    EXPECT_LT(offLane(lanes[0], car.transform().position()), 1.25f);
}

TEST_F(TrafficGlide, AGlidingCarHoldsBackBehindAStandingCarAndStopsShortOfIt) {
    build([](Scene&) {});
    ground(9);
    Lane lane;
    for (int i = 0; i <= 100; ++i)
        lane.points.push_back({{0, 0, -400 + 8.0f * static_cast<float>(i)}, 0, 14, false});
    auto& m = traffic({lane}, {50, 50});
    playerAt({0, 0, 60}, 0);  // looking on along +Z: the lane behind is out of view
    steps(1);
    m.place(0, 0, 49);  // z = -8, 68 m behind the player: on physics
    m.pool[0]->getComponent<ArcadeCarAI>()->setEnabled(false);  // stands on its handbrake
    m.place(1, 0, 10);                                          // z = -320: gliding
    ASSERT_FALSE(m.gliding(0));
    ASSERT_TRUE(m.gliding(1));
    const Transform& front = m.pool[0]->transform();
    const Transform& behind = m.pool[1]->transform();
    float closest = 1e9f, wokeAtGap = -1;
    stepUntil(
        [&] {
            const float gap = front.position().z - behind.position().z;
            closest = std::min(closest, gap);
            if (wokeAtGap < 0 && !m.gliding(1)) wokeAtGap = gap;
            return false;
        },
        40);
    EXPECT_GT(closest, 4.6f + 2) << "never into it";
    EXPECT_LT(closest, 4.6f + 12) << "close behind, not far back";
    EXPECT_LT(m.pool[1]->getComponent<ArcadeCar>()->speed, 1);
    EXPECT_GT(wokeAtGap, 0) << "it had physics again before it stopped";
}

TEST_F(TrafficGlide, ACarInViewGlidesOnlyWhileTooFarOffForItsPhysicsToShow) {
    build([](Scene&) {});
    ground(9);
    Lane lane;
    for (int i = 0; i <= 100; ++i)
        lane.points.push_back({{0, 0, -400 + 8.0f * static_cast<float>(i)}, 0, 14, false});
    auto& m = traffic({lane}, {50});
    playerAt({0, 0, 0}, 180);  // looking down the lane at the car coming
    steps(1);
    m.place(0, 0, 10);  // z = -320, in view
    const Transform& car = m.pool[0]->transform();
    float glidedInViewTo = 1e9f, wokeAt = -1;
    stepUntil(
        [&] {
            const float d = distance(car.position(), m.player->position());
            if (m.gliding(0)) glidedInViewTo = std::min(glidedInViewTo, d);
            if (!m.gliding(0) && wokeAt < 0) wokeAt = d;
            return wokeAt >= 0;
        },
        30);
    EXPECT_TRUE(m.inView(car.position()));
    EXPECT_LT(glidedInViewTo, m.seenWithin + 1) << "it glided in view while far off";
    EXPECT_GT(wokeAt, m.seenWithin - 2) << "and has physics as soon as it is near enough";
    EXPECT_LT(wokeAt, m.seenWithin);
}

}  // namespace
}  // namespace nw::test
