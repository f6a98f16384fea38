// The command-line parser: accepted forms with the options they give, and every kind of
// rejected argument with its message.
#include <gtest/gtest.h>

#include "CommandLine.h"

using nw::app::AppOptions;
using nw::app::parseCommandLine;

namespace {

// Calls parseCommandLine directly, with no child process: it takes the arguments and an
// environment lookup and returns a variant holding either the options or an error text. The lookup
// is always one of the fakes here, so the real HOME or XDG variables cannot change a result.
// Accepted forms mostly go through parsedOk(), while the tables of refused ones look for a
// fragment of the message. Parsing also fails when no data folder can be found, so a test must
// supply --data-dir or a usable variable unless that failure is what it checks.
std::optional<std::string> noEnv(const std::string&) {
    return std::nullopt;
}

// The map is captured by value, so the lookup stays valid after the argument is gone. A variable
// set to "" is found and returned empty, which differs from one that is not set.
nw::app::EnvLookup envOf(std::map<std::string, std::string> vars) {
    return [vars](const std::string& k) -> std::optional<std::string> {
        auto it = vars.find(k);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// HOME is set by default because arguments without --data-dir would otherwise be refused for want
// of a data folder. A refusal is recorded as a test failure and default options are returned, so
// the caller's checks still run instead of std::get throwing.
AppOptions parsedOk(const std::vector<std::string>& args,
                    const nw::app::EnvLookup& env = envOf({{"HOME", "/home/p"}})) {
    auto r = parseCommandLine(args, env);
    if (auto* e = std::get_if<std::string>(&r)) ADD_FAILURE() << "rejected: " << *e;
    return std::get_if<AppOptions>(&r) ? std::get<AppOptions>(r) : AppOptions{};
}

}  // namespace

TEST(CommandLine, DefaultsWithNoArguments) {
    AppOptions o = parsedOk({});
    EXPECT_FALSE(o.headless);
    // -1 stands for "not given" in both limits, which leaves 0 free as a real limit.
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.seconds, -1);
    EXPECT_FLOAT_EQ(o.dt, 1.0f / 60.0f);
    EXPECT_EQ(o.scene, 0);
    EXPECT_EQ(o.platform, "desktop");
    EXPECT_EQ(o.dataDir, "/home/p/.local/share/nitroway");
    EXPECT_TRUE(o.sets.empty());
    EXPECT_TRUE(o.screenshots.empty());
}

TEST(CommandLine, EveryFlagTogether) {
    AppOptions o = parsedOk({"--headless",  "--frames",
                             "120",         "--dt",
                             "0.02",        "--data-dir",
                             "d",           "--scene",
                             "2",           "--set",
                             "Mode=1",      "--set",
                             "Coins=-50",   "--set",
                             "Mode=3",      "--input",
                             "in.txt",      "--platform",
                             "android",     "--screenshot",
                             "1.5:a.png",   "--screenshot",
                             "0:dir:b.png", "--dump",
                             "out.json",    "--log",
                             "run.log",     "--ads",
                             "a.json",      "--remote-settings",
                             "r.json",      "--ad-tests"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.adSettings, "a.json");
    EXPECT_EQ(o.remoteSettings, "r.json");
    EXPECT_TRUE(o.adTests);
    EXPECT_EQ(o.frames, 120);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.scene, 2);
    // Repeated keys are kept in order, so the last one wins when they are written.
    std::vector<std::pair<std::string, int>> sets = {{"Mode", 1}, {"Coins", -50}, {"Mode", 3}};
    EXPECT_EQ(o.sets, sets);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.platform, "android");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(o.screenshots[0].seconds, 1.5);
    EXPECT_EQ(o.screenshots[0].path, "a.png");
    EXPECT_EQ(o.screenshots[1].path, "dir:b.png");  // only the first ':' separates
    EXPECT_EQ(o.dumpFile, "out.json");
    EXPECT_EQ(o.logFile, "run.log");
}

TEST(CommandLine, EdgeValuesThatAreAccepted) {
    AppOptions o = parsedOk({"--seconds", "0", "--set", "Max=2147483647", "--set",
                             "Min=-2147483648", "--set", "Plus=+7", "--set", "Spaced key=1"});
    // Zero seconds counts as given, and frames keeps its -1: the one limit does not fill in the
    // other.
    EXPECT_DOUBLE_EQ(o.seconds, 0);
    EXPECT_EQ(o.frames, -1);
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus sign is applied.
    std::vector<std::pair<std::string, int>> sets = {
        {"Max", 2147483647}, {"Min", -2147483647 - 1}, {"Plus", 7}, {"Spaced key", 1}};
    EXPECT_EQ(o.sets, sets);
    EXPECT_EQ(parsedOk({"--frames", "0"}).frames, 0);
}

