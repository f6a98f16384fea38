// The built game run as a child process: exit codes, the scene dump, saved --set values,
// refusals before anything is written, scripted input errors and the log file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "CliTestFiles.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

using cli_test::runGame;
using cli_test::TempDir;
namespace fs = std::filesystem;

// Runs the built game with real arguments and compares its exit code, output and files with what a
// player would get. In these tests 0 is a run that ended normally, 2 a refusal at the start and 1
// a run whose log or dump could not be written. Each test has its own temporary folder, and data()
// names a folder in it that the fixture does not create, so finding it absent afterwards proves
// that a refused run saved nothing. Saved values are read back by opening a PrefStore on that
// folder once the child has ended.
class Cli : public ::testing::Test {
protected:
    // This silences the test process only; the child is a separate program with its own log state.
    void SetUp() override { nw::Log::setEcho(false); }
    void TearDown() override { nw::Log::setEcho(true); }
    TempDir dir;
    std::string data() const { return dir.file("data"); }
};

TEST_F(Cli, HeadlessMissionRunWritesDumpAndSavedValues) {
    std::string dump = dir.file("out.json");
    auto r = runGame({"--headless", "--scene", "2", "--set", "Mode=1", "--set", "CliProbe=-42",
                      "--frames", "2", "--data-dir", data(), "--dump", dump});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    auto d = nlohmann::json::parse(cli_test::readFile(dump));
    EXPECT_EQ(d["frame"], 2);
    EXPECT_TRUE(d["scene"]["name"].is_string());
    EXPECT_TRUE(d["scene"]["buildIndex"].is_number_integer());
    ASSERT_TRUE(d["objects"].is_array());
    ASSERT_FALSE(d["objects"].empty());
    // Path, active, tag and position are required of every object. Text, fill and interactable may
    // be absent, but must have the right type where they appear.
    for (const auto& o : d["objects"]) {
        EXPECT_TRUE(o["path"].is_string() && !o["path"].get<std::string>().empty()) << o;
        EXPECT_TRUE(o["active"].is_boolean()) << o;
        EXPECT_TRUE(o["tag"].is_string()) << o;
        // An ASSERT, so that the loop below does not walk something that is no array of three.
        ASSERT_TRUE(o["position"].is_array() && o["position"].size() == 3) << o;
        for (const auto& c : o["position"]) EXPECT_TRUE(c.is_number()) << o;
        EXPECT_TRUE(!o.contains("text") || o["text"].is_string()) << o;
        EXPECT_TRUE(!o.contains("fill") || o["fill"].is_number()) << o;
        EXPECT_TRUE(!o.contains("interactable") || o["interactable"].is_boolean()) << o;
    }

    // The game may change its own keys while it runs; this one is ours alone.
    nw::PrefStore store(data());
    EXPECT_TRUE(store.isDurable());
    EXPECT_TRUE(store.hasKey("Mode"));
    // The fallback 7 differs from the value set, so a key that was never saved fails here.
    EXPECT_EQ(store.getInt("CliProbe", 7), -42);
}

