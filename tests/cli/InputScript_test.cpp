// The input-script parser: every event form, comments and blank lines, and every kind of
// unreadable line reported with its file and line number.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "CliTestFiles.h"
#include "InputScript.h"

using nw::Key;
using nw::app::parseInputScript;
using nw::app::ScriptAction;
using nw::app::ScriptEvent;

namespace {

// A parse error is recorded as a non-fatal failure and an empty list comes back, so callers must
// assert the size before they index into the result.
std::vector<ScriptEvent> parsedOk(const std::string& text) {
    auto r = parseInputScript(text, "in.txt");
    if (auto* e = std::get_if<std::string>(&r)) ADD_FAILURE() << *e;
    return std::get_if<std::vector<ScriptEvent>>(&r) ? std::get<std::vector<ScriptEvent>>(r)
                                                     : std::vector<ScriptEvent>{};
}

}  // namespace

// The comment and the blank line give no event but still count as lines, so the eleven lines yield
// nine events and ev[i] comes from line i + 3.
TEST(InputScript, EveryEventForm) {
    auto ev = parsedOk(
        "# a comment line\n"
        "\n"
        "1f key-down UpArrow\n"
        "  12f   key-up   space   # trailing comment\n"
        "0.5s tap 640 360\n"
        "2s press playButton\n"
        "3f press Play Button\n"
        "0s axis Horizontal -0.5\n"
        "4f axis Mouse X 2\n"
        "5f tap 0 720\r\n"
        "+2f key-down A\n");
    ASSERT_EQ(ev.size(), 9u);

    // atFrame tells which time field counts: frame when it is true, as for 1f, and seconds when it
    // is false, as for 0.5s.
    EXPECT_TRUE(ev[0].atFrame);
    EXPECT_EQ(ev[0].frame, 1);
    EXPECT_EQ(ev[0].action, ScriptAction::KeyDown);
    EXPECT_EQ(ev[0].key, Key::UpArrow);
    EXPECT_EQ(ev[0].line, 3);

    // Leading blanks, runs of spaces and the trailing comment must all drop out, or the key name
    // would not be recognised.
    EXPECT_EQ(ev[1].frame, 12);
    EXPECT_EQ(ev[1].action, ScriptAction::KeyUp);
    EXPECT_EQ(ev[1].key, Key::Space);  // key names are case-insensitive
    EXPECT_EQ(ev[1].line, 4);

    EXPECT_FALSE(ev[2].atFrame);
    EXPECT_DOUBLE_EQ(ev[2].seconds, 0.5);
    EXPECT_EQ(ev[2].action, ScriptAction::Tap);
    EXPECT_FLOAT_EQ(ev[2].x, 640);
    EXPECT_FLOAT_EQ(ev[2].y, 360);

    EXPECT_EQ(ev[3].action, ScriptAction::Press);
    EXPECT_EQ(ev[3].name, "playButton");
    EXPECT_EQ(ev[4].name, "Play Button");  // names may hold spaces

    EXPECT_EQ(ev[5].action, ScriptAction::Axis);
    EXPECT_EQ(ev[5].name, "Horizontal");
    EXPECT_FLOAT_EQ(ev[5].value, -0.5f);
    EXPECT_EQ(ev[6].name, "Mouse X");  // the last word is the value
    EXPECT_FLOAT_EQ(ev[6].value, 2);

    EXPECT_FLOAT_EQ(ev[7].y, 720);  // the screen's edge is on it; a Windows line end is fine
    // A plus sign before the number is accepted, so +2f is simply frame 2. It stands last, after
    // frame 5: events keep the order of the script and are not sorted by time.
    EXPECT_EQ(ev[8].frame, 2);
    EXPECT_EQ(ev[8].line, 11);
}

// The four fixed words after the scene's event name are followed by KEY=INT settings in script
// order. The content word is hexadecimal in either case, so 00000000000000Ff reads as 255, and the
// time scale is kept in value, the field an axis event uses too. The bindings word is cut at its
// first equals sign, leaving Camera=V, and goes to a field of its own rather than into settings.
TEST(InputScript, AReplayLineNamesItsSceneContentPhaseScaleAndSettings) {
    auto ev =
        parsedOk("2f replay 2 00000000000000Ff 0.0125 1 Mode=0 LevelNo=-3 bindings=Camera=V\n");
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].action, ScriptAction::Replay);
    EXPECT_EQ(ev[0].scene, 2);
    EXPECT_EQ(ev[0].content, 0xffu);
    EXPECT_DOUBLE_EQ(ev[0].stepPhase, 0.0125);
    EXPECT_FLOAT_EQ(ev[0].value, 1);
    const std::vector<std::pair<std::string, int>> settings = {{"Mode", 0}, {"LevelNo", -3}};
    EXPECT_EQ(ev[0].settings, settings);
    EXPECT_EQ(ev[0].bindings, "Camera=V");
}

