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

}  // namespace
}  // namespace nw
