// The headless run loop: its frame and time limits, quitting, what beforeFrame is told and
// when requested screenshots are noted.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/backend/RunLoop.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

using cli_test::EngineTest;

namespace {

// Asks the engine to quit from its update at a given frame.
class QuitAt final : public nw::Behaviour {
public:
    // QuitEndsARunWithoutLimits relies on this default: its expected frame count of 3 is this
    // number.
    long frame = 3;
    // The flag is raised from inside a running frame, and that frame is still finished and
    // counted.
    void update() override {
        if (nw::Time::frameCount() == frame) nw::Engine::current().quitRequested = true;
    }
};

}  // namespace

class HeadlessLoop : public EngineTest {};

// The time handed over is the frame's start, (f - 1) * dt, so frame 1 gets 0 and frame 4 gets
// 0.75. A step of 0.25 is exact in binary, which is why the doubles can be compared with plain
// equality.
TEST_F(HeadlessLoop, BeforeFrameSeesEachFrameNumberAndItsStartTime) {
    std::vector<std::pair<long, double>> seen;
    nw::RunOptions run;
    run.maxFrames = 4;
    run.dt = 0.25f;
    run.beforeFrame = [&](nw::Engine&, long f, double t) { seen.emplace_back(f, t); };
    EXPECT_EQ(nw::runHeadless(*engine, run), 0);
    std::vector<std::pair<long, double>> expected = {{1, 0}, {2, 0.25}, {3, 0.5}, {4, 0.75}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(engine->frameCount(), 4);
}

// A limit that falls inside a frame is rounded up: 0.03 s at 0.02 takes two frames, and 0 s takes
// none. As a float 0.02 is slightly under 0.02, so fifty steps sum to just below 1 s; the expected
// 50 holds only if the loop tolerates that rounding instead of starting a 51st frame.
TEST_F(HeadlessLoop, StopsAfterUnscaledSeconds) {
    struct Case {
        double seconds;
        float dt;
        long frames;
    };
    std::vector<Case> cases = {
        {1, 1 / 60.0f, 60}, {1, 0.02f, 50}, {0.5, 0.1f, 5}, {0, 0.02f, 0}, {0.03, 0.02f, 2}};
    for (const Case& c : cases) {
        engine.reset();  // one engine at a time
        engine = std::make_unique<nw::Engine>();
        // Were the limit measured in scaled time, 1 s at dt 0.02 would need 100 frames here, not
        // 50.
        engine->setTimeScale(0.5f);  // the limit is unscaled time
        nw::RunOptions run;
        run.maxSeconds = c.seconds;
        run.dt = c.dt;
        nw::runHeadless(*engine, run);
        EXPECT_EQ(engine->frameCount(), c.frames) << c.seconds << " s at dt " << c.dt;
    }
}

TEST_F(HeadlessLoop, QuitEndsARunWithoutLimits) {
    engine->buildScene("q", [](nw::Scene& s) { s.create("quitter").addComponent<QuitAt>(); });
    nw::RunOptions run;
    EXPECT_EQ(nw::runHeadless(*engine, run), 0);
    EXPECT_EQ(engine->frameCount(), 3);
}

// The flag is looked at again between the callback and the frame itself, so frame 2 is announced
// but not run and the count stays at 1. A quit raised in an update, by contrast, lets its frame
// finish.
TEST_F(HeadlessLoop, QuitFromBeforeFrameSkipsThatFrame) {
    nw::RunOptions run;
    run.maxFrames = 10;
    run.beforeFrame = [](nw::Engine& e, long f, double) {
        if (f == 2) e.quitRequested = true;
    };
    nw::runHeadless(*engine, run);
    EXPECT_EQ(engine->frameCount(), 1);
}

TEST_F(HeadlessLoop, ScreenshotsAreNotedOnceAtTheFrameEndingAtTheirTime) {
    nw::RunOptions run;
    run.maxFrames = 4;
    run.dt = 0.02f;
    run.screenshots = {{0.05, "late.png"}, {0, "first.png"}, {0.04, "exact.png"}, {5, "never.png"}};
    nw::runHeadless(*engine, run);
    struct Case {
        std::string file;
        long frame;
        std::string says;
    };
    std::vector<Case> cases = {{"first.png", 1, "no renderer"},
                               {"exact.png", 2, "no renderer"},
                               {"late.png", 3, "no renderer"},
                               {"never.png", 4, "not taken: the run ended first"}};
    for (const Case& c : cases) {
        auto lines = logged("screenshot " + c.file);
        ASSERT_EQ(lines.size(), 1u) << c.file;
        EXPECT_EQ(lines[0].level, nw::LogLevel::Info);
        EXPECT_EQ(lines[0].frame, c.frame) << c.file;
        EXPECT_NE(lines[0].text.find(c.says), std::string::npos) << lines[0].text;
    }
}

TEST_F(HeadlessLoop, ScreenSizeComesFromTheRunOptions) {
    nw::RunOptions run;
    run.maxFrames = 1;
    run.width = 800;
    run.height = 600;
    nw::runHeadless(*engine, run);
    EXPECT_FLOAT_EQ(engine->input().screenSize.x, 800);
    EXPECT_FLOAT_EQ(engine->input().screenSize.y, 600);
}
