// The run logs in the data folder: each run's lines in nitroway.log, the runs before it
// moved down to nitroway.log.1 .. .4 and older ones dropped; a folder it cannot write leaves
// the run going without one.
#include "RunLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliTestFiles.h"

namespace {

namespace fs = std::filesystem;
using cli_test::readFile;
using cli_test::TempDir;

// Checks the run log's rotation and its failure path on RunLog itself, then the same behaviour
// through launches of the game. Opening a log in a folder moves the earlier ones down one name, so
// the number of runs and their order decide which text each file holds. The launches in the last
// test share one data folder and build on each other: the first must leave no log, the second
// writes one, and the third pushes that one down to nitroway.log.1.
TEST(RunLog, KeepsTheLastFiveRunsNewestFirst) {
    TempDir dir;
    for (int run = 1; run <= 7; ++run) {
        // The log is local to the loop body, so it is destroyed before the next run opens the same
        // folder. After seven runs, run 7 is in nitroway.log, run 3 in nitroway.log.4, and runs 1
        // and 2 are gone.
        nw::app::RunLog log(dir.path().string());
        ASSERT_TRUE(log.isOpen()) << log.why();
        log.write("run " + std::to_string(run));
    }
    const std::pair<const char*, const char*> files[] = {
        {"nitroway.log", "run 7\n"},   {"nitroway.log.1", "run 6\n"}, {"nitroway.log.2", "run 5\n"},
        {"nitroway.log.3", "run 4\n"}, {"nitroway.log.4", "run 3\n"},
    };
    for (auto [name, text] : files) EXPECT_EQ(readFile(dir.file(name)), text) << name;
    EXPECT_FALSE(fs::exists(dir.path() / "nitroway.log.5"));
}

TEST(RunLog, AFolderItCannotWriteLeavesItClosedWithAReason) {
    TempDir dir;
    // Construction does not throw on a missing folder; the caller learns of it from isOpen() and
    // why().
    nw::app::RunLog log(dir.file("no/such/folder"));
    EXPECT_FALSE(log.isOpen());
    EXPECT_NE(log.why().find("cannot write the run log"), std::string::npos) << log.why();
    log.write("dropped");  // nothing to write to, nothing breaks
}

TEST(RunLog, AGameRunLeavesItsLinesAndAWindowFailureInTheDataFolder) {
    TempDir dir;
    const std::string data = dir.file("data");
    auto headless = cli_test::runGame(
        {"--headless", "--frames", "2", "--data-dir", data, "--input", dir.file("none.txt")});
    EXPECT_EQ(headless.exitCode, 2) << "a missing input file stops the run before the log";
    EXPECT_FALSE(fs::exists(dir.path() / "data/nitroway.log"));

    auto ran = cli_test::runGame({"--headless", "--frames", "2", "--data-dir", data});
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
    const std::string first = readFile(dir.file("data/nitroway.log"));
    // Searching back from position 0 can match at the very start alone, so this is a prefix test.
    EXPECT_EQ(first.rfind("nitroway ", 0), 0u) << "the version and start time open it: " << first;
    EXPECT_NE(first.find("] INFO "), std::string::npos) << first;
    // The opening line is cut off at its newline; the rest of the log must appear in the output as
    // one unbroken block.
    EXPECT_NE(ran.out.find(first.substr(first.find('\n') + 1)), std::string::npos)
        << "the same lines as on standard output";

    // Without --headless the game needs a window. The display variables are overridden for the
    // child, so the outcome does not hang on the desktop the tests run under.
    auto failed =
        cli_test::runGame({"--frames", "2", "--data-dir", data},
                          {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    ASSERT_EQ(failed.exitCode, 2);
    EXPECT_NE(readFile(dir.file("data/nitroway.log")).find(failed.err), std::string::npos)
        << "the failure's line is kept: " << failed.err;
    // The failed launch opened a log of its own, which moved the earlier run's file down with its
    // text unchanged.
    EXPECT_EQ(readFile(dir.file("data/nitroway.log.1")), first);
}

}  // namespace