TEST(CommandLine, HelpAndVersionWinOverLaterArguments) {
    EXPECT_TRUE(parsedOk({"--help", "--bogus"}).help);
    EXPECT_TRUE(parsedOk({"-h"}).help);
    // "--frames x" is refused on its own, so getting the version here shows that what follows the
    // flag is not judged.
    EXPECT_TRUE(parsedOk({"--version", "--frames", "x"}).version);
}

TEST(CommandLine, PadMappingsFromTheConfigFolder) {
    // A relative XDG_CONFIG_HOME is passed over in favour of .config under HOME, the same rule as
    // for the data folder.
    const std::pair<std::map<std::string, std::string>, std::string> cases[] = {
        {{{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/p"}},
         "/x/conf/nitroway/gamecontrollerdb.txt"},
        {{{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/home/p"}},
         "/home/p/.config/nitroway/gamecontrollerdb.txt"},
        {{{"HOME", "/home/p"}}, "/home/p/.config/nitroway/gamecontrollerdb.txt"},
        {{{"XDG_DATA_HOME", "/x/data"}}, ""},  // no config folder to look in
    };
    for (const auto& [env, expected] : cases) {
        // --data-dir settles the data folder, so only the search for the config folder varies
        // between the cases.
        auto r = parseCommandLine({"--data-dir", "/d"}, envOf(env));
        ASSERT_TRUE(std::holds_alternative<nw::app::AppOptions>(r));
        // An empty path is a valid result: a missing config folder does not stop the game, while a
        // missing data folder does.
        EXPECT_EQ(std::get<nw::app::AppOptions>(r).controllerMappings, expected);
    }
}

TEST(CommandLine, DataFolderFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;  // empty: no folder can be found
    };
    // An XDG_DATA_HOME that is unset, empty or relative falls back to HOME, and an empty HOME
    // counts as none.
    std::vector<Case> cases = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/nitroway"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/nitroway"},
        // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
        {{{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}}, "/home/p/.local/share/nitroway"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/nitroway"},
        {{{"HOME", ""}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        auto r = parseCommandLine({}, envOf(c.env));
        if (c.expected.empty()) {
            ASSERT_TRUE(std::holds_alternative<std::string>(r));
            // The message must name the option that gets the player out of this.
            EXPECT_NE(std::get<std::string>(r).find("--data-dir"), std::string::npos);
        } else {
            // The streamed std::get runs only when the assertion fails. On a variant that holds
            // options it would throw.
            ASSERT_TRUE(std::holds_alternative<AppOptions>(r)) << std::get<std::string>(r);
            EXPECT_EQ(std::get<AppOptions>(r).dataDir, c.expected);
        }
    }
    // An explicit folder needs no environment at all.
    auto r = parseCommandLine({"--data-dir", "here"}, noEnv);
    ASSERT_TRUE(std::holds_alternative<AppOptions>(r));
    EXPECT_EQ(std::get<AppOptions>(r).dataDir, "here");
}

TEST(CommandLine, BadArgumentsAreRejectedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string inMessage;
    };
    // "--dump --headless" shows that an option is not swallowed as a value, while "--frames -3"
    // does take the -3 and refuses it as a number. 2147483648 is one more than the largest int,
    // the last value that --set accepts.
    std::vector<Case> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"stray"}, "unexpected argument stray"},
        {{"--frames"}, "--frames needs a value"},
        {{"--dump", "--headless"}, "--dump needs a value"},
        {{"--log", ""}, "--log needs a value"},
        {{"--frames", "abc"}, "--frames abc"},
        {{"--frames", "1.5"}, "--frames 1.5"},
        {{"--frames", "-3"}, "--frames -3"},
        {{"--frames", "10x"}, "--frames 10x"},
        {{"--seconds", "-1"}, "--seconds -1"},
        {{"--seconds", "inf"}, "--seconds inf"},
        {{"--frames", "2", "--seconds", "1"}, "cannot both be given"},
        {{"--frames", "2", "--frames", "3"}, "--frames is given twice"},
        {{"--dt", "-0.1"}, "--dt -0.1"},
        {{"--dt", "0"}, "--dt 0"},
        {{"--dt", "nan"}, "--dt nan"},
        {{"--dt", "1e-300"}, "--dt 1e-300"},
        {{"--scene", "-1"}, "--scene -1"},
        {{"--scene", "two"}, "--scene two"},
        {{"--scene", "99999999999"}, "--scene 99999999999"},
        {{"--set", "Mode"}, "--set Mode: expected KEY=INT"},
        {{"--set", "=1"}, "--set =1: expected KEY=INT"},
        {{"--set", "Mode="}, "--set Mode=: the value"},
        {{"--set", "Mode=x"}, "--set Mode=x: the value"},
        {{"--set", "Mode=1.5"}, "--set Mode=1.5: the value"},
        {{"--set", "Mode=2147483648"}, "--set Mode=2147483648: the value"},
        {{"--platform", "ios"}, "--platform ios: expected android or desktop"},
        {{"--screenshot", "a.png"}, "--screenshot a.png: expected SECONDS:FILE"},
        {{"--screenshot", "1:"}, "--screenshot 1:: expected SECONDS:FILE"},
        {{"--screenshot", "x:a.png"}, "--screenshot x:a.png"},
        {{"--screenshot", "-1:a.png"}, "--screenshot -1:a.png"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The folder goes in front so that a case such as "--frames" still ends the list with its
        // value missing. Without it each case could be refused for the lack of a data folder, as
        // noEnv offers none.
        args.insert(args.begin(), {"--data-dir", "d"});
        auto r = parseCommandLine(args, noEnv);
        std::string shown;
        for (auto& a : c.args) shown += a + " ";
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << "accepted: " << shown;
        // Only a fragment is compared, so the rest of the wording may change; it still has to name
        // the option at fault.
        EXPECT_NE(std::get<std::string>(r).find(c.inMessage), std::string::npos)
            << shown << "-> " << std::get<std::string>(r);
    }
}

// Every number has a range that keeps the run's arithmetic finite: a frame time that
// overflows a float, or limits past any sum the loop can make, are refused.
TEST(CommandLine, NumbersOutsideTheirRangesAreRejected) {
    struct Case {
        std::vector<std::string> args;
        std::string inMessage;
    };
    // 1e39 is a valid double but more than a float can hold, about 3.4e38. The other values lie
    // outside limits that are tested from within below: 61 is above the 60 s frame time and 1e-7
    // is below 1e-6.
    const std::vector<Case> cases = {
        {{"--dt", "1e39"}, "--dt 1e39: frame time out of range"},
        {{"--dt", "61"}, "--dt 61: frame time out of range"},
        {{"--dt", "1e-7"}, "--dt 1e-7: frame time out of range"},
        {{"--seconds", "1e300"}, "--seconds 1e300"},
        {{"--frames", "1000000000001"}, "--frames 1000000000001"},
        {{"--screenshot", "1e300:a.png"}, "--screenshot 1e300:a.png"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), {"--data-dir", "d"});
        auto r = parseCommandLine(args, noEnv);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << "accepted: " << c.inMessage;
        EXPECT_NE(std::get<std::string>(r).find(c.inMessage), std::string::npos)
            << std::get<std::string>(r);
    }
    // The edges themselves are accepted.
    EXPECT_FLOAT_EQ(parsedOk({"--dt", "60"}).dt, 60);
    // The smallest frame time accepted; 1e-7 is refused above.
    EXPECT_FLOAT_EQ(parsedOk({"--dt", "1e-6"}).dt, 1e-6f);
    EXPECT_DOUBLE_EQ(parsedOk({"--seconds", "1e9"}).seconds, 1e9);
}

namespace {

TEST(CommandLine, SceneByNameInAnyLetterCase) {
    // Names become build indexes whatever their letter case, and digits are taken as the index
    // itself. The parser passes 7 on without asking whether such a scene exists; in the
    // command-line tests it is the game that turns down --scene 99.
    const std::pair<const char*, int> cases[] = {{"LapRace", 3},  {"carmover", 4}, {"gallery", 5},
                                                 {"MAINMENU", 1}, {"0", 0},        {"7", 7}};
    for (auto [value, index] : cases)
        EXPECT_EQ(parsedOk({"--data-dir", "d", "--scene", value}).scene, index) << value;
}

}  // namespace
