// Mission setup from the saved choices: level index, time budget, reward, start marker,
// vehicle tuning, the mode branches and the one level's content built, on the real mission
// scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/mission/GameManager.h"
#include "game/mission/objective.h"
#include "game/progress/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/PhysicsSettings.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "scenes/DataFiles.h"
#include "scenes/SceneBuilders.h"
#include "support/EngineFixture.h"

namespace {

using game::GameManager;
namespace keys = game::keys;

class MissionSetup : public nw::test::EngineTest {
protected:
    // Writes the choices before building, since setup reads them from the store, and takes no step
    // of its own. A later call replaces the scene, so the reference returned earlier must not be
    // used after it. Saved values carry over between calls within a test.
    GameManager& startMission(std::initializer_list<std::pair<const char*, int>> saved) {
        for (auto& [k, v] : saved) nw::prefs().setInt(k, v);
        build(scenes::buildMission, "Mission");
        EXPECT_TRUE(GameManager::instance);
        return *GameManager::instance;
    }
    // Finds inactive objects too, and gives null when no object has the name.
    nw::GameObject* obj(const std::string& name) { return scene().findAny(name); }
    // Takes the parents into account, so an object under an inactive parent counts as inactive. A
    // missing object does as well, so a false result alone does not prove that the object exists.
    bool active(const std::string& name) {
        nw::GameObject* o = obj(name);
        return o && o->activeInHierarchy();
    }
};

// The three saved choices, followed by what setup should make of them.
struct ModeCase {
    const char* name;
    int mode, coinsMode, levelNo;
    int level;
    float time;  // -1: the table's entry for `level`
    bool freeRide, coinHunt, tuned;
};

class MissionModes : public MissionSetup, public ::testing::WithParamInterface<ModeCase> {};

// Checks one combination of saved choices against everything setup derives from it. Career
// expectations are read from the same tables the scene uses, so editing the data does not break
// the test.
TEST_P(MissionModes, LevelIndexBudgetContentAndTuning) {
    const ModeCase& c = GetParam();
    GameManager& gm = startMission(
        {{keys::Mode, c.mode}, {keys::CoinsMode, c.coinsMode}, {keys::LevelNo, c.levelNo}});
    auto levels = scenes::loadLevels();

    EXPECT_EQ(gm.currentLevel, c.level);
    // A career row takes its time from the table, so career_third expects levels[3].time, while
    // the open modes have fixed budgets of 1500 and 2400.
    float budget = c.time >= 0 ? c.time : levels[static_cast<size_t>(c.level)].time;
    EXPECT_FLOAT_EQ(gm.totalTime, budget);
    EXPECT_EQ(active("freeMode"), c.freeRide);
    EXPECT_EQ(active("CoinMode"), c.coinHunt);
    EXPECT_EQ(active("nosbtn"), c.freeRide || c.coinHunt);
    for (int i = 0; i < scenes::kOpenModeLevel; ++i)
        EXPECT_EQ(active("levels[" + std::to_string(i) + "]"),
                  !c.freeRide && !c.coinHunt && i == c.level)
            << "level object " << i;

    bool open = c.freeRide || c.coinHunt;
    // Only the content played is built; the other roots stay empty.
    auto built = [&](const std::string& name) { return obj(name)->transform().childCount() > 0; };
    EXPECT_EQ(built("freeMode"), c.freeRide);
    EXPECT_EQ(built("CoinMode"), c.coinHunt);
    for (int i = 0; i < scenes::kOpenModeLevel; ++i)
        EXPECT_EQ(built("levels[" + std::to_string(i) + "]"), !open && i == c.level)
            << "level content " << i;
    // The base reward comes from the table only in career missions.
    EXPECT_EQ(gm.levelreward, open ? 0 : levels[static_cast<size_t>(c.level)].reward);
    // Only free ride reports mode 1; coin hunt runs as mode 0, like a career mission.
    EXPECT_EQ(gm.currentMode, c.freeRide ? 1 : 0);

    auto* cam = obj("maincam")->getComponent<nw::Camera>();
    // The open modes see farther than career levels.
    EXPECT_FLOAT_EQ(cam->farClipPlane, open ? 1000.0f : 600.0f);

    auto* car = gm.vehicleObj->getComponent<nw::CarPhysics>();
    ASSERT_NE(car, nullptr);
    auto specs = scenes::loadVehicles();
    // The open modes replace the car's own figures with fixed ones; a career mission keeps those
    // from the vehicle table. Entry 0 is right because no row saves a vehicle choice.
    if (c.tuned) {
        EXPECT_FLOAT_EQ(car->engineTorque, 2500);
        EXPECT_FLOAT_EQ(car->maxspeed, 260);
        EXPECT_FLOAT_EQ(car->maxEngineRPM, 6999.66f);
    } else {
        EXPECT_FLOAT_EQ(car->engineTorque, specs[0].engineTorque);
        EXPECT_FLOAT_EQ(car->maxspeed, specs[0].maxspeed);
    }

    // The vehicle stands on the level's start marker, turned as the marker is.
    nw::Transform& marker = obj("vehiclePos")->transform().child(static_cast<size_t>(c.level));
    nw::Transform& v = gm.vehicleObj->transform();
    EXPECT_NEAR(nw::distance(v.position(), marker.position()), 0, 1e-4);
    EXPECT_NEAR(nw::angle(v.rotation(), marker.rotation()), 0, 0.01);
}

// The rows also cover choices that must have no effect: the coins mode in career and free ride,
// and the level number in both open modes. Mode 2 without the coins mode falls back to the career
// level that was saved.
INSTANTIATE_TEST_SUITE_P(
    Modes, MissionModes,
    ::testing::Values(ModeCase{"career_first", 0, 0, 0, 0, -1, false, false, false},
                      ModeCase{"career_third", 0, 0, 3, 3, -1, false, false, false},
                      ModeCase{"career_last", 0, 1, 19, 19, -1, false, false, false},
                      ModeCase{"free_ride", 1, 0, 7, 20, 1500, true, false, true},
                      ModeCase{"free_ride_ignores_coins_mode", 1, 1, 0, 20, 1500, true, false,
                               true},
                      ModeCase{"coin_hunt", 2, 1, 4, 20, 2400, false, true, true},
                      ModeCase{"mode2_locked_plays_career", 2, 0, 5, 5, -1, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The doublereward request is set beforehand to show that setup clears it, so it cannot carry over
// into a new mission.
TEST_F(MissionSetup, CreationWritesMarkersAndClearsRequestFlags) {
    nw::prefs().setInt(keys::doublereward, 1);
    nw::prefs().setInt(keys::Coins, 1234);
    GameManager& gm = startMission({});
    EXPECT_EQ(nw::prefs().getInt(keys::Sceneno), 2);
    EXPECT_EQ(nw::prefs().getInt(keys::gameplay), 1);
    EXPECT_EQ(nw::prefs().getInt(keys::doublereward), 0);
    EXPECT_EQ(gm.coinsText->text, "1234");
    EXPECT_FALSE(gm.win || gm.gameover || gm.Savepoint || gm.GameoverOnce || gm.Follow);
    EXPECT_EQ(engine.targetFrameRate, 60);
    EXPECT_EQ(nw::physicsSettings().mobileController, nw::MobileController::TouchScreen);
    ASSERT_TRUE(gm.obj);
    // One camera for every entry of the level table, because they are picked by level index.
    EXPECT_EQ(gm.obj->camers.size(), scenes::loadLevels().size());
    // Only the chosen vehicle is active.
    const size_t cars = scenes::loadVehicles().size();
    EXPECT_EQ(gm.vehicles.size(), cars);
    for (size_t n = 0; n < cars; ++n)
        EXPECT_EQ(active("vehicles[" + std::to_string(n) + "]"), n == 0) << n;
}

// The scene's lists follow the tables: a garage of three and a level index past the open
// modes' give three cars, and a start marker and a camera for every index.
TEST_F(MissionSetup, TheScenesListsAreAsLongAsTheTables) {
    // Works on a copy in the test's own data folder, so the edits below never reach the source
    // files. The engine must be pointed at the copy before the mission is built.
    const std::filesystem::path content = dataPath() / "content";
    std::filesystem::copy(NW_SOURCE_DATA_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "vehicles.json", std::ios::trunc)
        << R"({"vehicles": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})";
    std::ifstream in(content / "levels.json");
    std::string levels((std::istreambuf_iterator<char>(in)), {});
    // The new row goes in front of all the others and still has to end up at index 25: its place
    // in the lists comes from its index field and not from its order in the file.
    levels.insert(levels.find('[') + 1, R"({"index": 25, "time": 45},)");
    std::ofstream(content / "levels.json", std::ios::trunc) << levels;
    engine.contentDir = content.string();

    // Picks the last car of the shortened garage, so an off-by-one in the list's length would
    // show.
    GameManager& gm = startMission({{keys::CurrentVehicle, 2}});
    EXPECT_EQ(gm.vehicles.size(), 3u);
    EXPECT_EQ(gm.vehicleObj->name(), "vehicles[2]");
    EXPECT_EQ(obj("vehicles[3]"), nullptr);
    // The highest index plus one, since these lists are looked up by level index.
    EXPECT_EQ(obj("vehiclePos")->transform().childCount(), 26u);
    EXPECT_NE(obj("start[25]"), nullptr);
    EXPECT_EQ(gm.obj->camers.size(), 26u);
    EXPECT_EQ(gm.leveltime.size(), 26u);
    EXPECT_FLOAT_EQ(gm.leveltime[25], 45);
    // The extra table row adds no level root; these exist only for the career levels.
    EXPECT_EQ(gm.levels.size(), static_cast<size_t>(scenes::kOpenModeLevel));
}

// The cameras and markers are the layout file's: one edited there is built as it says, and
// with the file gone the mission still starts, the loss logged.
TEST_F(MissionSetup, TheLayoutIsTheLayoutFiles) {
    const std::filesystem::path content = dataPath() / "content";
    std::filesystem::copy(NW_SOURCE_DATA_DIR, content, std::filesystem::copy_options::recursive);
    const std::filesystem::path layout = content / "screens" / "mission-layout.json";
    std::ifstream in(layout);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string from = R"("position": [0, 12, -20])";
    // The replacement depends on this exact text. If the layout file is ever reformatted, the test
    // stops here with a clear failure, where replace() would throw on a position that was not
    // found.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), R"("position": [0, 40, -20])");
    std::ofstream(layout, std::ios::trunc) << text;
    engine.contentDir = content.string();

    startMission({});
    EXPECT_FLOAT_EQ(obj("movecamer")->transform().position().y, 40);
    EXPECT_EQ(obj("maincam")->tag(), "MainCamera");
    EXPECT_EQ(obj("camers[20]")->getComponent<nw::Camera>()->depth, 1);

    std::filesystem::remove(layout);
    // Clears what the first build logged, so the error looked for below can only come from the
    // build without the file.
    nw::Log::clear();
    GameManager& gm = startMission({});
    EXPECT_TRUE(nw::Log::contains("mission-layout.json not found", nw::LogLevel::Error));
    EXPECT_TRUE(gm.vehicleObj);
}

// A start marker and a level root are prefab files placed for every level index: one
// edited there is built so at every index, and with the marker's file gone the markers
// are still made where the levels start, the loss logged.
TEST_F(MissionSetup, StartMarkersAndLevelRootsAreThePrefabFiles) {
    const std::filesystem::path content = dataPath() / "content";
    std::filesystem::copy(NW_SOURCE_DATA_DIR, content, std::filesystem::copy_options::recursive);
    // The changed prefab carries a tag and a child that let every marker built from it be
    // recognised.
    std::ofstream(content / "prefabs" / "startMarker.json", std::ios::trunc)
        << R"({"objects": [{"name": "startMarker", "tag": "Respawn",
                            "children": [{"name": "flag", "position": [0, 2, 0]}]}]})";
    std::ofstream(content / "prefabs" / "levelRoot.json", std::ios::trunc)
        << R"({"objects": [{"name": "levelRoot", "tag": "Level"}]})";
    engine.contentDir = content.string();

