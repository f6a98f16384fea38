// Every shipped world file reads, generates and builds with no logged error, and every
// career level's world and road are in it; a bad world file is reported in one line and a
// plain field stands in, so the mission still has a place to drive; a generated world is
// kept for the next load of the same file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefStore.h"
#include "scenes/CircuitData.h"
#include "scenes/DataFiles.h"
#include "scenes/LevelPlace.h"
#include "scenes/SceneBuilders.h"
#include "scenes/WorldBuild.h"
#include "scenes/WorldCache.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

class ShippedWorlds : public EngineTest {
protected:
    ShippedWorlds() { ensurePhysics(engine); }
    // A content folder with the shipped files and `text` as worlds/<name>.json.
    void worldFile(const std::string& name, const std::string& text) {
        contentFile("worlds/" + name + ".json", text);
    }
    void contentFile(const std::string& path, const std::string& text) {
        const fs::path folder = dataPath() / "content";
        if (!fs::exists(folder)) fs::copy(NW_SOURCE_DATA_DIR, folder, fs::copy_options::recursive);
        std::ofstream(folder / path, std::ios::trunc) << text;
        engine.contentDir = folder.string();
    }
    static int errors() {
        int n = 0;
        for (const LogLine& l : Log::lines()) n += l.level == LogLevel::Error;
        return n;
    }
};

TEST_F(ShippedWorlds, EachLoadsAndBuildsWithoutALoggedError) {
    build([](Scene&) {});
    int worlds = 0;
    for (const auto& entry : fs::directory_iterator(scenes::contentFile("worlds"))) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        Log::clear();
        auto plan = scenes::worldPlan(name);
        ASSERT_NE(plan->digest, 0u) << "read from its file, not the stand-in";
        auto world = scenes::generatedWorld(plan);
        scenes::props::Kit kit;
        scenes::buildWorld(scene(), kit, *world);
        EXPECT_FALSE(world->land.scenery.empty());
        // Levels are placed on the plan's roads, the world is built from the generator's:
        // they must be the same centre lines.
        for (const auto& road : plan->world.data.roads) {
            const RoadPath* planned = plan->path(road.name);
            const RoadPath* built = world->land.road(road.name);
            ASSERT_TRUE(planned && built) << road.name;
            ASSERT_NEAR(planned->length(), built->length(), 0.01f) << road.name;
            for (float d = 0; d < planned->length(); d += 50)
                EXPECT_LT(distance(planned->place(d, 0), built->place(d, 0)), 0.01f)
                    << road.name << " at " << d;
        }
        // The water keeps off the roads: no part of any road's surface in its trigger.
        for (const WorldWater& water : world->land.water)
            for (const RoadPath& road : world->land.roads)
                for (float d = 0; d < road.length(); d += 2)
                    for (float across : {-0.5f, 0.0f, 0.5f}) {
                        const RoadFrame f = road.at(d);
                        const Vec3 p = f.position + f.right * (across * f.width);
                        for (const Bounds& b : water.volumes) {
                            const Vec3 lo = b.min(), hi = b.max();
                            ASSERT_FALSE(p.x > lo.x && p.x < hi.x && p.z > lo.z && p.z < hi.z &&
                                         p.y < hi.y)
                                << water.name << " over a road at " << p.x << ", " << p.z;
                        }
                    }
        for (const LogLine& l : Log::lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
        ++worlds;
    }
    EXPECT_GE(worlds, 5);
}

TEST_F(ShippedWorlds, EveryCareerLevelStartsOnARoadOfItsWorld) {
    Log::clear();
    const auto levels = scenes::loadLevels();
    std::set<std::string> used;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const scenes::LevelEntry& l = levels[static_cast<size_t>(i)];
        auto plan = scenes::worldPlan(scenes::worldOf(l));
        const scenes::RouteStart start = scenes::levelStart(l, *plan, "level " + std::to_string(i));
        if (l.road.empty()) continue;  // a race on its track
        used.insert(plan->name);
        EXPECT_NE(start.road, nullptr) << i;
    }
    EXPECT_EQ(errors(), 0);
    EXPECT_GE(used.size(), 5u) << "the career is spread over five worlds";
}

struct BadWorld {
    const char* text;
    const char* logged;
};

