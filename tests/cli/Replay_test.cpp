// Deterministic runs: the same scripted career level run twice ends in the same scene and
// saved keys, and a run recorded with uneven frame times replays headless to the same end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliTestFiles.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace {

using cli_test::runGame;
using cli_test::TempDir;

// Drives the first career mission: off the line, a swerve, a stop, with frame times that
// vary as a windowed run's do.
const char* kDrive = R"(1f key-down W
1f dt 0.01
2f dt 0.03
3f dt 0.02
90f key-down D
130f key-up D
200f dt 0.05
201f dt 0.005
202f dt 0.1
300f key-up W
320f key-down Space
)";

class Replay : public ::testing::Test {
protected:
    void SetUp() override { nw::Log::setEcho(false); }
    void TearDown() override { nw::Log::setEcho(true); }

    struct End {
        std::string dump;
        std::vector<std::pair<std::string, nw::PrefStore::Value>> saved;
    };
    // A headless career run of 500 frames in its own data folder.
    End run(const std::string& name, std::vector<std::string> extra) {
        const std::string data = dir.file(name), dump = dir.file(name + ".json");
        std::vector<std::string> args = {
            "--headless", "--scene", "2",          "--set", "Mode=0", "--set", "LevelNo=0",
            "--frames",   "500",     "--data-dir", data,    "--dump", dump};
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = runGame(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        End end{cli_test::readFile(dump), nw::PrefStore(data).entries()};
        EXPECT_FALSE(end.dump.empty());
        return end;
    }
    std::string script() {
        const std::string path = dir.file("drive.txt");
        cli_test::writeFile(path, kDrive);
        return path;
    }
    TempDir dir;
};

TEST_F(Replay, AScriptedCareerLevelRunTwiceEndsTheSame) {
    const std::string in = script();
    const End first = run("one", {"--input", in});
    const End second = run("two", {"--input", in});
    EXPECT_EQ(first.dump, second.dump);
    EXPECT_EQ(first.saved, second.saved);
    // The script really drove: a run without it ends elsewhere.
    EXPECT_NE(run("idle", {}).dump, first.dump);
}

TEST_F(Replay, ARecordedRunWithUnevenFrameTimesReplaysToTheSameEnd) {
    const std::string record = dir.file("record.txt");
    const End original = run("original", {"--input", script(), "--record", record});
    const std::string recorded = cli_test::readFile(record);
    // Every frame's time is in the recording, the uneven ones as they were.
    EXPECT_NE(recorded.find("\n500f dt "), std::string::npos);
    EXPECT_NE(recorded.find("\n202f dt 0.100000001\n"), std::string::npos);
    EXPECT_NE(recorded.find("\n90f key-down D\n"), std::string::npos);

    const End replayed = run("replayed", {"--input", record});
    EXPECT_EQ(replayed.dump, original.dump);
    EXPECT_EQ(replayed.saved, original.saved);
}

TEST_F(Replay, ARecordingThatCannotBeWrittenIsAnError) {
    auto r = runGame({"--headless", "--frames", "2", "--data-dir", dir.file("data"), "--record",
                      dir.file("no/such/folder/rec.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--record"), std::string::npos) << r.err;
    r = runGame(
        {"--headless", "--frames", "2", "--data-dir", dir.file("data"), "--record", "/dev/full"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("writing the recording failed"), std::string::npos) << r.out;
}

}  // namespace
