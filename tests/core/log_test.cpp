// The log: the frame and game clock on every line, levels, and what tests read back.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace nw {
namespace {

class Logging : public test::EngineTest {};

TEST_F(Logging, LinesCarryFrameAndTime) {
    struct Case {
        int frames;
        float dt;
        const char* head;
    };
    const Case cases[] = {
        {0, 0.25f, "[f=0 t=0.00]"},
        {3, 0.25f, "[f=3 t=0.75]"},
        {1, 1.0f, "[f=4 t=1.08]"},  // the frame was capped at 1/3 s
        {60, 1.0f / 60, "[f=64 t=2.08]"},
    };
    for (const Case& c : cases) {
        step(c.frames, c.dt);
        Log::info("hello there");
        Log::error("it broke");
        const auto& lines = Log::lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2].formatted, std::string(c.head) + " INFO hello there");
        EXPECT_EQ(lines.back().formatted, std::string(c.head) + " ERROR it broke");
        EXPECT_EQ(lines.back().level, LogLevel::Error);
        EXPECT_EQ(lines.back().text, "it broke");
        EXPECT_EQ(lines.back().frame, engine.frameCount());
    }
}

TEST_F(Logging, InsideAFrameTheLineCarriesThatFrame) {
    record(make("A"), "A").on["update"] = [](test::Recorder&) {
        if (Time::frameCount() == 2) Log::info("from update");
    };
    step(3, 0.5f);
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_EQ(Log::lines().back().formatted, "[f=2 t=0.67] INFO from update");
}

TEST_F(Logging, ContainsLooksAtTextAndLevel) {
    EXPECT_TRUE(Log::lines().empty()) << "the fixture starts each test clean";
    Log::info("engine warmed up");
    Log::error("save file unreadable");
    EXPECT_TRUE(Log::contains("warmed"));
    EXPECT_TRUE(Log::contains("warmed", LogLevel::Info));
    EXPECT_FALSE(Log::contains("warmed", LogLevel::Error));
    EXPECT_TRUE(Log::contains("unreadable", LogLevel::Error));
    EXPECT_FALSE(Log::contains("INFO")) << "the level is not part of the text";
    EXPECT_FALSE(Log::contains("nothing like it"));
    Log::clear();
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_FALSE(Log::contains("warmed"));
}

// Text from a content file or a store error may hold newlines or terminal escapes: each
// call still writes exactly one line, and no text forges a line of its own.
TEST_F(Logging, ControlCharactersAreEscapedSoEachCallIsOneLine) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"a\nb", "a\\x0ab"},
        {"level 3\n[f=0 t=0.00] INFO forged", "level 3\\x0a[f=0 t=0.00] INFO forged"},
        {"red \x1b[31mtext\x1b[0m", "red \\x1b[31mtext\\x1b[0m"},
        {"cr\r tab\t del\x7f", "cr\\x0d tab\\x09 del\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"csi \xc2\x9b"
         "31m",
         "csi \\u009b31m"},                                    // the one-character escape, in UTF-8
        {"caf\xc3\xa9 \xc2\xa0ok", "caf\xc3\xa9 \xc2\xa0ok"},  // printable UTF-8 stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Log::error(c.text);
        EXPECT_EQ(Log::lines().back().text, c.shown);
        EXPECT_EQ(Log::lines().back().formatted, "[f=0 t=0.00] ERROR " + c.shown);
    }
}

}  // namespace
}  // namespace nw