TEST_F(ShippedWorlds, ABadWorldFileIsReportedInOneLineAndAPlainFieldStandsIn) {
    const BadWorld cases[] = {
        {"{\"roads\": [", "worlds/town.json: not a world"},
        {"[1, 2]", "worlds/town.json: not a world"},
        {"{\"roads\": []}", "worlds/town.json: no usable road"},
        {"{\"roads\": [{\"name\": \"a\", \"points\": [{\"at\": [0, 0, 0]}]}]}",
         "worlds/town.json: no usable road"},
    };
    for (const BadWorld& c : cases) {
        SCOPED_TRACE(c.text);
        worldFile("town", c.text);
        Log::clear();
        auto plan = scenes::worldPlan("town");
        EXPECT_TRUE(Log::contains(c.logged, LogLevel::Error));
        EXPECT_TRUE(Log::contains("a plain field stands in", LogLevel::Error));
        ASSERT_FALSE(plan->paths.empty());
        EXPECT_GT(plan->paths.front()->length(), 100) << "the stand-in has a road";
    }
    // A level cannot name a file outside the worlds folder.
    Log::clear();
    auto outside = scenes::worldPlan("../levels");
    EXPECT_TRUE(Log::contains("world '../levels' is not a world's name", LogLevel::Error));
    EXPECT_EQ(outside->digest, 0u) << "the stand-in, nothing read";

    // The mission goes on in the stand-in: a level on the town's ring starts on its road.
    worldFile("town", "{}");
    Log::clear();
    nw::prefs().setInt("LevelNo", 0);
    build(scenes::buildMission, "Mission");
    step(2);
    EXPECT_NE(scene().findAny("world: plain"), nullptr);
    EXPECT_TRUE(Log::contains("levels.json: level 0: the world 'town' has no road 'ring'",
                              LogLevel::Error));
    int standIns = 0;
    for (const LogLine& l : Log::lines())
        standIns += l.text.find("worlds/town.json cannot be used") != std::string::npos;
    EXPECT_EQ(standIns, 1) << "reported once, not for every level in the town";
}

TEST_F(ShippedWorlds, TheScenesOwnKeysAreCheckedItemByItem) {
    worldFile("harbour",
              "{\"roads\": [{\"name\": \"quay\", \"points\": [{\"at\": [0, 0, 0]}, {\"at\": "
              "[0, 0, 100]}]}], \"water\": {\"area\": "
              "\"sea\"}, \"props\": [{\"type\": \"crane\", \"road\": \"pier\"}, {\"type\": "
              "\"../x\", \"road\": \"quay\"}, {\"type\": \"crane\", \"road\": \"quay\", "
              "\"repeat\": 1e9}], \"traffic\": [{\"road\": \"pier\"}, {\"road\": \"quay\", "
              "\"perKm\": 500}]}");
    Log::clear();
    auto plan = scenes::worldPlan("harbour");
    EXPECT_NE(plan->digest, 0u) << "the file's roads are used";
    EXPECT_TRUE(plan->world.data.water.empty());
    ASSERT_EQ(plan->world.props.size(), 1u);
    EXPECT_EQ(plan->world.props[0].repeat, 1);
    ASSERT_EQ(plan->world.traffic.size(), 1u);
    EXPECT_FLOAT_EQ(plan->world.traffic[0].perKm, 4) << "the default stands in";
    for (const char* line :
         {"worlds/harbour.json: water 'water0': field 'area' is not [x0, z0, x1, z1]",
          "worlds/harbour.json: prop 0: field 'road' does not name a road of this world",
          "worlds/harbour.json: prop 1 names no prefab 'type'",
          "worlds/harbour.json: prop 2: field 'repeat' is out of range",
          "worlds/harbour.json: traffic 0: field 'road' does not name a road of this world",
          "worlds/harbour.json: traffic 1: field 'perKm' is out of range"})
        EXPECT_TRUE(Log::contains(line, LogLevel::Error)) << line;
}

