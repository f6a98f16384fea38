// Game time: the capped, scaled frame time, fixed steps, and what a time scale of 0 freezes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace nw {
namespace {

// Runs frames of chosen length and scale and reads the clock from inside hooks and after the
// steps. Frame time is first capped at 1/3 s, then multiplied by the time scale; fixed steps of
// 0.02 s, delayed calls and timed waits follow that scaled time, while the unscaled clock and
// frame waits ignore the scale. Tests that loop over cases set the scale for each one, so no case
// depends on the scale of the last.
class GameTime : public test::EngineTest {};

TEST_F(GameTime, DeltaTimeIsCappedFrameTimeTimesScale) {
    struct Case {
        float dt, scale;
        float delta;
    };
    // The cap comes before the scale: 0.5 s at scale 0.5 gives 1/3 * 0.5 = 1/6, where scaling
    // first would give 0.25 and miss the cap.
    const Case cases[] = {
        {1.0f / 60, 1, 1.0f / 60}, {0.25f, 1, 0.25f},       {0.5f, 1, 1.0f / 3},
        {0.5f, 0.5f, 1.0f / 6},    {1.0f / 60, 0, 0},       {1.0f / 60, 2, 1.0f / 30},
        {2.0f, 0.25f, 1.0f / 12},  {1.0f / 3, 1, 1.0f / 3},
    };
    float seen = -1, seenUnscaled = -1;
    record(make("A"), "A").on["update"] = [&](test::Recorder&) {
        seen = Time::deltaTime();
        seenUnscaled = Time::unscaledDeltaTime();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt << " scale " << c.scale);
        Time::setTimeScale(c.scale);
        float before = Time::time();
        step(1, c.dt);
        EXPECT_FLOAT_EQ(seen, c.delta);
        EXPECT_FLOAT_EQ(seenUnscaled, std::min(c.dt, 1.0f / 3));
        EXPECT_NEAR(Time::time() - before, c.delta, 1e-5f) << "the clock advances by it";
    }
}

TEST_F(GameTime, FixedStepsFollowScaledTime) {
    struct Case {
        float dt, scale;
        int frames;
        int steps;  // give or take one
    };
    // Steps are frames * min(dt, 1/3) * scale / 0.02. The 0.5 s row gives 3 * 1/3 / 0.02 = 50;
    // without the cap it would be 75.
    const Case cases[] = {
        {1.0f / 60, 1, 60, 50},  {1.0f / 30, 1, 30, 50}, {1.0f / 144, 1, 144, 50},
        {0.1f, 1, 10, 50},       {0.02f, 1, 50, 50},     {1.0f / 60, 0.5f, 60, 25},
        {1.0f / 60, 2, 60, 100}, {0.5f, 1, 3, 50},  // capped at 1/3 s a frame
        {1.0f / 60, 0, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt << " scale " << c.scale);
        build([](Scene&) {});
        hooks.clear();
        test::Recorder& a = record(make("A"), "A");
        // These start at opposite ends, so both read 0.02 only if each step did: the scale changes
        // how many steps run, not their length.
        float minDelta = 1, maxDelta = 0;
        a.on["fixedUpdate"] = [&](test::Recorder&) {
            minDelta = std::min(minDelta, Time::deltaTime());
            maxDelta = std::max(maxDelta, Time::deltaTime());
        };
        step(1, kFrame);  // start it
        hooks.clear();
        engine.setTimeScale(c.scale);
        step(c.frames, c.dt);
        engine.setTimeScale(1);
        EXPECT_NEAR(hooks.count("A.fixedUpdate"), c.steps, 1);
        if (c.steps > 0) {
            EXPECT_FLOAT_EQ(minDelta, 0.02f);
            EXPECT_FLOAT_EQ(maxDelta, 0.02f);
        }
    }
}

