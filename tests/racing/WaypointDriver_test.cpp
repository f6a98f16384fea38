// The physics car's waypoint driver: it reaches the last waypoint and stops there, holds
// a brake zone's target speed while inside, and starts where the level says.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "arcade/DrivingFixture.h"
#include "game/mission/GameManager.h"
#include "game/racing/AIBrakeZone.h"
#include "game/racing/waypointno.h"
#include "platform/core/Log.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarPhysicsAI.h"
#include "platform/packages/CarTemplate.h"
#include "platform/packages/DriverSteering.h"

namespace nw::test {
namespace {

// Puts a built car with a waypoint driver on flat ground and checks what it does through the
// driver's index, the car's speed and its position. Each test lays the ground, creates the car
// with its waypoints and sets the starting fields before the first step, because that is the state
// the components start from. The brake zone tests add a volume across the path, and the derived
// fixture adds a mission level that picks the starting waypoint.
class WaypointDriverTest : public DrivingTest {
protected:
    // Each point becomes its own scene object, and the driver gets the transforms in the order
    // given, so an index into `points` is also a value of `currentWaypoint`.
    CarPhysicsAI& physicsCar(Vec3 at, const std::vector<Vec3>& points) {
        GameObject& car = buildCar(scene(), CarSpec{});
        car.transform().setPosition(at);
        auto& ai = car.addComponent<CarPhysicsAI>();
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject& w = make("waypoint" + std::to_string(i));
            w.transform().setPosition(points[i]);
            ai.waypoints.push_back(&w.transform());
        }
        return ai;
    }
    static CarPhysics& carOf(CarPhysicsAI& ai) { return *ai.getComponent<CarPhysics>(); }
    // `size` is the full extent, so a length of 150 centred on z 25 covers -50 to 100. The zone
    // sits on the same object as its collider, which lets a test get from one to the other.
    game::AIBrakeZone& brakeZone(Vec3 centre, Vec3 size, float targetSpeed) {
        BoxCollider& volume = box("brakeZone", centre, size, true);
        auto& zone = volume.gameObject().addComponent<game::AIBrakeZone>();
        zone.targetSpeed = targetSpeed;
        return zone;
    }
};

TEST_F(WaypointDriverTest, ReachesTheLastWaypointRoundABendAndStopsThere) {
    ground(6);
    CarPhysicsAI& ai =
        physicsCar({0, 0.1f, -200}, {{0, 0, -120}, {0, 0, 0}, {60, 0, 40}, {140, 0, 40}});
    CarPhysics& car = carOf(ai);
    float minUp = 1, fastest = 0;
    ASSERT_TRUE(stepUntil(
        [&] {
            minUp = std::min(minUp, car.transform().up().y);
            fastest = std::max(fastest, car.speed);
            return ai.reachedEnd();
        },
        90));
    // Four waypoints, so 3 is the last index: arriving doesn't move it past the end of the list.
    EXPECT_EQ(ai.currentWaypoint, 3);
    EXPECT_GT(fastest, 80);  // it drove, not crept
    // The y of the up vector is the cosine of the tilt, so 0.85 allows a lean of about 32 degrees
    // at worst.
    EXPECT_GT(minUp, 0.85f);
    steps(200);
    EXPECT_LT(std::fabs(car.speed), 2);
    EXPECT_LT(flatDistance(car.transform().position(), {140, 0, 40}), 12);
}

TEST_F(WaypointDriverTest, HoldsABrakeZonesTargetSpeedInsideAndSpeedsUpAfter) {
    ground(6);
    CarPhysicsAI& ai = physicsCar({0, 0.1f, -280}, {{0, 0, -200}, {0, 0, 280}});
    ai.topSpeed = 120;
    brakeZone({0, 1, 25}, {12, 4, 150}, 50);  // z from -50 to 100
    CarPhysics& car = carOf(ai);
    float before = 0, lowest = 1000, highest = 0, after = 0;
    ASSERT_TRUE(stepUntil(
        [&] {
            float z = car.transform().position().z;
            // Neither range samples z from -50 to 0, which leaves the car that stretch to brake in
            // before its speed is held to the target.
            if (z < -50) before = std::max(before, car.speed);
            if (z > 0 && z < 100) {  // settled inside
                lowest = std::min(lowest, car.speed);
                highest = std::max(highest, car.speed);
                // EXPECT rather than ASSERT, since ASSERT returns without a value and can't be
                // used in a lambda that returns bool.
                EXPECT_TRUE(ai.inBrakeZone());
            }
            if (z > 100) after = std::max(after, car.speed);
            return z > 220;
        },
        60));
    EXPECT_GT(before, 100);
    EXPECT_GT(lowest, 42);
    EXPECT_LT(highest, 58);
    EXPECT_GT(after, 80);
    EXPECT_FALSE(ai.inBrakeZone());
}

// A zone switched off reports no exit; the driver must not stay slowed by it.
TEST_F(WaypointDriverTest, ForgetsABrakeZoneWhoseColliderIsSwitchedOff) {
    ground(6);
    CarPhysicsAI& ai = physicsCar({0, 0.1f, -280}, {{0, 0, -200}, {0, 0, 280}});
    ai.topSpeed = 120;
    game::AIBrakeZone& zone = brakeZone({0, 1, 100}, {12, 4, 300}, 40);  // z from -50 to 250
    CarPhysics& car = carOf(ai);
    ASSERT_TRUE(stepUntil([&] { return car.transform().position().z > 20; }, 60));
    EXPECT_LT(car.speed, 48);
    // The car has just passed z 20 and the volume runs on to 250, so it is still inside when the
    // collider goes.
    zone.getComponent<BoxCollider>()->setEnabled(false);
    steps(200);
    EXPECT_FALSE(ai.inBrakeZone());
    EXPECT_GT(car.speed, 80);
}

TEST_F(WaypointDriverTest, SwitchedOffDriverHoldsItsCar) {
    ground(4);
    CarPhysicsAI& ai = physicsCar({0, 0.1f, -100}, {{0, 0, 0}, {0, 0, 100}});
    // Switched off before the first step, so the car is held from standstill.
    ai.setEnabled(false);
    steps(150);
    EXPECT_LT(std::fabs(carOf(ai).speed), 1);
    ai.setEnabled(true);
    steps(150);
    EXPECT_GT(carOf(ai).speed, 30);
}

TEST_F(WaypointDriverTest, AnIndexOutsideTheListIsLoggedAndStartsAtTheNearestEnd) {
    ground(4);
    CarPhysicsAI& ai = physicsCar({0, 0.1f, -100}, {{0, 0, -50}, {0, 0, 0}, {0, 0, 50}});
    ai.currentWaypoint = 7;
    steps(2);
    EXPECT_EQ(ai.currentWaypoint, 2);
    EXPECT_TRUE(Log::contains("outside its 3 waypoints", LogLevel::Error));
}

// Adds the mission level. The tests declared on the base fixture are not run again for this one.
class WaypointNoTest : public WaypointDriverTest {
protected:
    game::GameManager& missionAtLevel(int level) {
        auto& gm = make("GameManager").addComponent<game::GameManager>();
        gm.currentLevel = level;
        return gm;
    }
};

TEST_F(WaypointNoTest, StartsTheDriverAtTheCurrentLevelsWaypoint) {
    missionAtLevel(3);
    CarPhysicsAI& ai =
        physicsCar({0, 0.1f, 0}, {{0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 40}, {0, 0, 50}});
    auto& start = ai.gameObject().addComponent<game::waypointno>();
    // The level is a zero-based index: level 3 picks the fourth entry, 4. Being one off either way
    // would give 2 or 1.
    start.leveldata = {{0}, {1}, {2}, {4}, {1}};
    step(1);
    EXPECT_EQ(ai.currentWaypoint, 4);
}

TEST_F(WaypointNoTest, ALevelMissingFromTheTableIsLoggedAndLeavesTheDriverAlone) {
    missionAtLevel(20);
    CarPhysicsAI& ai = physicsCar({0, 0.1f, 0}, {{0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
    ai.currentWaypoint = 1;
    auto& start = ai.gameObject().addComponent<game::waypointno>();
    // Both entries are 2 while the driver starts at 1, so using either of them for level 20 would
    // show.
    start.leveldata = {{2}, {2}};
    step(1);
    EXPECT_EQ(ai.currentWaypoint, 1);
    EXPECT_TRUE(Log::contains("no start waypoint for level 20", LogLevel::Error));
}

}  // namespace
}  // namespace nw::test