// --default writes a key only where none is saved: a later run keeps the player's choice.
TEST_F(Cli, DefaultsLeaveSavedKeysAlone) {
    // The first run saves the choice that the second must not touch.
    ASSERT_EQ(runGame({"--headless", "--frames", "1", "--data-dir", data(), "--set", "Picked=1"})
                  .exitCode,
              0);
    auto r = runGame({"--headless", "--frames", "1", "--data-dir", data(), "--default", "Picked=0",
                      "--default", "Fresh=7", "--default", "Fresh=9"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nw::PrefStore store(data());
    EXPECT_EQ(store.getInt("Picked", -1), 1);
    // The first --default saves 7; the second then finds the key present and leaves it. With --set
    // it is the other way round, and the last value given wins.
    EXPECT_EQ(store.getInt("Fresh", -1), 7);
}

// The run the README gives as its example, checked as a player's tools would see it.
TEST_F(Cli, FreeRideRunOfTwoSecondsLeavesItsKeysAndContent) {
    std::string dump = dir.file("out.json");
    auto r = runGame({"--headless", "--scene", "2", "--set", "Mode=1", "--seconds", "2",
                      "--data-dir", data(), "--dump", dump});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(fs::exists(fs::path(data()) / "prefs.db"));
    nw::PrefStore store(data());
    EXPECT_EQ(store.getInt("Sceneno", -1), 2);
    EXPECT_EQ(store.getInt("gameplay", -1), 1);
    EXPECT_EQ(store.getInt("Mode", -1), 1);

    auto d = nlohmann::json::parse(cli_test::readFile(dump));
    EXPECT_EQ(d["scene"]["buildIndex"], 2);
    EXPECT_EQ(d["frame"], 120) << "2 s of 1/60 s frames";
    // The time is compared with a tolerance because 120 steps of 1/60 s need not add up to exactly
    // 2.
    EXPECT_NEAR(d["unscaledTime"].get<double>(), 2.0, 1e-3);
    // An optional keeps "not in the dump" apart from "inactive": the CoinMode check below needs
    // the object to exist and be switched off.
    auto activeOf = [&](const std::string& path) -> std::optional<bool> {
        for (const auto& o : d["objects"])
            if (o["path"] == path) return o["active"].get<bool>();
        return std::nullopt;
    };
    EXPECT_EQ(activeOf("freeMode"), std::optional<bool>(true)) << "the free-ride content";
    EXPECT_EQ(activeOf("CoinMode"), std::optional<bool>(false)) << "not the coin hunt's";
}

TEST_F(Cli, UnusableLogFileOrDataFolderExitsTwoBeforeAnythingIsWritten) {
    auto r = runGame({"--headless", "--frames", "1", "--data-dir", data(), "--set", "Written=1",
                      "--log", dir.file("no/such/folder/run.log")});
    // The log is opened before the --set value is saved, so the data folder does not even come
    // into being.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot open the file for writing"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(data()));

    // Here the data folder's own path is taken by a file, which must keep its text.
    std::string notAFolder = dir.file("data.txt");
    cli_test::writeFile(notAFolder, "mine\n");
    r = runGame({"--headless", "--frames", "1", "--data-dir", notAFolder, "--set", "Written=1"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--data-dir " + notAFolder + ": is a file"), std::string::npos) << r.err;
    EXPECT_EQ(cli_test::readFile(notAFolder), "mine\n");
}

TEST_F(Cli, BadArgumentsExitTwoBeforeAnythingIsWritten) {
    struct Case {
        std::vector<std::string> args;
        std::string inMessage;
    };
    // These are refused for their form, except --scene 99: that is a proper number and fails only
    // because no scene has it.
    std::vector<Case> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "many"}, "--frames many"},
        {{"--dt", "-1"}, "--dt -1"},
        {{"--set", "Mode"}, "--set Mode"},
        {{"--platform", "ios"}, "--platform ios"},
        {{"--scene", "99"}, "--scene 99: no scene has that build index"},
    };
    // This path could be written, so its absence below shows that the arguments are judged before
    // the log file is opened.
    std::string log = dir.file("run.log");
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--data-dir", data(),     "--log",
                                         log,          "--set",      "Written=1"};
        // The bad argument comes after --set Written=1. Were options carried out one by one as
        // they are read, the data folder would exist by the time the bad one is met.
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = runGame(args);
        EXPECT_EQ(r.exitCode, 2) << c.inMessage;
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(data())) << c.inMessage;
        EXPECT_FALSE(fs::exists(log)) << c.inMessage;
    }
}

