// Levels from data: reading the level file, placing props along the route, and the
// checkpoint chain the builder sets up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/mission/RouteInfo.h"
#include "game/objects/checkpoint.h"
#include "platform/core/Log.h"
#include "scenes/DataFiles.h"
#include "scenes/LevelContent.h"
#include "scenes/LevelPlace.h"
#include "scenes/RoutePlacer.h"
#include "scenes/WorldCache.h"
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
        scenes::buildLevelContent(scene(), root, kit, content, props::Pose{{0, 0, 0}, 0});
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

// The shipped free ride is longer than a lap of its road: placed as written, its end
// point would sit a few metres behind the start marker.
TEST_F(LevelContentTest, TheShippedFreeRideEndsWellClearOfItsStart) {
    scenes::LevelContent ride = scenes::loadModeContent("freeRide");
    ASSERT_FALSE(ride.straight);
    const scenes::ContentItem* end = nullptr;
    for (const auto& i : ride.items)
        if (i.type == "endPoint") end = &i;
    ASSERT_NE(end, nullptr);
    const scenes::LevelEntry open = scenes::loadLevels()[20];
    auto plan = scenes::worldPlan(scenes::worldOf(open));
    const scenes::RouteStart start = scenes::levelStart(open, *plan, "level 20");
    ASSERT_NE(start.road, nullptr);
    const scenes::RoutePlacer route = scenes::placerFor(start, ride);
    EXPECT_GT(nw::distance(route.at(*end).position, start.road->place(start.distance, 0)), 40);
}

// Along a closed road of known length, from a start part of the way round: a route
// shorter than a lap stands where it is written, a longer one is pressed into 92 % of a
// lap, and offsets are to the right of the heading.
TEST_F(LevelContentTest, PropsStandByDistanceAlongTheRoadAndOffsetFromItsCentre) {
    nw::Road circle;
    circle.closed = true;
    for (int i = 0; i < 64; ++i) {  // a circle of radius 100, clockwise from +Z
        const float a = static_cast<float>(i) * 2 * nw::kPi / 64;
        circle.points.push_back({{100 * std::sin(a), 0, 100 * std::cos(a)}, 10, 0});
    }
    const nw::RoadPath road(circle);
    const float lap = road.length();
    ASSERT_NEAR(lap, 2 * nw::kPi * 100, 1);
    const scenes::RouteStart start({}, &road, lap / 4);  // at +X, heading -Z

    scenes::LevelContent content;
    content.items = {item("ring", lap / 4, 3)};
    const scenes::RoutePlacer route = scenes::placerFor(start, content);
    const props::Pose p = route.at(content.items[0]);
    EXPECT_NEAR(p.position.x, 0, 0.5);  // half a lap from +Z: at -Z, heading -X
    EXPECT_NEAR(p.position.z, -100 + 3, 0.5) << "3 m right of a westward heading is north";
    EXPECT_NEAR(p.yaw, 270, 1);

    content.items.push_back(item("checkpoint", 2 * lap));
    const scenes::RoutePlacer squeezed = scenes::placerFor(start, content);
    EXPECT_NEAR(squeezed.along(2 * lap), lap / 4 + 0.92f * lap, 0.5);
    const std::vector<nw::Vec3> path = scenes::routePath(squeezed, content);
    EXPECT_NEAR(nw::distance(path.front(), road.place(lap / 4, 0)), 0, 0.01) << "from the start";
}

// On an open road the route is pressed in short of the road's end.
TEST_F(LevelContentTest, ARouteLongerThanItsOpenRoadEndsShortOfTheEnd) {
    nw::Road line;
    line.points = {{{0, 0, 0}, 10, 0}, {{0, 0, 300}, 10, 0}};
    const nw::RoadPath road(line);
    scenes::LevelContent content;
    content.items = {item("checkpoint", 100), item("endPoint", 500)};
    const scenes::RoutePlacer route = scenes::placerFor(scenes::RouteStart({}, &road, 50), content);
    EXPECT_NEAR(route.at(content.items[1]).position.z, 290, 0.5);
    EXPECT_NEAR(route.at(content.items[0]).position.z, 50 + 100 * 240.0f / 500, 0.5);
}

}  // namespace
}  // namespace objects_test