// A road may be a circuit's: it takes the circuit's closed centre line and verge, keeps the
// world's own keys, and is made again when the circuit's file changes.
TEST_F(ShippedWorlds, ARoadMadeFromACircuitFollowsItsFileAndBadOnesAreReported) {
    worldFile("park",
              R"({"roads": [{"name": "track", "circuit": "oval", "lanes": 1},
                            {"name": "bad", "circuit": "../levels"},
                            {"name": "none", "circuit": "nosuch"}]})");
    Log::clear();
    auto plan = scenes::worldPlan("park");
    auto oval = scenes::loadCircuit("oval");
    ASSERT_TRUE(oval);
    const scenes::CircuitRoad* made = scenes::circuitRoad(plan->world, "oval");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->road, "track");
    const nw::WorldRoad* road = plan->world.data.road("track");
    ASSERT_NE(road, nullptr);
    EXPECT_TRUE(road->road.closed);
    EXPECT_EQ(road->lanes, 1);
    EXPECT_FLOAT_EQ(road->verge, oval->verge);
    EXPECT_NEAR(plan->path("track")->length(), nw::RoadPath(oval->road).length(), 0.01f);
    EXPECT_EQ(plan->world.data.roads.size(), 1u);
    for (const char* line : {"worlds/park.json: road 1: field 'circuit' is not a circuit's name",
                             "worlds/park.json: road 2: the circuit 'nosuch' cannot be built"})
        EXPECT_TRUE(Log::contains(line, LogLevel::Error)) << line;

    const auto built = scenes::generatedWorld(plan);
    EXPECT_EQ(scenes::generatedWorld(scenes::worldPlan("park")), built) << "kept while unchanged";
    contentFile("circuits/oval.json",
                R"({"road": [{"at": [0, 0, 0]}, {"at": [200, 0, 0], "radius": 20},
                    {"at": [200, 0, 200], "radius": 20}, {"at": [0, 0, 200], "radius": 20}],
                    "checkpoints": [50]})");
    auto changed = scenes::worldPlan("park");
    EXPECT_NE(changed->digest, plan->digest);
    EXPECT_NE(scenes::generatedWorld(changed), built);
    EXPECT_LT(changed->path("track")->length(), 800) << "the new circuit's road";
}

// A race is driven on its world's road made from its circuit; where its world has none, or
// it names no world, a plain park round the circuit stands in (logged in the first case).
TEST_F(ShippedWorlds, ARaceWhoseWorldLacksItsCircuitIsDrivenInAParkRoundIt) {
    struct Case {
        const char* world;
        const char* logged;  // "" for none
    };
    for (const Case& c : {Case{"town",
                               "level 7: the world 'town' has no road made from the "
                               "circuit 'oval'; a plain park round the circuit stands in"},
                          Case{"", ""}}) {
        SCOPED_TRACE(c.world);
        scenes::LevelEntry level;
        level.world = c.world;
        level.content.circuit = "oval";
        Log::clear();
        auto plan = scenes::levelWorld(level, "level 7");
        ASSERT_NE(scenes::circuitRoad(plan->world, "oval"), nullptr);
        EXPECT_NE(plan->digest, 0u) << "generated once and kept";
        if (*c.logged)
            EXPECT_TRUE(Log::contains(c.logged, LogLevel::Error));
        else
            EXPECT_EQ(errors(), 0);
    }
}

// Next and Restart load the mission scene again: the same file's world is not generated
// twice, and a changed file is.
TEST_F(ShippedWorlds, AGeneratedWorldIsKeptAcrossLoadsOfTheSameFile) {
    scenes::forgetWorlds();
    nw::prefs().setInt("LevelNo", 0);
    build(scenes::buildMission, "Mission");
    const int first = scenes::worldsGenerated();
    build(scenes::buildMission, "Mission");
    EXPECT_EQ(scenes::worldsGenerated(), first) << "restarted from memory";
    auto kept = scenes::generatedWorld(scenes::worldPlan("town"));
    EXPECT_EQ(kept, scenes::generatedWorld(scenes::worldPlan("town")));

    const fs::path town = fs::path(NW_SOURCE_DATA_DIR) / "worlds" / "town.json";
    std::ifstream in(town);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    worldFile("town", text + " ");  // the same world, other bytes
    build(scenes::buildMission, "Mission");
    EXPECT_EQ(scenes::worldsGenerated(), first + 1);
}

}  // namespace
}  // namespace nw::test
