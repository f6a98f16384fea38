// The arcade driver on a road's generated lanes keeps within its lane round every bend of
// a winding test road, in both directions, and slows for the hairpin as the lane says;
// the physics car's driver slows to the lane's speed there in the lane's brake zones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "arcade/DrivingFixture.h"
#include "platform/packages/ArcadeCarAI.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarPhysicsAI.h"
#include "platform/packages/CarTemplate.h"
#include "platform/world/RoadLanes.h"
#include "platform/world/RoadPath.h"
#include "scenes/LaneNodes.h"

namespace nw::test {
namespace {

// An S-bend, a long straight and a hairpin, 10 m wide: two lanes of 5 m.
Road windingRoad() {
    return Road{{{{0, 0, -200}, 10},
                 {{0, 0, -120}, 10},
                 {{30, 0, -80}, 10},
                 {{0, 0, -40}, 10},
                 {{0, 0, 80}, 10},
                 {{18, 0, 100}, 10},
                 {{36, 0, 80}, 10},
                 {{36, 0, -200}, 10}}};
}

// How far `p` is from the lane's line (its points joined by straight pieces), in the plane.
float offLane(const Lane& lane, Vec3 p) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < lane.points.size(); ++i) {
        Vec3 a = lane.points[i].position, b = lane.points[i + 1].position;
        a.y = b.y = p.y = 0;
        const Vec3 ab = b - a;
        const float t = std::clamp(dot(p - a, ab) / std::max(dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, distance(p, a + ab * t));
    }
    return best;
}

class LaneDriving : public DrivingTest {};

TEST_F(LaneDriving, ADriverKeepsWithinHalfALaneRoundEveryBendBothWays) {
    const RoadPath road(windingRoad());
    const LaneRules rules;
    const auto lanes = roadLanes(road, 2, rules);
    ASSERT_EQ(lanes.size(), 2u);
    for (const Lane& lane : lanes) {
        SCOPED_TRACE(lane.forward ? "along the road" : "back");
        build([](Scene&) {});
        ground(6);
        GameObject& root = make("lane");
        const float brakeBelow = 8;  // m/s: the hairpin's nodes, not the S-bend's
        auto chain = scenes::buildLaneNodes(scene(), root, lane, "node", brakeBelow);
        ASSERT_EQ(chain.nodes.size(), lane.points.size());
        ASSERT_TRUE(std::any_of(chain.nodes.begin(), chain.nodes.end(),
                                [](auto* n) { return n->nodeSetting.brakeing; }));
        const Vec3 start = lane.points[0].position;
        const Vec3 towards = lane.points[1].position - start;
        const float yaw = std::atan2(towards.x, towards.z) * 180 / kPi;
        ArcadeCar& car = arcadeCar({.driver = true}, start + Vec3{0, 0.1f, 0}, yaw);
        auto& ai = car.gameObject().addComponent<ArcadeCarAI>();
        ai.currentNode = chain.nodes[1]->transform();
        ai.topSpeed = rules.cruise * 3.6f;
        ai.brakeSpeed = brakeBelow * 3.6f;
        ai.cornerGrip = rules.lateral;
        ai.lookAhead = 6;
        float worst = 0, slowest = 1000, fastest = 0;
        const float halfLane = 10.0f / 2 / 2;
        ASSERT_TRUE(stepUntil(
            [&] {
                const Vec3 p = car.transform().position();
                // The first metres are the start from standstill, off the line's end.
                if (ai.nodesPassed > 1) worst = std::max(worst, offLane(lane, p));
                // Between the start and the stop at the lane's end.
                if (ai.nodesPassed > 3 && ai.nodesPassed + 5 < static_cast<int>(chain.nodes.size()))
                    slowest = std::min(slowest, car.speed), fastest = std::max(fastest, car.speed);
                return ai.finished();
            },
            120))
            << "passed " << ai.nodesPassed << " of " << chain.nodes.size() << " nodes";
        EXPECT_LT(worst, halfLane);
        // Near the lane's cruise on the straights, down to the braking speed in the hairpin
        // without stopping.
        EXPECT_GT(fastest, rules.cruise * 3.6f - 10);
        EXPECT_LT(slowest, brakeBelow * 3.6f);
        EXPECT_GT(slowest, 5);
    }
}

TEST_F(LaneDriving, BrakeZonesSlowThePhysicsCarsDriverToTheirSpeed) {
    const RoadPath road(windingRoad());
    const Lane lane = roadLanes(road, 2)[0];
    // The hairpin's zone: the slowest, and where in it the lane is slowest.
    auto hairpin =
        std::min_element(lane.zones.begin(), lane.zones.end(),
                         [](const BrakeZone& a, const BrakeZone& b) { return a.speed < b.speed; });
    ASSERT_NE(hairpin, lane.zones.end());
    size_t slowest = hairpin->first;
    for (size_t k = hairpin->first; k <= hairpin->last; ++k)
        if (lane.points[k].speed < lane.points[slowest].speed) slowest = k;
    const float zoneKmh = hairpin->speed * 3.6f;
    for (bool zones : {true, false}) {
        SCOPED_TRACE(zones ? "with the zones" : "without them");
        build([](Scene&) {});
        ground(6);
        GameObject& root = make("lane");
        auto chain = scenes::buildLaneNodes(scene(), root, lane, "node", 0);
        if (zones) {
            ASSERT_FALSE(scenes::buildBrakeZones(scene(), root, lane, "zone", 5).empty());
        }
        const Vec3 start = lane.points[0].position;
        const Vec3 towards = lane.points[1].position - start;
        GameObject& car = buildCar(scene(), CarSpec{});
        car.transform().setPositionAndRotation(
            start + Vec3{0, 0.1f, 0},
            Quat::euler(0, std::atan2(towards.x, towards.z) * 180 / kPi, 0));
        auto& ai = car.addComponent<CarPhysicsAI>();
        for (auto* node : chain.nodes) ai.waypoints.push_back(node->transform());
        ai.currentWaypoint = 1;
        ai.topSpeed = LaneRules{}.cruise * 3.6f;
        const CarPhysics& physics = *car.getComponent<CarPhysics>();
        float atSlowest = 1000;  // km/h passing the lane's slowest point
        bool zoned = false;
        ASSERT_TRUE(stepUntil(
            [&] {
                zoned = zoned || ai.inBrakeZone();
                if (offLane(lane, car.transform().position()) < 2.5f &&
                    distance(car.transform().position(), lane.points[slowest].position) < 4)
                    atSlowest = std::min(atSlowest, std::fabs(physics.speed));
                return ai.reachedEnd();
            },
            120));
        ASSERT_LT(atSlowest, 1000) << "it came round the hairpin";
        EXPECT_EQ(zoned, zones);
        if (zones) {
            EXPECT_LT(atSlowest, zoneKmh + 3);
            EXPECT_GT(atSlowest, zoneKmh * 0.6f) << "slowed to the zone's speed, not stopped";
        } else {
            EXPECT_GT(atSlowest, zoneKmh + 4) << "its own planning alone takes the hairpin faster";
        }
    }
}

}  // namespace
}  // namespace nw::test
