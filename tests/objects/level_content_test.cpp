// Levels from data: reading the level file, placing props along the route, and the
// checkpoint chain the builder sets up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/mission/RouteInfo.h"
#include "game/objects/checkpoint.h"
#include "platform/core/Log.h"
#include "scenes/DataFiles.h"
#include "scenes/LevelContent.h"
#include "scenes/RoutePlacer.h"
#include "scenes/WorldBuild.h"
#include "support/EngineFixture.h"

namespace objects_test {
namespace {

using nlohmann::json;
using nw::GameObject;
namespace props = scenes::props;

scenes::ContentItem item(const std::string& type, float z, float x = 0) {
    scenes::ContentItem c;
    c.type = type;
    c.at = {x, 0, z};
    return c;
}

class LevelContentTest : public nw::test::EngineTest {
protected:
    // A levels.json of our own in place of the shipped one.
    void levelFile(const json& tables) {
        auto folder = dataPath() / "tables";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "levels.json") << tables.dump();
        // Prop types are checked against the folder's prefab files.
        std::filesystem::copy(std::filesystem::path(NW_SOURCE_DATA_DIR) / "prefabs",
                              folder / "prefabs",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::skip_existing);
        engine.contentDir = folder.string();
    }
    // Builds `content` on a fresh level root, straight ahead of the origin.
    GameObject& level(scenes::LevelContent content) {
        content.straight = true;
        GameObject& root = make("level");
        scenes::buildLevelContent(scene(), root, kit, content, {{0, 0, 0}, 0});
        return root;
    }
    static std::vector<GameObject*> childrenNamed(GameObject& root, const std::string& name) {
        std::vector<GameObject*> out;
        for (size_t i = 0; i < root.transform().childCount(); ++i) {
            GameObject& c = root.transform().child(i).gameObject();
            if (c.name() == name) out.push_back(&c);
        }
        return out;
    }
    props::Kit kit;
};

TEST_F(LevelContentTest, OnlyTheFirstCheckpointShowsAndEachLeadsToTheNext) {
    build([](nw::Scene&) {});
    scenes::LevelContent content;
    content.totalcheckpoint = 3;
    // Out of order among other props: the route is the order in the file.
    content.items = {item("checkpoint", 40), item("ring", 10), item("checkpoint", 80),
                     item("checkpoint", 120)};
    GameObject& root = level(content);
    auto cps = childrenNamed(root, "checkpoint");
    ASSERT_EQ(cps.size(), 3u);
    EXPECT_TRUE(cps[0]->activeSelf());
    EXPECT_FALSE(cps[1]->activeSelf());
    EXPECT_FALSE(cps[2]->activeSelf());
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& links = cps[i]->getComponent<game::checkpoint>()->Checkpoints;
        // Its own marker first, then the checkpoint after it.
        ASSERT_EQ(links.size(), i < 2 ? 2u : 1u);
        EXPECT_EQ(links[0].get(), &cps[i]->transform().child(0).gameObject());
        if (i < 2) {
            EXPECT_EQ(links[1].get(), cps[i + 1]);
        }
    }
    auto* info = root.getComponent<game::RouteInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->totalcheckpoint, 3);
    ASSERT_EQ(info->route.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(info->route[i].get(), cps[i]);
}

TEST_F(LevelContentTest, AFinaleWithNoRivalBeforeItIsSkippedAndTheRestBuilt) {
    build([](nw::Scene&) {});
    scenes::LevelContent content;
    content.items = {item("finale", 10), item("ring", 20)};
    GameObject& root = level(content);
    EXPECT_EQ(root.transform().childCount(), 1u);
    EXPECT_TRUE(nw::Log::contains("prop 'finale' in level is unknown or misses what it needs",
                                  nw::LogLevel::Error));
}