TEST_F(Cli, BadInputFileExitsTwoWithItsLineNumber) {
    std::string script = dir.file("in.txt");
    cli_test::writeFile(script, "# warm up\n1f key-down W\n30f key-down Banana\n");
    auto r = runGame({"--headless", "--frames", "5", "--data-dir", data(), "--input", script});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(script + ":3: unknown key 'Banana'"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(data()));

    r = runGame({"--headless", "--data-dir", data(), "--input", dir.file("missing.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("missing.txt: cannot read"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(data()));
}

TEST_F(Cli, AnInputFileThatIsNotRegularExitsTwo) {
    // Opening a fifo that has no writer blocks, and /dev/zero never comes to an end. The kind of
    // file therefore has to be checked before any reading, or the child would hang and this test
    // with it.
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        auto r = runGame({"--headless", "--frames", "5", "--data-dir", data(), "--input", path});
        EXPECT_EQ(r.exitCode, 2) << path;
        EXPECT_NE(r.err.find(path + ": is not a regular file"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(data()));
    }
}

// A full disk under the log file: the run says so and does not end as a success.
TEST_F(Cli, LogWriteErrorsAreReported) {
    // The screenshot request of a headless run is logged: a line to write.
    auto r = runGame({"--headless", "--frames", "3", "--data-dir", data(), "--screenshot",
                      "0:x.png", "--log", "/dev/full"});
    // /dev/full opens without trouble and then fails each write, so the run does start and ends
    // with 1. A log that cannot be opened at all gives 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("ERROR cannot write to log file /dev/full"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("--log /dev/full: writing the log failed"), std::string::npos) << r.err;
}

TEST_F(Cli, ScriptedInputAndLogFile) {
    std::string script = dir.file("in.txt");
    // The event falls inside the three frames and names an object that does not exist. That is
    // worth a log line but does not fail the run, unlike an unknown key name, which is refused at
    // the start.
    cli_test::writeFile(script, "2f press NoSuchCliObject\n");
    std::string log = dir.file("run.log");
    auto r = runGame({"--headless", "--frames", "3", "--data-dir", data(), "--input", script,
                      "--screenshot", "0:shot.png", "--log", log});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string logged = cli_test::readFile(log);
    // Both lines are looked for in the log file and on standard output. The second one shows that
    // a headless run without --draw-screenshots notes the request and draws nothing.
    for (const std::string& line :
         {std::string("] INFO input line 1: press NoSuchCliObject: no active object"),
          std::string("INFO screenshot shot.png at 0 s: no renderer")}) {
        EXPECT_NE(logged.find(line), std::string::npos) << logged;
        EXPECT_NE(r.out.find(line), std::string::npos) << r.out;  // standard output too
    }
}

TEST_F(Cli, HeadlessScreenshotsAreDrawnOffscreenWhenAskedOrTheRunSaysWhyNot) {
    std::string shot = dir.file("drawn.png");
    // Five frames of 1/60 s last about 0.083 s, so a picture asked for at 0.03 s falls within the
    // run.
    auto r = runGame({"--headless", "--draw-screenshots", "--frames", "5", "--data-dir", data(),
                      "--screenshot", "0.03:" + shot});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("screenshot written: " + shot), std::string::npos) << r.out;
    std::string png = cli_test::readFile(shot);
    // A PNG file opens with an 8-byte signature whose bytes 1 to 3 are the letters PNG. The size
    // is asserted first because substr throws when it starts past the end of the text.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // No GL to be had: said at the start, exit code 2, nothing run.
    auto none = runGame({"--headless", "--draw-screenshots", "--frames", "5", "--data-dir", data(),
                         "--screenshot", "0:never.png"},
                        {{"SDL_VIDEODRIVER", "no-such-driver"}});
    EXPECT_EQ(none.exitCode, 2) << none.out;
    EXPECT_NE(none.out.find("needs an offscreen OpenGL 3.3 context"), std::string::npos)
        << none.out;
    // --draw-screenshots is refused without --headless.
    auto windowed = runGame({"--draw-screenshots", "--data-dir", data()});
    EXPECT_EQ(windowed.exitCode, 2);
}

TEST_F(Cli, TheGalleryCommandPicturesAllTheGaragesCarsModelled) {
    std::string shot = dir.file("cars.png"), dump = dir.file("gallery.json");
    auto r = runGame({"--headless", "--draw-screenshots", "--scene", "Gallery", "--frames", "2",
                      "--data-dir", data(), "--screenshot", "0.02:" + shot, "--dump", dump});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(cli_test::readFile(shot).substr(1, 3), "PNG");
    std::string scene = cli_test::readFile(dump);
    // As many as the garage file lists.
    const int cars = static_cast<int>(
        nlohmann::json::parse(cli_test::readFile(NW_SOURCE_DATA_DIR "/vehicles.json"))["vehicles"]
            .size());
    // The first, a middle and the last car stand for the row: with 10 cars that is 0, 5 and 9.
    for (int n : {0, cars / 2, cars - 1})
        EXPECT_NE(scene.find("gallery/vehicles[" + std::to_string(n) + "]/look/paint"),
                  std::string::npos)
            << n;
    // One past the last index must be absent, so the gallery shows no more cars than the file
    // lists. The closing bracket belongs to the search text, since without it [1 would also match
    // [12].
    EXPECT_EQ(scene.find("gallery/vehicles[" + std::to_string(cars) + "]"), std::string::npos);
}

TEST_F(Cli, TheCircuitCommandPicturesARaceLevelsTrackFromAbove) {
    std::string shot = dir.file("climb.png"), dump = dir.file("circuit.json");
    auto r = runGame({"--headless", "--draw-screenshots", "--scene", "Circuit", "--set",
                      "LevelNo=15", "--frames", "2", "--data-dir", data(), "--screenshot",
                      "0.02:" + shot, "--dump", dump});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The exit code is not enough here: as the end of this test shows, a level without a circuit
    // is only logged as an ERROR and the run still ends with 0.
    EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
    EXPECT_EQ(cli_test::readFile(shot).substr(1, 3), "PNG");
    std::string scene = cli_test::readFile(dump);
    // The climb's five lap checkpoints and its four start slots.
    EXPECT_NE(scene.find("raceTrack/trackInfo/checkPoints/lapCheckPoint4"), std::string::npos);
    // The names count from 0, so lapCheckPoint4 is the fifth and a lapCheckPoint5 would be a
    // sixth. In the same way grid[3] is the fourth slot.
    EXPECT_EQ(scene.find("raceTrack/trackInfo/checkPoints/lapCheckPoint5"), std::string::npos);
    EXPECT_NE(scene.find("raceTrack/grid[3]"), std::string::npos);
    // A level that is no race has no circuit to show, and says so.
    auto none = runGame({"--headless", "--scene", "Circuit", "--set", "LevelNo=0", "--frames", "2",
                         "--data-dir", data()});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_NE(none.out.find("ERROR circuit view: level 0 has no circuit"), std::string::npos)
        << none.out;
}

TEST_F(Cli, DefaultDataFolderComesFromXdgDataHome) {
    // No --data-dir on purpose: the folder has to come from the variable, with nitroway added
    // below it.
    auto r = runGame({"--headless", "--frames", "1", "--set", "CliProbe=5"},
                     {{"XDG_DATA_HOME", dir.path().string()}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nw::PrefStore store(dir.file("nitroway"));
    EXPECT_EQ(store.getInt("CliProbe"), 5);
}

TEST_F(Cli, UnwritableDumpIsAFailure) {
    auto r = runGame({"--headless", "--frames", "1", "--data-dir", data(), "--dump",
                      dir.file("no/such/folder/out.json")});
    // A dump into a missing folder gives 1, where a log file in such a folder gives 2 and stops
    // the run at the start.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("ERROR cannot write the scene dump"), std::string::npos) << r.out;
}

TEST_F(Cli, HelpAndVersion) {
    auto help = runGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--screenshot SECONDS:FILE"), std::string::npos);
    auto version = runGame({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
    // the version itself open.
    EXPECT_EQ(version.out.rfind("nitroway ", 0), 0u);
}

TEST_F(Cli, StopSignalEndsAnEndlessRunWithItsDump) {
    std::string dump = dir.file("out.json");
    // With neither --frames nor --seconds the run has no end of its own. If an ASSERT below leaves
    // the test early, the destructor kills the child.
    cli_test::RunningGame game(
        {"--headless", "--data-dir", data(), "--screenshot", "0:started.png", "--dump", dump});
    // The first frame's note shows the loop (and its signal handling) is running.
    for (int i = 0; i < 2000 && game.outSoFar().find("started.png") == std::string::npos; ++i)
        usleep(5000);
    // 2000 polls 5 ms apart give the game at least 10 s to start. A signal sent before the loop
    // runs might end the process without its dump.
    ASSERT_NE(game.outSoFar().find("started.png"), std::string::npos) << "the run never started";
    // SIGTERM can be handled by the game, which is what lets it finish its dump; SIGKILL could not
    // be.
    kill(game.pid(), SIGTERM);
    auto r = game.wait();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("stop requested by a signal"), std::string::npos) << r.out;
    auto d = nlohmann::json::parse(cli_test::readFile(dump));
    // How many frames were played depends on timing, so only the lower bound is checked.
    EXPECT_GE(d["frame"].get<long>(), 1);
}
