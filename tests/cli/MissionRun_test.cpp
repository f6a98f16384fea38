// Whole missions from the command line: the clock each mode starts with, and a career
// mission left alone until its time runs out.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "CliTestFiles.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace {

using cli_test::runGame;
using cli_test::TempDir;
using nlohmann::json;

// Starts the game through runGame with a scene dump as its output, then judges the run from the
// dumped objects and the saved store. The fixture's run() adds the shared arguments and parses the
// dump, and byPath() picks one object out of it, or null when the path is absent. Runs within one
// test share a data folder, so keys saved by one launch are there for the next; the rate prompt
// test depends on that.
const json* byPath(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

class MissionRun : public ::testing::Test {
protected:
    void SetUp() override { nw::Log::setEcho(false); }
    // The echo setting is static and would carry over into later tests. TearDown also runs after a
    // failed ASSERT, so it is restored on that path too.
    void TearDown() override { nw::Log::setEcho(true); }
    // Takes args by value and appends the common ones to its own copy. Repeated calls in a test
    // reuse one data folder and one dump path, so the returned json is the way to keep an earlier
    // run's result.
    json run(std::vector<std::string> args, const std::map<std::string, std::string>& env = {}) {
        std::string dump = dir.file("out.json");
        args.insert(args.end(),
                    {"--headless", "--scene", "2", "--data-dir", dir.file("data"), "--dump", dump});
        auto r = runGame(args, env);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return json::parse(cli_test::readFile(dump));
    }
    TempDir dir;
};

TEST_F(MissionRun, EachModeStartsItsClockAtItsBudget) {
    struct Case {
        std::vector<std::string> sets;
        const char* clock;
    };
    const Case cases[] = {
        {{"Mode=1"}, "25:00"},
        {{"Mode=2", "CoinsMode=1"}, "40:00"},
        {{"Mode=0", "LevelNo=0"}, "00:30"},
    };
    // The cases share the data folder, so each one names its own Mode and does not lean on what
    // the case before it left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        std::vector<std::string> args{"--frames", "2"};
        // Each key needs its own flag: the second case becomes --set Mode=2 --set CoinsMode=1.
        for (const auto& s : c.sets) args.insert(args.end(), {"--set", s});
        json d = run(args);
        const json* label = byPath(d, "Canvas/gameplayPanel/clock/timerText");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ((*label)["text"], c.clock);
    }
}

TEST_F(MissionRun, ACareerMissionLeftAloneFailsWhenItsTimeRunsOut) {
    // GameTime starts at 5, not 0, so that adding to the saved total can be told from overwriting
    // it. The 100 seconds cover the 90 expected on the clock and leave time for the panel's
    // count-up.
    json d =
        run({"--set", "Mode=0", "--set", "LevelNo=0", "--set", "GameTime=5", "--seconds", "100"});
    const json* panel = byPath(d, "Canvas/missionFailPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE((*panel)["active"]);
    const json* done = byPath(d, "Canvas/missionFailPanel/levelfailt[0]");
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE((*done)["active"]) << "the count-up has finished";
    EXPECT_EQ((*byPath(d, "Canvas/missionFailPanel/levelfailtotalcoin"))["text"], "0");
    EXPECT_FALSE((*byPath(d, "Canvas/missionCompletePanel"))["active"]);
    nw::PrefStore store(dir.file("data"));
    // An overwrite with 90 would fail here, since the sum has to reach 95.
    EXPECT_GE(store.getInt("GameTime"), 5 + 90) << "the whole running clock is added at the end";
}

// Three launches of the game, each finishing a short test level: the rate prompt shows at
// the end of the third, and its counter starts again.
TEST_F(MissionRun, TheRatePromptComesWithTheThirdCompletedMissionAcrossLaunches) {
    // The content folder is assembled by hand: the car file and the three folders are copied from
    // the source data, and levels.json is written with the one test level.
    std::filesystem::create_directories(dir.file("tables"));
    std::filesystem::copy_file(std::string(NW_SOURCE_DATA_DIR) + "/vehicles.json",
                               dir.file("tables") + "/vehicles.json");
    // The car starts at z 0 with yaw 0 and the finish line is at z 25 on a straight path, so
    // holding the throttle is enough to complete the level, with no steering.
    json level{{"index", 0},
               {"time", 60},
               {"reward", 500},
               {"path", "straight"},
               {"start", {{"position", {0, 0.6, 0}}, {"yaw", 0}}},
               {"content", {{{"type", "finishLine"}, {"at", {0, 0, 25}}}}}};
    cli_test::writeFile(dir.file("tables") + "/levels.json", json{{"levels", {level}}}.dump());
    for (const char* sub : {"screens", "prefabs", "worlds"})
        std::filesystem::copy(std::filesystem::path(NW_SOURCE_DATA_DIR) / sub,
                              dir.file("tables") + "/" + sub,
                              std::filesystem::copy_options::recursive);
    // There is no key-up line, so W stays down until the run ends.
    cli_test::writeFile(dir.file("drive.txt"), "1s key-down W\n");
    std::vector<bool> prompted;
    for (int launch = 0; launch < 3; ++launch) {
        std::vector<std::string> args{"--set",           "Mode=0",  "--set",
                                      "LevelNo=0",       "--input", dir.file("drive.txt"),
                                      "--seconds",       "20",      "--content-dir",
                                      dir.file("tables")};
        json d = run(args);
        ASSERT_TRUE((*byPath(d, "Canvas/missionCompletePanel"))["active"]) << "launch " << launch;
        prompted.push_back((*byPath(d, "Canvas/Rateuspanel"))["active"]);
    }
    // The parentheses around the vector keep the macro from splitting its braces at the commas.
    EXPECT_EQ(prompted, (std::vector<bool>{false, false, true}));
    // The default of -1 tells a missing key from a counter that was stored as 0.
    EXPECT_EQ(nw::PrefStore(dir.file("data")).getInt("RATEUSCONTER", -1), 0);
}

}  // namespace