// The second script ends without a newline and has a tab before its last comment, so neither may
// be needed or mistaken for an event.
TEST(InputScript, EmptyAndCommentOnlyScriptsHaveNoEvents) {
    EXPECT_TRUE(parsedOk("").empty());
    EXPECT_TRUE(parsedOk("# nothing\n   \n\t# still nothing").empty());
}

TEST(InputScript, UnreadableLinesStopWithFileAndLineNumber) {
    struct Case {
        std::string line;
        std::string reason;
    };
    // Some cases sit next to a valid form. Event words are case-sensitive although key names are
    // not, hence KEY-DOWN. Without its suffix nans leaves nan, which many number parsers accept. A
    // tap at 720 1280 has a good x but a y beyond 720, so it catches swapped limits. A content
    // word of ff has a readable value and is still refused, because the width is fixed at 16
    // digits.
    std::vector<Case> cases = {
        {"key-down A", "is not a time"},
        {"10 key-down A", "is not a time"},
        {"f key-down A", "frames are whole numbers"},
        {"0f key-down A", "frames are whole numbers counted from 1"},
        {"-2f key-down A", "frames are whole numbers"},
        {"1.5f key-down A", "frames are whole numbers"},
        {"s key-down A", "seconds must be a number"},
        {"-1s key-down A", "seconds must be a number"},
        {"nans key-down A", "seconds must be a number"},
        {"3f", "an event is missing"},
        {"3f jump", "unknown event 'jump'"},
        {"3f KEY-DOWN A", "unknown event"},
        {"3f key-down", "key-down takes one key name"},
        {"3f key-down A B", "key-down takes one key name"},
        {"3f key-up Banana", "unknown key 'Banana'"},
        {"3f tap 10", "tap takes X Y"},
        {"3f tap 10 20 30", "tap takes X Y"},
        {"3f tap ten 20", "must be numbers"},
        {"3f tap 1281 20", "outside the 1280x720 reference screen"},
        {"3f tap 720 1280", "outside the 1280x720 reference screen"},
        {"3f tap -1 20", "outside"},
        {"3f press", "press takes an object name"},
        {"3f axis Horizontal", "axis takes NAME VALUE"},
        {"3f axis Horizontal fast", "axis value 'fast' is not a number"},
        {"2f replay 2 00000000000000ff 0", "replay takes SCENE CONTENT PHASE SCALE"},
        {"2f replay 100 00000000000000ff 0 1", "replay scene must be 0 to 99"},
        {"2f replay 2 ff 0 1", "16 hexadecimal digits"},
        {"2f replay 2 00000000000000fg 0 1", "16 hexadecimal digits"},
        {"2f replay 2 00000000000000ff 2 1", "phase must be 0 to 1"},
        {"2f replay 2 00000000000000ff 0 -1", "time scale must be 0 to 100"},
        {"2f replay 2 00000000000000ff 0 1 Coins", "setting 'Coins' is not KEY=INT"},
        {"2f replay 2 00000000000000ff 0 1 Co;ins=1", "setting 'Co;ins=1' is not KEY=INT"},
        {"2f replay 2 00000000000000ff 0 1 bindings=Camera=Banana", "bindings cannot be read"},
    };
    // The loop adds K0 to K16, seventeen well-formed settings, so the count is the one thing wrong
    // with this line.
    std::string many = "2f replay 2 00000000000000ff 0 1";
    for (int i = 0; i < 17; ++i) many += " K" + std::to_string(i) + "=1";
    cases.push_back({many, "at most 16 settings"});
    for (const Case& c : cases) {
        // Good lines and comments before the bad one, so the number is really counted.
        std::string text = "1f key-down A\n# comment\n\n" + c.line + "\n2f key-up A\n";
        auto r = parseInputScript(text, "dir/in.txt");
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << "accepted: " << c.line;
        const std::string& err = std::get<std::string>(r);
        EXPECT_EQ(err.rfind("dir/in.txt:4: ", 0), 0u) << c.line << " -> " << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.line << " -> " << err;
    }
}

TEST(InputScript, ReadingAFile) {
    cli_test::TempDir dir;
    std::string path = dir.file("script.txt");
    cli_test::writeFile(path, "1f key-down A\n2f press go\n");
    auto r = nw::app::readInputScript(path);
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptEvent>>(r));
    EXPECT_EQ(std::get<std::vector<ScriptEvent>>(r).size(), 2u);

    // A missing file and a directory fail before any line is read, so the message starts with the
    // path alone and carries no line number.
    for (const std::string& bad : {dir.file("missing.txt"), dir.path().string()}) {
        auto missing = nw::app::readInputScript(bad);
        ASSERT_TRUE(std::holds_alternative<std::string>(missing)) << bad;
        EXPECT_EQ(std::get<std::string>(missing).rfind(bad + ": ", 0), 0u);
    }
}

