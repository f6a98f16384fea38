// Where the game reads its content from: --content-dir, else share/nitroway beside the
// executable (the build tree is laid out so too); the game run from another working
// folder, both straight from the build and as a copy laid out as installed; and a copy with
// no content that stops instead of reading the source tree.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliTestFiles.h"
#include "CommandLine.h"
#include "ContentDir.h"

namespace {

namespace fs = std::filesystem;
using cli_test::TempDir;
using nlohmann::json;

std::optional<std::string> noEnv(const std::string&) {
    return std::nullopt;
}

TEST(ContentDir, TheFlagThenTheInstalledFolderThenNothing) {
    TempDir t;
    fs::create_directories(t.path() / "prefix/bin");
    fs::create_directories(t.path() / "prefix/share/nitroway");
    fs::create_directories(t.path() / "bare/bin");
    const fs::path installedExe = t.path() / "prefix/bin/nitroway";
    const fs::path bareExe = t.path() / "bare/bin/nitroway";
    struct Case {
        const char* what;
        std::string given;
        fs::path exe;
        std::string expected;
    };
    const Case cases[] = {
        {"the flag wins over an install", "mine", installedExe, "mine"},
        {"installed", "", installedExe, (t.path() / "prefix/share/nitroway").string()},
        {"nothing beside the executable", "", bareExe, ""},
        {"unknown executable", "", fs::path(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(nw::app::resolveContentDir(c.given, c.exe), c.expected);
    }
}

TEST(ContentDir, CommandLineTakesTheFolderOnce) {
    auto r = nw::app::parseCommandLine({"--data-dir", "d", "--content-dir", "c"}, noEnv);
    ASSERT_TRUE(std::holds_alternative<nw::app::AppOptions>(r));
    EXPECT_EQ(std::get<nw::app::AppOptions>(r).contentDir, "c");
    auto none = nw::app::parseCommandLine({"--data-dir", "d"}, noEnv);
    ASSERT_TRUE(std::holds_alternative<nw::app::AppOptions>(none));
    EXPECT_EQ(std::get<nw::app::AppOptions>(none).contentDir, "");
    auto twice = nw::app::parseCommandLine({"--content-dir", "a", "--content-dir", "b"}, noEnv);
    ASSERT_TRUE(std::holds_alternative<std::string>(twice));
    EXPECT_EQ(std::get<std::string>(twice), "--content-dir is given twice");
}

// Content folders whose level 0 has a budget of its own, so the mission clock shows which
// folder the game read.
class ContentRun : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(t.path() / "elsewhere"); }

    void writeContent(const fs::path& folder, int levelTime) {
        fs::create_directories(folder);
        fs::copy_file(fs::path(NW_SOURCE_DATA_DIR) / "vehicles.json", folder / "vehicles.json");
        for (const char* sub : {"screens", "prefabs", "worlds"})
            fs::copy(fs::path(NW_SOURCE_DATA_DIR) / sub, folder / sub, fs::copy_options::recursive);
        json level{{"index", 0}, {"time", levelTime}};
        cli_test::writeFile((folder / "levels.json").string(), json{{"levels", {level}}}.dump());
    }
    // A copy of the built game at <prefix>/bin/nitroway.
    fs::path copyGame(const fs::path& prefix) {
        fs::create_directories(prefix / "bin");
        fs::copy_file(NW_NITROWAY_EXE, prefix / "bin/nitroway");
        return prefix / "bin/nitroway";
    }
    struct Run {
        int exitCode = -1;
        std::string clock;  // the mission clock's text after two frames, "" without a dump
        std::string err;
    };
    // Runs `exe` from a working folder of its own, where no content is.
    // Windowed runs get no display, so nothing can wait on a player.
    Run run(const fs::path& exe, std::vector<std::string> extra, bool headless = true) {
        fs::path dump = t.path() / "out.json";
        fs::remove(dump);
        std::vector<std::string> args{exe.string(),
                                      "--scene",
                                      "2",
                                      "--set",
                                      "Mode=0",
                                      "--set",
                                      "LevelNo=0",
                                      "--frames",
                                      "2",
                                      "--data-dir",
                                      (t.path() / "data").string(),
                                      "--dump",
                                      dump.string()};
        if (headless) args.insert(args.begin() + 1, "--headless");
        args.insert(args.end(), extra.begin(), extra.end());
        std::string cmd = "cd '" + (t.path() / "elsewhere").string() +
                          "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
        for (const auto& a : args) cmd += " '" + a + "'";
        cmd += " >/dev/null 2>'" + (t.path() / "err.txt").string() + "'";
        Run r;
        int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = cli_test::readFile((t.path() / "err.txt").string());
        if (!fs::exists(dump)) return r;
        json d = json::parse(cli_test::readFile(dump.string()));
        for (const auto& o : d["objects"])
            if (o["path"] == "Canvas/gameplayPanel/clock/timerText") r.clock = o["text"];
        return r;
    }
    TempDir t;
};

TEST_F(ContentRun, EachLookupIsUsedFromAnyWorkingFolder) {
    writeContent(t.path() / "given", 42);
    writeContent(t.path() / "installed/share/nitroway", 77);
    fs::path installed = copyGame(t.path() / "installed");
    fs::path bare = copyGame(t.path() / "bare");
    struct Case {
        const char* what;
        fs::path exe;
        std::vector<std::string> extra;
        const char* clock;
    };
    const Case cases[] = {
        {"the build, from the source tree's data", NW_NITROWAY_EXE, {}, "00:30"},
        {"the build, with --content-dir",
         NW_NITROWAY_EXE,
         {"--content-dir", (t.path() / "given").string()},
         "00:42"},
        {"installed, from share/nitroway", installed, {}, "01:17"},
        {"installed, --content-dir still wins",
         installed,
         {"--content-dir", (t.path() / "given").string()},
         "00:42"},
        {"a copy with nothing beside it, given a folder",
         bare,
         {"--content-dir", (t.path() / "given").string()},
         "00:42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run r = run(c.exe, c.extra);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.clock, c.clock);
    }
}

// The build's own source folder is never a fallback: a game with no content of its own says
// so, one line, and stops before the store is made, windowed or headless.
TEST_F(ContentRun, ACopyWithNoContentStopsWithOneLine) {
    fs::path bare = copyGame(t.path() / "bare");
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "windowed, no display");
        Run r = run(bare, {}, headless);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "nitroway: no content folder at " +
                             (t.path() / "bare/share/nitroway").string() +
                             " (the game is not installed whole); --content-dir names one\n");
        EXPECT_EQ(r.clock, "");
        EXPECT_FALSE(fs::exists(t.path() / "data")) << "the store is not touched";
    }
}

TEST_F(ContentRun, AMissingContentFolderExitsTwoBeforeAnythingRuns) {
    Run r = run(NW_NITROWAY_EXE, {"--content-dir", (t.path() / "nowhere").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--content-dir"), std::string::npos) << r.err;
    EXPECT_EQ(r.clock, "") << "no dump is written";
    EXPECT_FALSE(fs::exists(t.path() / "data")) << "the store is not touched";
}

}  // namespace
