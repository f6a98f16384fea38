// Traffic in the shipped missions: free ride drives the coast with cars round the player,
// none left far off out of sight; the player's switch, coin hunt and a
// career level without traffic have none.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/mission/GameManager.h"
#include "game/traffic/TrafficManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefStore.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

class MissionTraffic : public EngineTest {
protected:
    MissionTraffic() { ensurePhysics(engine); }
    game::TrafficManager* mission(const std::vector<std::pair<std::string, int>>& saved) {
        scenes::registerGameScenes(engine);
        for (const auto& [k, v] : saved) prefs().setInt(k, v);
        engine.loadScene(2);
        step(2);
        return engine.findObjectOfType<game::TrafficManager>();
    }
};

TEST_F(MissionTraffic, FreeRideHasCarsOnTheCoastRoundThePlayer) {
    game::TrafficManager* traffic = mission({{"Mode", 1}});
    ASSERT_NE(traffic, nullptr);
    EXPECT_FALSE(traffic->lanes.empty());
    EXPECT_EQ(static_cast<int>(traffic->pool.size()), traffic->maxCars);
    step(60 * 20);
    ASSERT_TRUE(game::GameManager::instance->vehicleObj);
    const Vec3 player = game::GameManager::instance->vehicleObj->transform().position();
    EXPECT_GE(traffic->activeCars(), 8);
    for (const auto& car : traffic->pool) {
        if (!car->activeSelf()) continue;
        // Farther off only while the player can still see it drive away.
        if (!traffic->inView(car->transform().position())) {
            EXPECT_LT(distance(car->transform().position(), player), traffic->despawnFar + 30);
        }
        EXPECT_GT(car->transform().position().y, -5) << "on the road, not fallen through";
    }
}

TEST_F(MissionTraffic, NoneWhereTheLevelOrThePlayerSaysNo) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> saved;
    };
    const Case cases[] = {
        {"free ride switched off", {{"Mode", 1}, {"Traffic", 0}}},
        {"coin hunt", {{"Mode", 2}, {"CoinsMode", 1}}},
        {"a career level", {{"Mode", 0}, {"LevelNo", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mission(c.saved), nullptr);
    }
}

}  // namespace
}  // namespace nw::test