    startMission({{keys::LevelNo, 3}});
    nw::Transform& markers = obj("vehiclePos")->transform();
    ASSERT_EQ(markers.childCount(), scenes::loadLevels().size());
    // Each marker must keep the prefab's tag and child but take its own name by index. The flag's
    // offset points straight up, so a marker's turn about the vertical axis does not alter the
    // expected position.
    for (size_t i = 0; i < markers.childCount(); ++i) {
        nw::Transform& m = markers.child(i);
        EXPECT_EQ(m.gameObject().name(), "start[" + std::to_string(i) + "]");
        EXPECT_EQ(m.gameObject().tag(), "Respawn") << i;
        ASSERT_NE(m.find("flag"), nullptr) << i;
        EXPECT_NEAR(distance(m.find("flag")->position(), m.position() + nw::Vec3{0, 2, 0}), 0,
                    1e-3f);
    }
    // Level 3 is the one played and 19 is not, so the prefab is used for roots with and without
    // content.
    EXPECT_EQ(obj("levels[3]")->tag(), "Level");
    EXPECT_EQ(obj("levels[19]")->tag(), "Level");
    // Kept as a value, because the next build destroys the marker it was read from.
    const nw::Vec3 start3 = obj("start[3]")->transform().position();

    std::filesystem::remove(content / "prefabs" / "startMarker.json");
    nw::Log::clear();
    GameManager& gm = startMission({{keys::LevelNo, 3}});
    EXPECT_TRUE(nw::Log::contains("startMarker", nw::LogLevel::Error));
    ASSERT_NE(obj("start[3]"), nullptr);
    // Without the prefab the marker must stand exactly where it stood before, which shows that
    // positions do not come from the prefab file.
    EXPECT_NEAR(distance(obj("start[3]")->transform().position(), start3), 0, 1e-3f);
    EXPECT_NEAR(distance(gm.vehicleObj->transform().position(), start3), 0, 1.0f)
        << "the car still starts on its level's marker";
}

