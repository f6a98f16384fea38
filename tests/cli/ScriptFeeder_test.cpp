// Scripted input played into a running engine: when each event becomes visible, what taps
// and axes queue, and presses on buttons of a small scene built here.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "InputScript.h"
#include "ScriptFeeder.h"
#include "platform/backend/RunLoop.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

using cli_test::EngineTest;
using nw::Key;
using nw::Vec2;

namespace {

// Plays script text into an engine and checks the frame in which each effect shows. The text goes
// through script() into events, and a ScriptFeeder applies those that are due when it is called
// with the coming frame's number, counted from 1, and its start time. That call must come before
// the frame it feeds, whether the run loop makes it through beforeFrame or a test makes it by
// hand. A script that does not parse is recorded as a failure and yields no events.
std::vector<nw::app::ScriptEvent> script(const std::string& text) {
    auto r = nw::app::parseInputScript(text, "test");
    if (auto* e = std::get_if<std::string>(&r)) ADD_FAILURE() << *e;
    return std::get_if<std::vector<nw::app::ScriptEvent>>(&r)
               ? std::get<std::vector<nw::app::ScriptEvent>>(r)
               : std::vector<nw::app::ScriptEvent>{};
}

// Notes the first frame whose update sees a key go down.
class KeyWatcher final : public nw::Behaviour {
public:
    Key key = Key::A;
    // Stays -1 when the key is not seen, which matches none of the expected frames.
    long firstDown = -1;
    void update() override {
        // The test for a negative value keeps the first frame when the key goes down again later.
        if (firstDown < 0 && nw::Input::getKeyDown(key)) firstDown = nw::Time::frameCount();
    }
};

}  // namespace

class ScriptTiming : public EngineTest {};

TEST_F(ScriptTiming, EventsAreVisibleInTheFrameTheyName) {
    struct Case {
        std::string at;
        float dt;
        long frame;
    };
    // Frame n starts at (n - 1) * dt, and a timed event belongs to the first frame that starts at
    // or after its time. At 1/60 s, 0.5 s is 30 steps, so frame 31; at 0.02 s, an event at 0.01 s
    // misses frame 1, which starts at 0, and lands in frame 2.
    std::vector<Case> cases = {
        {"1f", 1 / 60.0f, 1},
        {"3f", 1 / 60.0f, 3},
        {"0s", 1 / 60.0f, 1},
        {"0.5s", 1 / 60.0f, 31},
        {"1s", 1 / 60.0f, 61},
        {"0.01s", 0.02f, 2},
        {"0.02s", 0.02f, 2},
        // 50 x 0.02f falls a hair short of 1: the frame starting "at" 1 s still counts.
        {"1s", 0.02f, 51},
    };
    for (const Case& c : cases) {
        // The reset is a separate step because the assignment below builds the new engine before
        // it releases the old one, and the two would exist together.
        engine.reset();  // one engine at a time
        engine = std::make_unique<nw::Engine>();
        // Points into the scene, which the engine owns, so it must be read before the next turn of
        // the loop drops that engine.
        KeyWatcher* watcher = nullptr;
        engine->buildScene(
            "t", [&](nw::Scene& s) { watcher = &s.create("watcher").addComponent<KeyWatcher>(); });
        nw::RunOptions run;
        run.dt = c.dt;
        // Enough frames to pass the latest expected one, 61.
        run.maxFrames = 70;
        run.beforeFrame = nw::app::ScriptFeeder(script(c.at + " key-down A"));
        nw::runHeadless(*engine, run);
        EXPECT_EQ(watcher->firstDown, c.frame) << c.at << " at dt " << c.dt;
    }
}

TEST_F(ScriptTiming, DueEventsApplyInFileOrder) {
    // The lines are out of time order: the one for frame 1 stands between two for frame 3. Those
    // two must still apply as down, then up.
    nw::app::ScriptFeeder feed(script("3f key-down A\n1f key-down B\n3f key-up A\n"));
    nw::InputState& in = engine->input();
    feed(*engine, 1, 0);
    engine->frame(0.02f);
    EXPECT_TRUE(in.keyDown(Key::B));  // a later line due earlier is not held back
    feed(*engine, 2, 0.02);
    engine->frame(0.02f);
    EXPECT_FALSE(in.key(Key::A));
    feed(*engine, 3, 0.04);
    engine->frame(0.02f);
    // Down then up within one frame: both edges seen, the key ends released.
    EXPECT_TRUE(in.keyDown(Key::A));
    EXPECT_TRUE(in.keyUp(Key::A));
    EXPECT_FALSE(in.key(Key::A));
    EXPECT_EQ(feed.pending(), 0u);
}

// Frame and time events keep one order between them when both come due in one frame.
TEST_F(ScriptTiming, DueFrameAndTimeEventsKeepTheScriptsOrderBetweenThem) {
    // The third frame starts at 2 * 0.02 = 0.04 s, so the timed line and the frame line come due
    // together. Applying one kind before the other would turn one of these two scripts into up,
    // then down, and leave A held.
    for (const char* text :
         {"0.04s key-down A\n3f key-up A\n", "3f key-down A\n0.04s key-up A\n"}) {
        SCOPED_TRACE(text);
        nw::app::ScriptFeeder feed(script(text));
        nw::InputState& in = engine->input();
        for (long f = 1; f <= 3; ++f) {
            feed(*engine, f, (f - 1) * 0.02);
            engine->frame(0.02f);
        }
        EXPECT_TRUE(in.keyDown(Key::A));
        EXPECT_FALSE(in.key(Key::A)) << "down then up, as written";
        EXPECT_EQ(feed.pending(), 0u);
    }
}

