// Whole missions through the real physics: the car drives itself along a test level's
// route and its triggers end the mission as they should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "objects/MissionObjectsFixture.h"

#include "platform/packages/CarPhysics.h"
#include "scenes/DataFiles.h"

namespace objects_test {
namespace {

using nlohmann::json;

json item(const char* type, float z, float x = 0) { return {{"type", type}, {"at", {x, 0, z}}}; }

class Drive : public MissionObjects {
protected:
    void TearDown() override {
        unsetenv("NITROWAY_DATA");
        MissionObjects::TearDown();
    }
    // Level 0 and the open modes' level 20 start at the origin facing +Z.
    void level(json content, int totalcheckpoint, json freeRide = json::array()) {
        auto folder = dataPath() / "tables";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::filesystem::path(NW_SOURCE_DATA_DIR) / "vehicles.json",
                                   folder / "vehicles.json");
        json levels = json::array();
        for (int i : {0, 20})
            levels.push_back({{"index", i}, {"time", 60}, {"reward", 500},
                              {"start", {{"position", {0, 0.6, 0}}, {"yaw", 0}}}});
        levels[0]["content"] = std::move(content);
        levels[0]["path"] = "straight";
        levels[0]["totalcheckpoint"] = totalcheckpoint;
        json tables{{"levels", levels}, {"freeRide", {{"content", std::move(freeRide)}, {"path", "straight"}}}};
        std::ofstream(folder / "levels.json") << tables.dump();
        setenv("NITROWAY_DATA", folder.c_str(), 1);
    }
    // Full throttle until the mission shows a panel or `limit` seconds pass.
    void driveUntilTheEnd(float limit = 40) {
        auto& car = *this->car().getComponent<nw::CarPhysics>();
        car.externalInput = true;
        double end = engine.time() + limit;
        while (engine.time() < end && !succeeded() && !failed()) {
            if (!gm().missionEnded()) car.throttleInput = 1;
            step(1);
        }
    }
};

TEST_F(Drive, PassingTheRoutesCheckpointsSucceeds) {
    level({item("checkpoint", 25), item("ring1", 35), item("checkpoint", 50)}, 2);
    mission({{"Coins", 0}});
    driveUntilTheEnd();
    EXPECT_TRUE(succeeded());
    EXPECT_FALSE(failed());
    EXPECT_EQ(gm().CollectCheckPoint, 2);
    EXPECT_EQ(gm().CollectCoins, 1);
    runFor(3);  // the count-up pays the base reward
    EXPECT_EQ(coins(), 100 + 500);
}

TEST_F(Drive, CrashingIntoAHurdleFails) {
    level({item("hurdle", 30), item("checkpoint", 60)}, 1);
    mission();
    driveUntilTheEnd();
    EXPECT_TRUE(failed());
    EXPECT_FALSE(succeeded());
}

TEST_F(Drive, TheFinishLineSucceedsAndCheckpointsOnTheWayOnlyCount) {
    level({item("checkpoint", 20), item("finishLine", 40)}, 0);
    mission();
    driveUntilTheEnd();
    EXPECT_TRUE(succeeded());
    EXPECT_EQ(gm().CollectCheckPoint, 1);
}

TEST_F(Drive, AFreeRideEndsAtItsEndPoint) {
    level(json::array(), 0, {item("checkpoint", 20), item("endPoint", 40)});
    mission({{"Mode", 1}});
    driveUntilTheEnd();
    EXPECT_TRUE(failed());
    EXPECT_EQ(gm().CollectCheckPoint, 1);
}

}  // namespace
}  // namespace objects_test