TEST_F(MissionSetup, ChosenVehicleIsPlacedAndOthersStayInactive) {
    GameManager& gm = startMission({{keys::CurrentVehicle, 7}, {keys::LevelNo, 2}});
    EXPECT_EQ(gm.currentVehicle, 7);
    EXPECT_EQ(gm.vehicleObj->name(), "vehicles[7]");
    EXPECT_TRUE(active("vehicles[7]"));
    EXPECT_FALSE(active("vehicles[0]"));
}

// An index past the garage is answered with car 0 and a logged error, so a bad saved value does
// not keep the mission from starting.
TEST_F(MissionSetup, SavedVehicleOutOfRangeFallsBackToTheFirst) {
    GameManager& gm = startMission({{keys::CurrentVehicle, 99}});
    EXPECT_EQ(gm.currentVehicle, 0);
    EXPECT_EQ(gm.vehicleObj->name(), "vehicles[0]");
    EXPECT_TRUE(nw::Log::contains("vehicles has no entry 99", nw::LogLevel::Error));
}

TEST_F(MissionSetup, ListenerVolumeFollowsSoundOnly) {
    struct Case {
        int sound, music;
        float volume;
    };
    for (Case c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{0, 0, 0}, Case{1, 1, 1}}) {
        // Starts each case from a value that none of them expects, so a pass proves that setup
        // wrote the volume and did not just leave the previous one.
        nw::AudioListener::setVolume(0.5f);
        startMission({{keys::Sound, c.sound}, {keys::MUSIC, c.music}});
        EXPECT_FLOAT_EQ(nw::AudioListener::volume(), c.volume) << c.sound << c.music;
    }
}

