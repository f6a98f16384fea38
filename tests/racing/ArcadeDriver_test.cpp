// The arcade driver on AINode chains: it laps a closed loop and brakes at braking nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "arcade/DrivingFixture.h"
#include "game/racing/AINode.h"
#include "platform/packages/ArcadeCarAI.h"

namespace nw::test {
namespace {

using game::AINode;

class ArcadeDriverTest : public DrivingTest {
protected:
    // Nodes at `points`, each linked to the next (and the last to the first when closed).
    std::vector<AINode*> chain(const std::vector<Vec3>& points, bool closed) {
        std::vector<AINode*> nodes;
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject& o = make("node" + std::to_string(i));
            o.transform().setPosition(points[i]);
            nodes.push_back(&o.addComponent<AINode>());
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            bool last = i + 1 == nodes.size();
            if (!last || closed) nodes[i]->nextNode = &nodes[last ? 0 : i + 1]->transform();
            if (i > 0 || closed)
                nodes[i]->previousNode = &nodes[i == 0 ? nodes.size() - 1 : i - 1]->transform();
        }
        return nodes;
    }
    ArcadeCarAI& driver(ArcadeCar& car, AINode& first) {
        auto& ai = car.gameObject().addComponent<ArcadeCarAI>();
        ai.currentNode = &first.transform();
        return ai;
    }
};

// A 160 m by 100 m loop with cut corners, driven anticlockwise... clockwise seen from above.
std::vector<Vec3> loopPoints() {
    return {{0, 0, 0},    {0, 0, 60},   {15, 0, 80},  {60, 0, 80}, {75, 0, 60},
            {75, 0, -60}, {60, 0, -80}, {15, 0, -80}, {0, 0, -60}};
}

TEST_F(ArcadeDriverTest, LapsAClosedChainOfNodesTwice) {
    ground(4);
    std::vector<AINode*> nodes = chain(loopPoints(), true);
    ArcadeCar& car = arcadeCar({.driver = true}, {0, 0.1f, -20});
    ArcadeCarAI& ai = driver(car, *nodes[0]);
    const int laps = 2, perLap = static_cast<int>(nodes.size());
    float minUp = 1, furthest = 0;
    bool done = stepUntil(
        [&] {
            minUp = std::min(minUp, car.transform().up().y);
            Vec3 p = car.transform().position();
            // Stays on the loop: never far outside the box the nodes span.
            furthest = std::max({furthest, -p.x, p.x - 75, std::fabs(p.z) - 80});
            return ai.nodesPassed >= laps * perLap + 1;
        },
        120);
    ASSERT_TRUE(done) << "passed " << ai.nodesPassed << " nodes";
    EXPECT_EQ(ai.currentNode.get(), &nodes[1]->transform());  // back past the start node
    EXPECT_GT(minUp, 0.85f);
    EXPECT_LT(furthest, 12);
    EXPECT_FALSE(ai.finished());
}

// On a straight, the speed around the third node depends on its braking flag.
TEST_F(ArcadeDriverTest, SlowsToItsBrakingSpeedAtABrakingNode) {
    for (bool brakeing : {false, true}) {
        SCOPED_TRACE(brakeing);
        build([](Scene&) {});
        ground(6);
        std::vector<AINode*> nodes =
            chain({{0, 0, -150}, {0, 0, -50}, {0, 0, 50}, {0, 0, 150}, {0, 0, 250}}, false);
        nodes[2]->nodeSetting.brakeing = brakeing;
        ArcadeCar& car = arcadeCar({.driver = true}, {0, 0.1f, -250});
        ArcadeCarAI& ai = driver(car, *nodes[0]);
        ai.topSpeed = 130;
        ai.brakeSpeed = 50;
        float atNode = 1000, before = 0;
        ASSERT_TRUE(stepUntil(
            [&] {
                float z = car.transform().position().z;
                if (z < 20) before = std::max(before, car.speed);
                if (z > 35 && z < 55) atNode = std::min(atNode, car.speed);
                return ai.finished();
            },
            60));
        EXPECT_GT(before, 110);
        if (brakeing) {
            EXPECT_GT(atNode, 40);
            EXPECT_LT(atNode, 56);
        } else {
            EXPECT_GT(atNode, 110);
        }
        // At the open end it stands on its brakes near the last node.
        steps(250);
        EXPECT_LT(car.speed, 2);
        EXPECT_LT(std::fabs(car.transform().position().z - 250), 40);
    }
}

TEST_F(ArcadeDriverTest, SwitchedOffDriverHoldsTheCarAndResumesWhenSwitchedOn) {
    ground(4);
    std::vector<AINode*> nodes = chain(loopPoints(), true);
    ArcadeCar& car = arcadeCar({.driver = true}, {0, 0.1f, -20});
    ArcadeCarAI& ai = driver(car, *nodes[0]);
    ai.setEnabled(false);
    steps(150);
    EXPECT_LT(car.speed, 1);
    EXPECT_TRUE(car.brake);
    ai.setEnabled(true);
    steps(150);
    EXPECT_GT(car.speed, 30);
    EXPECT_FALSE(car.brake);
}

}  // namespace
}  // namespace nw::test
