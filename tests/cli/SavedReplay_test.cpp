// Saved replays from the command line: Save replay on the end panel writes the run as an
// input script in replays/, which `--headless --input` plays from the start of the program
// to the same end; on other content it says so and stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliTestFiles.h"
#include "platform/store/PrefStore.h"

namespace {

using cli_test::TempDir;
using nlohmann::json;

// Off the line with a swerve and a stop, until the clock (6 s) runs out; then Save replay
// once the failure panel's buttons are up.
const char* kDrive = R"(1f key-down W
40f key-down D
70f key-up D
200f key-up W
230f key-down W
300f key-down A
330f key-up A
10s press failSaveReplayButton
)";

class SavedReplay : public ::testing::Test {
protected:
    // One straight level with a 6-second clock and a checkpoint on the way.
    void content(float time) {
        const std::filesystem::path tables = dir.file("tables");
        std::filesystem::create_directories(tables);
        const std::string data = NW_SOURCE_DATA_DIR;
        for (const char* f : {"vehicles.json", "remote-settings.json"})
            std::filesystem::copy_file(data + "/" + f, tables / f,
                                       std::filesystem::copy_options::overwrite_existing);
        for (const char* sub : {"screens", "prefabs"})
            std::filesystem::copy(data + "/" + sub, tables / sub,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        json l{{"index", 0},
               {"time", time},
               {"reward", 500},
               {"path", "straight"},
               {"start", {{"position", {0, 0.6, 0}}, {"yaw", 0}}},
               {"content", {{{"type", "checkpoint"}, {"at", {0, 0, 30}}}}},
               {"totalcheckpoint", 2}};
        cli_test::writeFile((tables / "levels.json").string(), json{{"levels", {l}}}.dump());
    }
    struct Run {
        cli_test::ChildResult result;
        json dump;
    };
    Run run(const std::string& name, std::vector<std::string> args) {
        const std::string dump = dir.file(name + ".json");
        args.insert(args.end(), {"--headless", "--data-dir", dir.file(name), "--dump", dump,
                                 "--content-dir", dir.file("tables"), "--ads", dir.file("none")});
        Run r{cli_test::runGame(args), {}};
        EXPECT_EQ(r.result.exitCode, 0) << r.result.err;
        if (std::filesystem::exists(dump)) r.dump = json::parse(cli_test::readFile(dump));
        return r;
    }
    // The player's car (its pose) and the failure panel's texts, from a scene dump; its
    // replay buttons, for the run just driven, are not the saved replay's.
    static json end(const json& dump) {
        json out = json::array();
        for (const auto& o : dump["objects"]) {
            const std::string path = o["path"];
            const bool car = o["tag"] == "Player" && o["active"] == true;
            const bool panel = path.find("missionFailPanel") != std::string::npos &&
                               path.find("Replay") == std::string::npos;
            if (car || panel) out.push_back(o);
        }
        return out;
    }
    std::string savedReplay(const std::string& dataDir) {
        const std::filesystem::path folder = std::filesystem::path(dir.file(dataDir)) / "replays";
        if (!std::filesystem::is_directory(folder)) return "";
        for (const auto& f : std::filesystem::directory_iterator(folder)) return f.path().string();
        return "";
    }
    TempDir dir;
};

TEST_F(SavedReplay, ASavedReplayPlaysHeadlessToTheSameEnd) {
    content(6);
    cli_test::writeFile(dir.file("drive.txt"), kDrive);
    // 700 frames: the run's clock, the panel and its count-up, and the press.
    const Run original = run("original", {"--scene", "2", "--set", "Mode=0", "--set", "LevelNo=0",
                                          "--frames", "700", "--input", dir.file("drive.txt")});
    const std::string saved = savedReplay("original");
    ASSERT_FALSE(saved.empty()) << original.result.out;
    EXPECT_EQ(std::filesystem::path(saved).filename().string().rfind("career-1-", 0), 0u);
    EXPECT_NE(original.result.out.find("replay saved as "), std::string::npos);
    const std::string script = cli_test::readFile(saved);
    EXPECT_NE(script.find("\n2f replay 2 "), std::string::npos) << script.substr(0, 400);
    EXPECT_NE(script.find(" Mode=0 LevelNo=0 CurrentVehicle=0 bindings=Throttle=UpArrow,W/"),
              std::string::npos);

    // From the splash, a frame later: the mission is built in the replay's second frame.
    const Run replayed = run("replayed", {"--frames", "701", "--input", saved});
    EXPECT_NE(replayed.result.out.find("replay started"), std::string::npos);
    ASSERT_FALSE(end(original.dump).empty());
    EXPECT_EQ(end(replayed.dump), end(original.dump));
    EXPECT_TRUE(savedReplay("replayed").empty());
    // The script did drive: a run of the level without it ends elsewhere.
    const Run idle =
        run("idle", {"--scene", "2", "--set", "Mode=0", "--set", "LevelNo=0", "--frames", "700"});
    EXPECT_NE(end(idle.dump), end(original.dump));

    // On other content (a longer clock) the replay says so and stops at once.
    content(7);
    const Run stale = run("stale", {"--frames", "701", "--input", saved});
    EXPECT_NE(stale.result.out.find(
                  "replay stopped: it was recorded on other content (the level or car files "
                  "changed)"),
              std::string::npos)
        << stale.result.out;
    EXPECT_EQ(stale.result.out.find("replay started"), std::string::npos);
}

TEST_F(SavedReplay, ItDrivesWithTheBindingsItWasDrivenWith) {
    content(6);
    // The run is driven on I, its player's throttle; the replay's player has the defaults.
    std::filesystem::create_directories(dir.file("rebound"));
    nw::PrefStore(dir.file("rebound")).setString("ControlBindings", "Throttle=I/");
    cli_test::writeFile(dir.file("drive.txt"),
                        "1f key-down I\n300f key-up I\n10s press failSaveReplayButton\n");
    const Run original = run("rebound", {"--scene", "2", "--set", "Mode=0", "--set", "LevelNo=0",
                                         "--frames", "700", "--input", dir.file("drive.txt")});
    const std::string saved = savedReplay("rebound");
    ASSERT_FALSE(saved.empty());
    const Run replayed = run("defaults", {"--frames", "701", "--input", saved});
    ASSERT_FALSE(end(original.dump).empty());
    EXPECT_EQ(end(replayed.dump), end(original.dump));
    const Run idle =
        run("idle", {"--scene", "2", "--set", "Mode=0", "--set", "LevelNo=0", "--frames", "700"});
    EXPECT_NE(end(idle.dump), end(original.dump)) << "I did drive";
}

}  // namespace