TEST_F(MissionSetup, FollowTurnsTrueAfterThreeScaledSeconds) {
    GameManager& gm = startMission({});
    // At 60 frames a second, 170 steps are 2.83 s and the 15 after them bring it to 3.08 s, one
    // check on each side of the three seconds.
    step(170);  // 2.83 s
    EXPECT_FALSE(gm.Follow);
    step(15);
    EXPECT_TRUE(gm.Follow);
}

TEST_F(MissionSetup, PausedClockHoldsFollowBack) {
    GameManager& gm = startMission({});
    step(1);
    nw::Time::setTimeScale(0);
    // These 400 frames would be far more than three seconds if the pause did not stop the clock.
    step(400);
    EXPECT_FALSE(gm.Follow);
    nw::Time::setTimeScale(1);
    // With the single step before the pause this makes 182 frames, or 3.03 s of running time.
    step(181);
    EXPECT_TRUE(gm.Follow);
}

TEST_F(MissionSetup, BalanceLabelFollowsTheStoreEveryFrame) {
    GameManager& gm = startMission({{keys::Coins, 10}});
    step(1);
    // Changes only the store, with no call to the controller, so the label has to pick it up by
    // itself on the next frame.
    nw::prefs().setInt(keys::Coins, 510);
    step(1);
    EXPECT_EQ(gm.coinsText->text, "510");
}