TEST_F(LevelContentTest, UnknownPropTypesAreDroppedWhenTheLevelFileIsRead) {
    json level0 = {{"index", 0},
                   {"content",
                    {{{"type", "checkpoint"}, {"at", {0, 0, 40}}},
                     {{"type", "rocket"}, {"at", {0, 0, 50}}},
                     {{"at", {0, 0, 60}}},
                     {{"type", "ring"}, {"at", {0, 0, 70}}}}}};
    levelFile({{"levels", {level0}},
               {"freeRide", {{"content", {{{"type", "Ring"}}, {{"type", "endPoint"}}}}}}});

    auto levels = scenes::loadLevels();
    const auto& items = levels[0].content.items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].type, "checkpoint");
    EXPECT_EQ(items[1].type, "ring");
    EXPECT_EQ(items[1].at.z, 70);
    EXPECT_TRUE(nw::Log::contains("levels.json: level 0, prop 1 has the unknown type 'rocket'",
                                  nw::LogLevel::Error));
    EXPECT_TRUE(nw::Log::contains("levels.json: level 0, prop 2 has no type", nw::LogLevel::Error));

    // Type names are matched exactly.
    auto freeRide = scenes::loadModeContent("freeRide");
    ASSERT_EQ(freeRide.items.size(), 1u);
    EXPECT_EQ(freeRide.items[0].type, "endPoint");
    EXPECT_TRUE(nw::Log::contains("levels.json: freeRide, prop 0 has the unknown type 'Ring'",
                                  nw::LogLevel::Error));
}

TEST_F(LevelContentTest, ABadPropFieldIsLoggedWithItsPropAndFallsBack) {
    json level0 = {{"index", 0},
                   {"content",
                    {{{"type", "tunnel"}, {"at", {0, 0, 50}}, {"length", 1e9}},
                     {{"type", "rival"}, {"at", {0, 0, 50}}, {"length", -5}},
                     {{"type", "ring"}, {"at", "far"}, {"yaw", "left"}}}}};
    levelFile({{"levels", {level0}}});
    const auto items = scenes::loadLevels()[0].content.items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].length, 30) << "a tunnel that would never finish building";
    EXPECT_EQ(items[0].at.z, 50);
    EXPECT_EQ(items[1].length, 30);
    EXPECT_EQ(items[2].at, (nw::Vec3{0, 0, 0}));
    EXPECT_EQ(items[2].yaw, 0);
    for (const char* line : {"levels.json: level 0, prop 0: field 'length' is out of range",
                             "levels.json: level 0, prop 1: field 'length' is out of range",
                             "levels.json: level 0, prop 2: field 'at' is not three numbers",
                             "levels.json: level 0, prop 2: field 'yaw' is not a number"})
        EXPECT_TRUE(nw::Log::contains(line, nw::LogLevel::Error)) << line;
}

TEST_F(LevelContentTest, EveryPropOfTheShippedLevelsIsKnown) {
    scenes::loadLevels();
    scenes::loadModeContent("freeRide");
    scenes::loadModeContent("coinHunt");
    for (const auto& l : nw::Log::lines()) ADD_FAILURE() << l.text;
}

// The shipped free ride is longer than a lap of the ring: placed as written, its end
// point would sit a few metres behind the start marker.
TEST_F(LevelContentTest, TheShippedFreeRideEndsWellClearOfItsStart) {
    scenes::LevelContent ride = scenes::loadModeContent("freeRide");
    ASSERT_FALSE(ride.straight);
    const scenes::ContentItem* end = nullptr;
    for (const auto& i : ride.items)
        if (i.type == "endPoint") end = &i;
    ASSERT_NE(end, nullptr);
    const props::Pose start{scenes::loadLevels()[20].start, 0};
    const scenes::RoutePlacer route = scenes::placerFor(start, ride);
    nw::Vec3 startOnGround{start.position.x, 0, start.position.z};
    EXPECT_GT(nw::distance(route.at(*end).position, startOnGround), 40);
}

TEST_F(LevelContentTest, ARouteShorterThanALapIsPlacedAsWritten) {
    // A quarter of the ring ahead of a start at the ring's +Z point, 3 m right of centre.
    const float quarter = nw::kPi / 2 * scenes::kRingRadius;
    scenes::LevelContent content;
    content.items = {item("ring", quarter, 3)};
    const scenes::RoutePlacer route =
        scenes::placerFor({{0, 0.6f, scenes::kRingRadius}, 90}, content);
    nw::Vec3 p = route.at(content.items[0]).position;
    EXPECT_NEAR(p.x, scenes::kRingRadius - 3, 1e-3);
    EXPECT_NEAR(p.z, 0, 1e-3);
}

}  // namespace
}  // namespace objects_test