// Script coordinates are on a 1280 by 720 layout with y going up, screen coordinates have y going
// down. For (640, 180) on 1920 by 1080: x is 640 * 1.5 = 960, and y is (720 - 180) * 1.5 = 810.
TEST(ReferenceToScreen, FlipsAndScales) {
    struct Case {
        float x, y;
        Vec2 screen, expected;
    };
    std::vector<Case> cases = {
        {0, 0, {1280, 720}, {0, 720}},       {1280, 720, {1280, 720}, {1280, 0}},
        {640, 180, {1280, 720}, {640, 540}}, {640, 180, {1920, 1080}, {960, 810}},
        {320, 720, {800, 600}, {200, 0}},
    };
    for (const Case& c : cases) {
        Vec2 p = nw::app::referenceToScreen(c.x, c.y, c.screen);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.x << "," << c.y;
    }
}

class ScriptInput : public EngineTest {};

TEST_F(ScriptInput, TapIsPointerMouseAndTouchDownThenUpNextFrame) {
    nw::InputState& in = engine->input();
    // Half the reference size, so the tap at (320, 90) lands at x 320 / 2 = 160 and y (720 - 90) /
    // 2 = 315.
    in.screenSize = {640, 360};
    nw::app::ScriptFeeder feed(script("1f tap 320 90\n"));
    Vec2 expected{160, 315};

    feed(*engine, 1, 0);
    engine->frame(0.02f);
    EXPECT_FLOAT_EQ(in.mousePosition().x, expected.x);
    EXPECT_FLOAT_EQ(in.mousePosition().y, expected.y);
    EXPECT_TRUE(in.mouseButtonDown(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].fingerId, 0);
    EXPECT_EQ(in.touches()[0].phase, nw::TouchPhase::Began);
    EXPECT_FLOAT_EQ(in.touches()[0].position.x, expected.x);
    EXPECT_FLOAT_EQ(in.touches()[0].position.y, expected.y);

    feed(*engine, 2, 0.02);
    engine->frame(0.02f);
    EXPECT_FALSE(in.mouseButton(0));
    EXPECT_TRUE(in.mouseButtonUp(0));
    // The ended touch is still listed in the frame of its release and is gone in the one after.
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, nw::TouchPhase::Ended);

    feed(*engine, 3, 0.04);
    engine->frame(0.02f);
    EXPECT_FALSE(in.mouseButtonUp(0));
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(ScriptInput, AxisIsHeldUntilChanged) {
    // The axis name contains a space, so the value is what follows the last one.
    nw::app::ScriptFeeder feed(script("1f axis Mouse X 0.5\n3f axis Mouse X 0\n"));
    for (long f = 1; f <= 3; ++f) {
        // The time stays 0 because these events go by frame number. Frame 2 has no event of its
        // own, so the 0.5 read there is the held value.
        feed(*engine, f, 0);
        engine->frame(0.02f);
        EXPECT_FLOAT_EQ(engine->input().axis("Mouse X"), f < 3 ? 0.5f : 0.0f) << f;
    }
}

class ScriptPress : public EngineTest {
protected:
    struct Clicks {
        int count = 0;
        long frame = -1;  // frames completed when it came
    };
    // A button on a new object in the scene being built, counting its clicks.
    nw::Button& button(nw::Scene& s, const std::string& name, Clicks& clicks) {
        auto& b = s.create(name).addComponent<nw::Button>();
        // The listener keeps a reference to the counter, so the caller's Clicks must live as long
        // as the button can be clicked.
        b.addListener([this, &clicks] {
            ++clicks.count;
            clicks.frame = engine->frameCount();
        });
        return b;
    }
};

TEST_F(ScriptPress, ClicksTheButtonOfTheFirstActiveObjectWithThatName) {
    Clicks go, hidden, locked, disabled, dupInactive, dupActive;
    engine->buildScene("press", [&](nw::Scene& s) {
        button(s, "go", go);
        button(s, "hidden", hidden).gameObject().setActive(false);
        button(s, "locked", locked).interactable = false;
        button(s, "disabled", disabled).setEnabled(false);
        s.create("plain");
        // The inactive object of this name is created first, so a search that stopped at the first
        // match of any kind would miss the active one below.
        button(s, "dup", dupInactive).gameObject().setActive(false);
        button(s, "dup", dupActive);
    });
    nw::RunOptions run;
    run.maxFrames = 3;
    // All presses are due before frame 2. The ones that cannot click do not stop the script: the
    // last line still has to reach its button.
    run.beforeFrame = nw::app::ScriptFeeder(
        script("2f press go\n2f press hidden\n2f press locked\n2f press disabled\n"
               "2f press plain\n2f press nothing here\n2f press dup\n"));
    nw::runHeadless(*engine, run);

    EXPECT_EQ(go.count, 1);
    EXPECT_EQ(go.frame, 1);  // between frames 1 and 2, before frame 2 runs
    EXPECT_EQ(dupActive.count, 1);
    EXPECT_EQ(dupInactive.count, 0);
    EXPECT_EQ(hidden.count, 0);
    EXPECT_EQ(locked.count, 0);
    EXPECT_EQ(disabled.count, 0);

    // A press that cannot be made leaves one note at Info level and is not an error. An inactive
    // object gets the same note as a name that does not exist.
    for (const char* note : {"press hidden: no active object with that name",
                             "press locked: the button cannot be clicked now",
                             "press disabled: the button cannot be clicked now",
                             "press plain: the object has no button",
                             "press nothing here: no active object with that name"}) {
        auto lines = logged(note);
        ASSERT_EQ(lines.size(), 1u) << note;
        EXPECT_EQ(lines[0].level, nw::LogLevel::Info) << note;
    }
    // A press that works leaves no such note.
    EXPECT_TRUE(logged("press go:").empty());
}