TEST_F(GameTime, FixedUpdateSeesTheFixedClock) {
    std::vector<float> fixedTimes, frameTimes;
    test::Recorder& a = record(make("A"), "A");
    // The same call answers by phase: in the first frame it gives 0.02 and 0.04 here, then 0.05 in
    // update.
    a.on["fixedUpdate"] = [&](test::Recorder&) { fixedTimes.push_back(Time::time()); };
    a.on["update"] = [&](test::Recorder&) { frameTimes.push_back(Time::time()); };
    step(4, 0.05f);
    // 0.05 s frames: steps at 0.02, 0.04 | 0.06, 0.08, 0.10 | 0.12, 0.14 | 0.16, 0.18, 0.20
    ASSERT_EQ(fixedTimes.size(), 10u);
    for (size_t i = 0; i < fixedTimes.size(); ++i)
        EXPECT_NEAR(fixedTimes[i], 0.02f * static_cast<float>(i + 1), 1e-5f);
    ASSERT_EQ(frameTimes.size(), 4u);
    for (size_t i = 0; i < frameTimes.size(); ++i)
        EXPECT_NEAR(frameTimes[i], 0.05f * static_cast<float>(i + 1), 1e-5f);
}

Routine<> waitThenMark(test::Recorder& r, float seconds) {
    // r is held by reference across the wait, so the recorder must outlive the routine.
    co_await Wait{seconds};
    r.mark("waited");
}

Routine<> everyFrame(test::Recorder& r) {
    for (;;) {
        // Gives control back once a round; without it the endless loop would never let the frame
        // finish.
        co_await nextFrame();
        r.mark("frame");
    }
}

TEST_F(GameTime, ScaleZeroFreezesClockDelayedCallsAndTimedWaits) {
    test::Recorder& a = record(make("A"), "A");
    a.recordFrameHooks = false;
    step(1, kFrame);
    const float frozenAt = Time::time();
    const float unscaledBefore = Time::unscaledTime();
    Time::setTimeScale(0);
    a.invoke(&test::Recorder::ping, 0.1f);
    a.startRoutine(waitThenMark(a, 0.1f));
    a.startRoutine(everyFrame(a));
    hooks.clear();
    step(30, kFrame);
    EXPECT_EQ(Time::time(), frozenAt);
    EXPECT_EQ(hooks.count("A.ping"), 0);
    EXPECT_EQ(hooks.count("A.waited"), 0);
    EXPECT_EQ(hooks.count("A.frame"), 30) << "frame waits still run";
    EXPECT_NEAR(Time::unscaledTime() - unscaledBefore, 0.5f, 1e-4f);

    Time::setTimeScale(1);
    // Both delays were asked for while frozen, so their 0.1 s starts to run only now: 6 frames of
    // 1/60 s.
    step(6, kFrame);  // 0.1 s
    EXPECT_EQ(hooks.count("A.ping"), 1);
    EXPECT_EQ(hooks.count("A.waited"), 1);
}

TEST_F(GameTime, HalfScaleTakesTwiceTheFrames) {
    struct Case {
        float scale;
        long frames;  // frames of 1/8 s until a 1 s delayed call and wait resume
    };
    // Frames are 1 / (0.125 * scale), so scale 0.25 takes 32 and fits in the 40 stepped below.
    // These values are exact in binary, which lets the frame be compared exactly.
    const Case cases[] = {{1, 8}, {0.5f, 16}, {0.25f, 32}, {2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale);
        build([](Scene&) {});
        hooks.clear();
        test::Recorder& a = record(make("A"), "A");
        a.recordFrameHooks = false;
        Time::setTimeScale(c.scale);
        const long base = engine.frameCount();
        a.invoke(&test::Recorder::ping, 1);
        a.startRoutine(waitThenMark(a, 1));
        step(40, 0.125f);
        Time::setTimeScale(1);
        EXPECT_EQ(hooks.firstFrame("A.ping") - base, c.frames);
        EXPECT_EQ(hooks.firstFrame("A.waited") - base, c.frames);
    }
}

}  // namespace
}  // namespace nw
