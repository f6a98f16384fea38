// Traffic cars keep their distance: a car standing in the lane stops the one behind short
// of it; when it drives off, the one behind follows at a gap; a clear lane holds no one.
#include <gtest/gtest.h>

#include <vector>

#include "arcade/DrivingFixture.h"
#include "game/racing/AINode.h"
#include "game/traffic/TrafficCar.h"
#include "platform/packages/ArcadeCarAI.h"
#include "platform/world/RoadLanes.h"
#include "scenes/LaneNodes.h"

namespace nw::test {
namespace {

class TrafficCars : public DrivingTest {
protected:
    // A driven traffic car at `z` on a straight lane along +Z, heading for its second node.
    ArcadeCarAI& trafficCar(const scenes::LaneChain& lane, float z, size_t firstNode) {
        ArcadeCar& car = arcadeCar({.driver = true}, {0, 0.1f, z});
        auto& ai = car.gameObject().addComponent<ArcadeCarAI>();
        ai.currentNode = lane.nodes[firstNode]->transform();
        ai.topSpeed = 50;
        car.gameObject().addComponent<game::TrafficCar>();
        return ai;
    }
    scenes::LaneChain straightLane() {
        Lane lane;
        for (int i = 0; i <= 60; ++i)
            lane.points.push_back({{0, 0, -100 + 8.0f * static_cast<float>(i)}, 0, 14, false});
        return scenes::buildLaneNodes(scene(), make("lane"), lane, "node", 0);
    }
};

TEST_F(TrafficCars, ACarStandingInTheLaneStopsTheOneBehindAndItFollowsWhenItGoes) {
    ground(6);
    const scenes::LaneChain lane = straightLane();
    ArcadeCarAI& front = trafficCar(lane, 40, 18);
    ArcadeCarAI& behind = trafficCar(lane, -90, 2);
    front.setEnabled(false);  // stands on its handbrake
    auto gap = [&] { return front.transform().position().z - behind.transform().position().z; };
    bool touched = false;
    auto watch = [&] {
        touched = touched || gap() < 4.6f;  // two car lengths' centres less a little
        return false;
    };
    stepUntil(watch, 25);
    auto& behindCar = *behind.getComponent<ArcadeCar>();
    EXPECT_FALSE(touched);
    EXPECT_LT(behindCar.speed, 1) << "it waits";
    EXPECT_LT(gap(), 4.8f + 10) << "close behind, not far back";
    EXPECT_NEAR(behind.getComponent<game::TrafficCar>()->blockedAt(), 4, 2.5f);

    front.setEnabled(true);
    stepUntil(watch, 20);
    EXPECT_FALSE(touched);
    EXPECT_GT(behindCar.speed, 20) << "it follows";
    EXPECT_GT(behind.transform().position().z, 0);
}

TEST_F(TrafficCars, AClearLaneHoldsNoOne) {
    ground(6);
    const scenes::LaneChain lane = straightLane();
    ArcadeCarAI& car = trafficCar(lane, -90, 2);
    stepUntil([] { return false; }, 8);
    EXPECT_LT(car.holdSpeed, 0);
    EXPECT_GT(car.getComponent<ArcadeCar>()->speed, 40);
}

}  // namespace
}  // namespace nw::test