// These are well-formed numbers that are too big. 1e39 is beyond the largest float, about 3.4e38,
// but -2e6 fits a float easily, so the axis limit is narrower than its type. Likewise 1e300 is a
// finite double and still no acceptable time.
TEST(InputScript, NumbersOutsideTheirRangesStopWithTheirLine) {
    for (const char* line : {"1e300s key-down A", "1000000000001f key-down A",
                             "3f axis Horizontal 1e39", "3f axis Mouse X -2e6"}) {
        auto r = parseInputScript(std::string("1f key-down A\n") + line + "\n", "in.txt");
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << "accepted: " << line;
        EXPECT_EQ(std::get<std::string>(r).rfind("in.txt:2: ", 0), 0u) << std::get<std::string>(r);
    }
}

// A FIFO or a device may never end; a file past the bound would only fill memory.
TEST(InputScript, FilesThatAreNotRegularOrTooLargeAreRefused) {
    cli_test::TempDir dir;
    const std::string fifo = dir.file("fifo");
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here. The
    // reader has to refuse it without waiting, or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = dir.file("huge.txt");
    cli_test::writeFile(huge, "");
    // 64u << 20 is 67,108,864 bytes; the extra byte puts the file over the bound.
    std::filesystem::resize_file(huge, (64u << 20) + 1);  // sparse: no disk used
    struct Case {
        std::string path, reason;
    };
    for (const Case& c :
         {Case{fifo, "is not a regular file"}, Case{"/dev/zero", "is not a regular file"},
          Case{huge, "too large for an input file"}}) {
        auto r = nw::app::readInputScript(c.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.path;
        EXPECT_EQ(std::get<std::string>(r).rfind(c.path + ": ", 0), 0u);
        EXPECT_NE(std::get<std::string>(r).find(c.reason), std::string::npos)
            << std::get<std::string>(r);
    }
    // Just under the bound is read (and parsed: blank lines).
    const std::string big = dir.file("big.txt");
    // This file is one byte shorter than the refused one, so together they pin the bound to the
    // exact byte.
    cli_test::writeFile(big, std::string(64u << 20, '\n'));
    EXPECT_TRUE(std::holds_alternative<std::vector<ScriptEvent>>(nw::app::readInputScript(big)));
}

// The lines a recording writes: device events and frame times.
TEST(InputScript, RecordedEventFormsAndTheirMistakes) {
    // The writer of a recording and this parser must agree on these forms, since a recorded run is
    // replayed through them.
    auto r = parseInputScript(
        "3f pointer 640 360.5\n3f scroll -2\n4f touch 1 began 10 20\n4f touch 1 ended 10 20\n"
        "5f dt 0.0333333351\n",
        "rec.txt");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptEvent>>(r)) << std::get<std::string>(r);
    const auto& e = std::get<std::vector<ScriptEvent>>(r);
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].action, nw::app::ScriptAction::Pointer);
    EXPECT_FLOAT_EQ(e[0].y, 360.5f);
    EXPECT_EQ(e[1].action, nw::app::ScriptAction::Scroll);
    EXPECT_FLOAT_EQ(e[1].value, -2);
    EXPECT_EQ(e[2].action, nw::app::ScriptAction::Touch);
    EXPECT_EQ(e[2].finger, 1);
    EXPECT_EQ(e[2].phase, nw::TouchPhase::Began);
    EXPECT_EQ(e[3].phase, nw::TouchPhase::Ended);
    EXPECT_EQ(e[4].action, nw::app::ScriptAction::FrameTime);
    // Exact equality is meant here: EXPECT_FLOAT_EQ would let a neighbouring float pass, and a
    // replay with slightly different frame times could drift from the recording.
    EXPECT_EQ(e[4].value, 0.0333333351f) << "nine digits give back the same float";

    for (const char* line :
         {"3f pointer 1", "3f pointer 1e39 0", "3f scroll", "3f scroll x", "3f touch 1 began 10",
          "3f touch -1 began 1 1", "3f touch 1 lifted 1 1", "3f touch 1 began 1e39 1", "1s dt 0.1",
          "3f dt -1", "3f dt 61", "3f dt fast"}) {
        auto bad = parseInputScript(std::string(line) + "\n", "rec.txt");
        ASSERT_TRUE(std::holds_alternative<std::string>(bad)) << "accepted: " << line;
        EXPECT_EQ(std::get<std::string>(bad).rfind("rec.txt:1: ", 0), 0u);
    }
}