TEST_F(MissionSetup, PKeyAsksForTheNamedScreenshotEachTime) {
    startMission({});
    step(1);
    for (int i = 0; i < 2; ++i) {
        engine.input().queueKey(nw::Key::P, true);
        step(1);
        // The key is released and a frame stepped before the next round, so the second press
        // counts as a new one and not as the same key held down.
        engine.input().queueKey(nw::Key::P, false);
        step(1);
    }
    // Headless, each request is noted by name: two presses, two names in screenshots/.
    std::set<std::string> asked;
    // Cuts each name out of its log line up to the next space. The set merges equal names, so two
    // presses a few frames apart must still produce different ones.
    for (const auto& l : nw::Log::lines()) {
        size_t at = l.text.find("screenshots/nitroway-mission-");
        if (at != std::string::npos) asked.insert(l.text.substr(at, l.text.find(' ', at) - at));
    }
    EXPECT_EQ(asked.size(), 2u);
}

// A career level index above 19 uses the tables but activates no level object.
TEST_F(MissionSetup, IndexAboveNineteenActivatesNoLevelObject) {
    nw::prefs().setInt(keys::LevelNo, 1);
    // Builds a small scene by hand, because the test needs a mode value and table lengths of its
    // own choosing.
    build([](nw::Scene& s) {
        std::vector<nw::Ref<nw::GameObject>> levels;
        for (int i = 0; i < 20; ++i) {
            auto& l = s.create("levels[" + std::to_string(i) + "]");
            l.setActive(false);
            levels.push_back(l);
        }
        auto& car = s.create("vehicles[0]");
        car.setActive(false);
        // The fields are filled in after the component is added, so this relies on setup running
        // later than these assignments.
        auto& gm = s.create("GameManager").addComponent<GameManager>();
        gm.currentMode = 1;  // a scene that sets career mode value 1: index 21
        gm.levels = levels;
        gm.vehicles = {car};
        // Twenty-two entries make index 21 valid. Its values differ from the filler, which shows
        // that exactly that entry was read.
        gm.leveltime.assign(22, 60);
        gm.leveltime[21] = 77;
        gm.levelsreward.assign(22, 100);
        gm.levelsreward[21] = 900;
    });
    GameManager& gm = *GameManager::instance;
    EXPECT_EQ(gm.currentLevel, 21);
    EXPECT_FLOAT_EQ(gm.totalTime, 77);
    EXPECT_EQ(gm.levelreward, 900);
    // There are only 20 level objects, so index 21 must be skipped and not used to look one up.
    for (auto& l : gm.levels) EXPECT_FALSE(l->activeSelf());
}

TEST_F(MissionSetup, ReloadMakesAFreshControllerInstance) {
    engine.registerScene(2, "Mission", scenes::buildMission);
    engine.loadScene(2);
    step(1);
    // The reference reads as false once its object is destroyed, which is how the check below can
    // tell that the old controller is gone.
    nw::Ref<GameManager> first = GameManager::instance;
    // Marks the old controller, so that any state carried over to the new one would be noticed.
    first->win = true;
    engine.loadScene("Mission");
    step(1);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_FALSE(first);  // the old controller went with its scene
    EXPECT_FALSE(GameManager::instance->win);
}

}  // namespace
