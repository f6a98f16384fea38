// Input of a frame: queued events become visible together at the input step, key edges last
// one frame, touches move through their phases (each for a frame, however quick the
// finger), keyboard axes glide.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace nw {
namespace {

// Feeds raw key, pointer, touch and axis events into the engine's input state, steps frames, and
// compares what the static Input queries report. Queued events show only once a step has run, so
// the tests queue, step, then read. The key test reads from inside a behaviour's hooks, because
// update and fixedUpdate see different frames of input; the others read between frames. State
// carries over from step to step within a test, so later expectations build on earlier events.
class Inputs : public test::EngineTest {
protected:
    InputState& in() { return engine.input(); }
};

TEST_F(Inputs, KeyEdgesLastOneFrameAndAppearAtTheInputStep) {
    struct Seen {
        bool held, down, up;
        // EXPECT_EQ on whole vectors of readings needs this comparison.
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> inUpdate, inFixed;
    test::Recorder& a = record(make("A"), "A");
    a.recordFrameHooks = false;
    // Builds a hook that appends one reading per call to the given vector. The hook keeps a
    // reference, so the vector must outlive the steps.
    auto read = [](std::vector<Seen>& into) {
        return [&into](test::Recorder&) {
            into.push_back({Input::getKey(Key::Space), Input::getKeyDown(Key::Space),
                            Input::getKeyUp(Key::Space)});
        };
    };
    a.on["update"] = read(inUpdate);
    a.on["fixedUpdate"] = read(inFixed);
    // A warm-up frame, its readings discarded, so that index 0 in both vectors belongs to the
    // frame of the first key press. At 0.02 s a frame holds one fixed step, which keeps the two
    // vectors the same length.
    step(1, 0.02f);
    inUpdate.clear();
    inFixed.clear();

    in().queueKey(Key::Space, true);
    step(1, 0.02f);  // pressed
    step(1, 0.02f);  // held
    in().queueKey(Key::Space, false);
    step(1, 0.02f);  // released
    step(1, 0.02f);  // nothing
    in().queueKey(Key::Space, true);
    in().queueKey(Key::Space, false);
    step(1, 0.02f);  // tapped within one frame
    // In the last row both edges are set while held is false: a press and release queued together
    // still report down and up, so a quick tap is not lost.
    const std::vector<Seen> update{{true, true, false},
                                   {true, false, false},
                                   {false, false, true},
                                   {false, false, false},
                                   {false, true, true}};
    EXPECT_EQ(inUpdate, update);
    // The fixed steps of a frame run before its input step: they see the previous frame's.
    const std::vector<Seen> fixed{{false, false, false},
                                  {true, true, false},
                                  {true, false, false},
                                  {false, false, true},
                                  {false, false, false}};
    EXPECT_EQ(inFixed, fixed);
}

TEST_F(Inputs, MouseButtonsAndPointer) {
    in().queueKey(Key::Mouse1, true);
    in().queuePointer({100, 50});
    step();
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    EXPECT_TRUE(Input::getMouseButton(1));
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 50}));
    in().queuePointer({110, 40});
    step();
    EXPECT_FALSE(Input::getMouseButtonDown(1));
    // The pointer went from (100, 50) to (110, 40), so 10 units of movement read as 1.0 on an
    // axis, with the sign kept.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -1.0f);
    step();
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f) << "no movement, no delta";
    EXPECT_TRUE(Input::getKey(Key::Mouse1));
    // Mouse1 is still held from the first frame, so a mouse button counts for anyKey; its edge has
    // passed, so anyKeyDown is false.
    EXPECT_TRUE(in().anyKey());
    EXPECT_FALSE(in().anyKeyDown());
}

