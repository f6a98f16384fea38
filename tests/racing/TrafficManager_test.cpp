// Traffic round the player: the opening cars are there from the first step, and after that
// cars appear only out of sight, and never on top of another car or the player, up to what
// the lanes ask for and never past the cap; cars left far behind go back to the pool and
// come again near where the player now is.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "arcade/DrivingFixture.h"
#include "game/traffic/TrafficCar.h"
#include "game/traffic/TrafficManager.h"
#include "platform/packages/ArcadeCarAI.h"
#include "platform/world/RoadLanes.h"
#include "platform/world/RoadPath.h"
#include "scenes/LaneNodes.h"
#include "world/TestRoads.h"

namespace nw::test {
namespace {

class Traffic : public DrivingTest {
protected:
    game::TrafficManager& traffic(float perKm, int poolSize) {
        ground(8);
        GameObject& root = make("traffic");
        auto& manager = root.addComponent<game::TrafficManager>();
        int n = 0;
        for (const Lane& lane : roadLanes(RoadPath(ringRoad(300)), 2)) {
            auto chain =
                scenes::buildLaneNodes(scene(), root, lane, "lane" + std::to_string(n++), 0);
            game::TrafficManager::Lane l;
            for (auto* node : chain.nodes) l.nodes.push_back(node->transform());
            l.perKm = perKm;
            manager.lanes.push_back(l);
        }
        for (int i = 0; i < poolSize; ++i) {
            ArcadeCar& car = arcadeCar({.driver = true}, {0, -50.0f - 5 * i, 0});
            car.gameObject().addComponent<ArcadeCarAI>().topSpeed = 50;
            car.gameObject().addComponent<game::TrafficCar>();
            car.gameObject().setActive(false);  // as the scene hands them over
            manager.pool.push_back(car.gameObject());
        }
        GameObject& player = make("player");
        player.transform().setPositionAndRotation({0, 0, 300}, Quat::euler(0, 90, 0));
        manager.player = player.transform();
        was_.clear();
        sawFill_ = false;
        opened_ = 0;
        return manager;
    }
    // Runs `seconds`, checking each car as it appears (the opening cars, there before
    // anything is drawn, may be in sight); returns the most active at once.
    int watch(game::TrafficManager& m, float seconds) {
        was_.resize(m.pool.size(), false);
        int most = 0;
        stepUntil(
            [&] {
                const bool opening = m.filled() && !sawFill_;
                if (opening) sawFill_ = true, opened_ = m.activeCars();
                for (size_t i = 0; i < m.pool.size(); ++i) {
                    const bool now = m.pool[i]->activeSelf();
                    if (now && !was_[i]) {
                        const Vec3 p = m.pool[i]->transform().position();
                        SCOPED_TRACE(i);
                        if (!opening) {
                            EXPECT_FALSE(m.inView(p)) << "appeared in sight";
                        }
                        EXPECT_GE(distance(p, m.player->position()), m.spawnNear - 1);
                        for (size_t j = 0; j < m.pool.size(); ++j) {
                            if (j == i || !m.pool[j]->activeSelf()) continue;
                            const float apart =
                                m.laneOf(j) == m.laneOf(i) ? m.spacing : m.spacingAcross;
                            EXPECT_GE(distance(p, m.pool[j]->transform().position()), apart - 1)
                                << "appeared on top of car " << j;
                        }
                    }
                    was_[i] = now;
                }
                most = std::max(most, m.activeCars());
                return false;
            },
            seconds);
        return most;
    }
    std::vector<bool> was_;  // active at the last step watched
    bool sawFill_ = false;   // the step that put the opening cars on the road was watched
    int opened_ = 0;         // cars on the road after that step
};

TEST_F(Traffic, CarsAppearOutOfSightApartUpToWhatTheLanesAskFor) {
    struct Case {
        float perKm;
        int pool, cap, expected;
        bool allAtOnce;  // the opening step has room for them all, 25 m apart
    };
    // Two lanes of about 1.9 km: 2 a km asks for 8 cars; 10 a km for 38, capped.
    const Case cases[] = {
        {2, 20, 20, 8, true}, {10, 20, 20, 20, false}, {10, 6, 20, 6, true}, {10, 20, 5, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perKm);
        build([](Scene&) {});
        auto& m = traffic(c.perKm, c.pool);
        m.maxCars = c.cap;
        m.spawnFar = 400;  // the whole ring is in reach
        const int most = watch(m, 40);
        EXPECT_EQ(most, c.expected);
        // Both directions get their share.
        int alongTheRoad = 0;
        for (size_t i = 0; i < m.pool.size(); ++i) alongTheRoad += m.laneOf(i) == 0 ? 1 : 0;
        EXPECT_GE(alongTheRoad, m.activeCars() / 3);
        EXPECT_LE(alongTheRoad, m.activeCars() - m.activeCars() / 3);
        if (c.allAtOnce) {
            EXPECT_EQ(opened_, c.expected) << "all on the road from the first step";
        } else {
            EXPECT_GT(opened_, c.expected / 2);
        }
    }
}

TEST_F(Traffic, CarsLeftFarBehindGoBackAndComeAgainNearThePlayer) {
    build([](Scene&) {});
    auto& m = traffic(6, 10);
    watch(m, 20);
    ASSERT_GT(m.activeCars(), 3);
    // The player is suddenly far off the ring, looking away from it.
    m.player->setPositionAndRotation({0, 0, 900}, Quat::euler(0, 0, 0));
    watch(m, 10);
    EXPECT_EQ(m.activeCars(), 0) << "none is left where nobody is";
    m.player->setPositionAndRotation({0, 0, -300}, Quat::euler(0, 90, 0));
    watch(m, 20);
    EXPECT_GT(m.activeCars(), 3);
    for (const auto& car : m.pool) {
        if (!car->activeSelf()) continue;
        EXPECT_LT(distance(car->transform().position(), m.player->position()), m.despawnFar);
    }
}

}  // namespace
}  // namespace nw::test
