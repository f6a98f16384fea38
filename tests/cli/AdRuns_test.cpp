// Ads from the command line: with a settings file that fills, the pause place shows its
// interstitial, a crash past a save point is continued through a watched video and a success
// is doubled through one; with no settings file the same runs play ad-free and nothing waits.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "CliTestFiles.h"
#include "platform/store/PrefStore.h"

namespace {

using cli_test::TempDir;
using nlohmann::json;

// Each test plays the built game headless for a set time through run() and judges it by what the
// process leaves behind: standard output, a JSON scene dump and the preference store in the save
// folder. A test that needs its own track calls level() first, because run() passes --content-dir
// only when the tables folder exists. The same script is then played with this settings text and
// without it. Every run starts with an empty save folder, so saved() has to be read before the
// next run() wipes it.
const char* const kFills = R"({
  "reachability": "wifi", "probeAddress": "127.0.0.1",
  "networks": {
    "VideoNet": {"rewarded": {"fills": true, "latency": 0.2, "length": 1},
                 "interstitial": {"fills": true, "latency": 0.2, "length": 1}},
    "AdMob": {"interstitial": {"fills": true, "latency": 0.2, "length": 1}}
  }})";

class AdRuns : public ::testing::Test {
protected:
    // One level, straight ahead: `content` is its props.
    void level(const json& content) {
        // Call this at most once per test: copy_file without an overwrite option throws when the
        // target is already there.
        std::filesystem::path tables = dir.file("tables");
        std::filesystem::create_directories(tables);
        std::string data = NW_SOURCE_DATA_DIR;
        for (const char* f : {"vehicles.json", "remote-settings.json"})
            std::filesystem::copy_file(data + "/" + f, tables / f);
        // The leading slash serves the string join `data + sub`. `sub + 1` drops it for the path
        // join, since `tables / "/screens"` would be an absolute path and discard `tables`.
        for (const char* sub : {"/screens", "/prefabs"})
            std::filesystem::copy(data + sub, tables / (sub + 1),
                                  std::filesystem::copy_options::recursive);
        // Index 0 matches the LevelNo=0 that run() passes, so this is the level driven.
        json l{{"index", 0},
               {"time", 60},
               {"reward", 500},
               {"path", "straight"},
               {"start", {{"position", {0, 0.6, 0}}, {"yaw", 0}}},
               {"content", content}};
        cli_test::writeFile((tables / "levels.json").string(), json{{"levels", {l}}}.dump());
    }
    struct Run {
        // The child's standard output, not a --log file.
        std::string log;
        json dump;
    };
    Run run(bool fills, const std::string& script, double seconds) {
        std::string settings = dir.file("ads.json");
        if (fills) cli_test::writeFile(settings, kFills);
        cli_test::writeFile(dir.file("script.txt"), script);
        std::string out = dir.file("out.json");
        // Without this, coins and flags saved by the first run of a test would count in the
        // second.
        std::filesystem::remove_all(dir.file("save"));
        std::vector<std::string> args{"--headless",
                                      "--scene",
                                      "2",
                                      "--set",
                                      "Mode=0",
                                      "--set",
                                      "LevelNo=0",
                                      "--seconds",
                                      std::to_string(seconds),
                                      "--input",
                                      dir.file("script.txt"),
                                      "--data-dir",
                                      dir.file("save"),
                                      "--dump",
                                      out};
        if (std::filesystem::exists(dir.file("tables")))
            args.insert(args.end(), {"--content-dir", dir.file("tables")});
        // An ad-free run still gets --ads, with the path of a file that is never created, so it is
        // the missing file that is tried.
        args.insert(args.end(), {"--ads", fills ? settings : dir.file("none")});
        auto r = cli_test::runGame(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::filesystem::remove(settings);
        return {r.out, json::parse(cli_test::readFile(out))};
    }
    // A path that is not in the dump is recorded as a failure, so EXPECT_FALSE(active(...)) cannot
    // pass just because an object was renamed.
    static bool active(const json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o["active"];
        ADD_FAILURE() << "no object " << path;
        return false;
    }
    int saved(const std::string& key) { return nw::PrefStore(dir.file("save")).getInt(key); }
    TempDir dir;
};

TEST_F(AdRuns, PauseResumeAndRestartShowThePausePlacesAd) {
    const char* script =
        "1s press pauseButton\n3s press resumeButton\n4s press pauseButton\n"
        "5s press restartpButton\n";
    Run withAds = run(true, script, 7);
    EXPECT_NE(withAds.log.find("INFO ad shown: VideoNet interstitial"), std::string::npos)
        << withAds.log;
    Run without = run(false, script, 7);
    EXPECT_EQ(without.log.find("ad shown"), std::string::npos);
}

TEST_F(AdRuns, AHurdleCrashPastASavePointIsContinuedThroughAVideo) {
    level({{{"type", "savePoint"}, {"at", {0, 0, 15}}},
           {{"type", "hurdle"}, {"at", {0, 0, 40}}},
           {{"type", "finishLine"}, {"at", {0, 0, 200}}}});
    std::string script = "1s key-down W\n";
    // Taps at 2.00, 2.25 and so on up to 7.75 s, all before the key is let go at 8 s, so the
    // script needs no exact time for the offer.
    for (int i = 0; i < 24; ++i) script += std::to_string(2 + i * 0.25) + "s tap 640 420\n";
    script += "8s key-up W\n";
    Run withAds = run(true, script, 9);
    EXPECT_NE(withAds.log.find("INFO The ad was successfully shown."), std::string::npos)
        << withAds.log;
    EXPECT_FALSE(active(withAds.dump, "Canvas/WatchVideoAdPanel"));
    EXPECT_FALSE(active(withAds.dump, "Canvas/missionFailPanel")) << "driving on";
    EXPECT_EQ(saved("WatchADtoContiou"), 0);

    // Five seconds longer than the run with ads, which leaves time for the unanswered offer to end
    // in the fail panel.
    Run without = run(false, script, 14);
    EXPECT_EQ(without.log.find("ad shown"), std::string::npos);
    EXPECT_TRUE(active(without.dump, "Canvas/missionFailPanel")) << "the offer ran out";
    EXPECT_EQ(saved("WatchADtoContiou"), 1);
}

TEST_F(AdRuns, ASuccessDoublesItsRewardThroughTheVideo) {
    level({{{"type", "finishLine"}, {"at", {0, 0, 25}}}});
    const char* script = "1s key-down W\n14s press button[2]\n";
    run(false, script, 19);
    int single = saved("Coins");
    // With no coins at all the check below would compare 0 with 2 * 0 and pass.
    ASSERT_GT(single, 0);
    Run withAds = run(true, script, 19);
    // The save folder was wiped in between: if the plain run saved 500, this one must save 1000,
    // not 1500.
    EXPECT_EQ(saved("Coins"), 2 * single) << withAds.log;
}

}  // namespace