TEST_F(Inputs, TouchesGoThroughTheirPhases) {
    struct Frame {
        const char* what;
        std::function<void()> feed;
        int count;
        TouchPhase phase;
        Vec2 delta;
    };
    // The rows are one continuous touch of finger 3, so their order matters. The move from (10,
    // 10) to (14, 7) gives the delta (4, -3); the lift happens at the same place, so its delta is
    // zero.
    const Frame frames[] = {
        {"down",
         [&] {
             in().queueTouch(3, {10, 10}, TouchPhase::Began);
         },
         1,
         TouchPhase::Began,
         {}},
        {"still", [] {}, 1, TouchPhase::Stationary, {}},
        {"moved",
         [&] {
             in().queueTouch(3, {14, 7}, TouchPhase::Moved);
         },
         1,
         TouchPhase::Moved,
         {4, -3}},
        {"lifted",
         [&] {
             in().queueTouch(3, {14, 7}, TouchPhase::Ended);
         },
         1,
         TouchPhase::Ended,
         {}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        f.feed();
        step();
        // Asserted rather than expected, since the lines below read touch 0 and need it to exist.
        ASSERT_EQ(Input::touchCount(), f.count);
        EXPECT_EQ(Input::getTouch(0).fingerId, 3);
        EXPECT_EQ(Input::getTouch(0).phase, f.phase);
        EXPECT_EQ(Input::getTouch(0).deltaPosition, f.delta);
    }
    step();
    EXPECT_EQ(Input::touchCount(), 0) << "an ended touch leaves the frame after";
}

// What one frame's queue of a finger's events shows, frame by frame.
TEST_F(Inputs, EachTouchPhaseShowsForAFrameOfItsOwn) {
    using P = TouchPhase;
    struct Case {
        const char* what;
        std::vector<P> queued;               // all in one frame, finger 5
        std::vector<std::optional<P>> seen;  // frame by frame; none: no touch
    };
    // A move between press and cancel gets no frame of its own: Began, Moved, Canceled shows as
    // Began, then Canceled. A double tap instead spreads over four frames, as none of its phases
    // may be dropped.
    const Case cases[] = {
        {"a tap quicker than a frame", {P::Began, P::Ended}, {P::Began, P::Ended, std::nullopt}},
        {"down, moved and up at once",
         {P::Began, P::Moved, P::Canceled},
         {P::Began, P::Canceled, std::nullopt}},
        {"a double tap in one frame",
         {P::Began, P::Ended, P::Began, P::Ended},
         {P::Began, P::Ended, P::Began, P::Ended, std::nullopt}},
        {"the end of a finger never down", {P::Ended}, {std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (P p : c.queued) in().queueTouch(5, {10, 10}, p);
        // Events are queued only before the first step; the later steps show what the input state
        // held back.
        for (size_t f = 0; f < c.seen.size(); ++f) {
            SCOPED_TRACE(f);
            step();
            ASSERT_EQ(Input::touchCount(), c.seen[f] ? 1 : 0);
            if (c.seen[f]) {
                EXPECT_EQ(Input::getTouch(0).phase, *c.seen[f]);
            }
        }
        // One more empty frame proves that nothing is left over, which also keeps finger 5 free
        // for the next case.
        step();
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(Inputs, KeyboardAxesGlideAndSetAxesHold) {
    in().queueKey(Key::D, true);
    step(1, 0.1f);
    // A held key moves the axis by 3 per second: 0.1 s gives 0.3. Five more such frames would
    // reach 1.8, but the value stops at 1.
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.3f, 1e-5f);
    step(5, 0.1f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    in().queueKey(Key::D, false);
    in().queueKey(Key::LeftArrow, true);
    step(1, 0.1f);
    // Coming from 1.0, a plain glide would give 0.7. The axis drops to zero first and then moves
    // 0.3 the other way.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.3f, 1e-5f) << "reversing snaps through zero";
    in().queueKey(Key::LeftArrow, false);
    step(1, 0.1f);
    // With no key held the axis glides back at the same rate, here from -0.3 to 0 in one frame.
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.0f);

    in().queueAxis("Throttle", 0.75f);
    step(3);
    // Queued once, the value is taken whole and still stands three frames later, with no glide or
    // decay.
    EXPECT_FLOAT_EQ(Input::getAxis("Throttle"), 0.75f);
    EXPECT_FLOAT_EQ(Input::getAxis("Unknown axis"), 0.0f);
}

}  // namespace
}  // namespace nw
