// Waiting routines: when each kind of wait resumes, awaiting other routines and their results,
// stopping (by the engine, by game code, by the routine itself) and pausing one kept in a field.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace nw {
namespace {

using Hooks = std::vector<std::string>;
using test::Recorder;

// Runs coroutines on Recorder behaviours and compares the marks they leave in the shared hooks
// record with the expected text, frame and order. A test hands a Routine to startRoutine, which
// runs it to its first wait, then calls step to advance frames and reads the record; take also
// empties it. The frame counter keeps running from case to case, so tests save it as base and
// count from there. Many turn recordFrameHooks off, so that per-frame hooks do not mix with the
// routine's own marks.
class Routines : public test::EngineTest {};

// The awaitable is taken by value, so it lives in the coroutine's own frame. A reference to a
// temporary from the caller would dangle by the time the wait ends.
template <class A>
Routine<> markAfter(Recorder& r, A awaitable, std::string what) {
    co_await awaitable;
    r.mark(what);
}

Routine<> twoSteps(Recorder& r) {
    r.mark("before");
    co_await nextFrame();
    r.mark("after");
}

Routine<> noWait(Recorder& r) {
    r.mark("all at once");
    co_return;
}

TEST_F(Routines, RunSynchronouslyToTheFirstAwait) {
    Recorder& a = record(make("A"), "A");
    a.recordFrameHooks = false;
    // One frame lets the recorder's start hook run, so that clearing afterwards leaves a record in
    // which the routine alone writes.
    step();
    hooks.clear();
    RoutineHandle h = a.startRoutine(twoSteps(a));
    EXPECT_EQ(hooks.take(), (Hooks{"A.before"}));
    EXPECT_TRUE(h.running());
    step();
    EXPECT_EQ(hooks.take(), (Hooks{"A.after"}));
    EXPECT_FALSE(h.running());

    // A routine that never waits has already ended when startRoutine returns, so its handle is not
    // running from the outset.
    RoutineHandle done = a.startRoutine(noWait(a));
    EXPECT_EQ(hooks.take(), (Hooks{"A.all at once"}));
    EXPECT_FALSE(done.running());
}

TEST_F(Routines, TimedWaitResumesInStepFiveOnceItsScaledTimeElapsed) {
    struct Case {
        float seconds, dt, scale;
        long frame;  // counted from the start, made between frames
    };
    // A wait ends in the first frame where the scaled time reaches it. For 0.3 s at 0.125 s a
    // frame the sums are 0.125, 0.25 and 0.375, so frame 3; at half scale five frames give 0.3125,
    // so frame 5. In the last row each 1 s frame is capped at 1/3 s, so 0.5 s needs two.
    const Case cases[] = {
        {0.3f, 0.125f, 1, 3}, {0.3f, 0.125f, 0.5f, 5}, {0.25f, 0.125f, 1, 2},
        {0, 0.125f, 1, 1},    {1, 0.125f, 2, 4},       {0.5f, 1.0f, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "wait " << c.seconds << " dt " << c.dt << " scale " << c.scale);
        // Loads an empty scene, which removes the previous case's A; otherwise two recorders would
        // write under the same name.
        build([](Scene&) {});
        hooks.clear();
        Recorder& a = record(make("A"), "A");
        engine.setTimeScale(c.scale);
        const long base = engine.frameCount();
        a.startRoutine(markAfter(a, Wait{c.seconds}, "resumed"));
        step(12, c.dt);
        engine.setTimeScale(1);
        EXPECT_EQ(hooks.firstFrame("A.resumed"), base + c.frame);
        EXPECT_EQ(hooks.count("A.resumed"), 1);
        Hooks f = hooks.inFrame(base + c.frame);
        auto at = std::find(f.begin(), f.end(), "A.resumed");
        // The mark needs a neighbour on both sides, since the checks below read the entries before
        // and after it. The end test comes before at + 1 because an end iterator must not be
        // advanced.
        ASSERT_TRUE(at != f.begin() && at != f.end() && at + 1 != f.end());
        EXPECT_EQ(*(at - 1), "A.update");
        EXPECT_EQ(*(at + 1), "A.lateUpdate");
    }
}

// The same Wait is awaited on every pass, so each co_await has to measure its time afresh.
Routine<> tickWith(Recorder& r, Wait w, int times) {
    for (int i = 0; i < times; ++i) {
        co_await w;
        r.mark("tick");
    }
}

TEST_F(Routines, OneWaitObjectAwaitedManyTimes) {
    Recorder& a = record(make("A"), "A");
    Recorder& b = record(make("B"), "B");
    a.recordFrameHooks = b.recordFrameHooks = false;
    const Wait quarter{0.25f};
    const long base = engine.frameCount();
    // A's waits of 0.25 s at 0.125 s a frame end in frames 2, 4 and 6. B starts after frame 2, so
    // its own two end in frames 4 and 6, unaffected by how far A has got.
    a.startRoutine(tickWith(a, quarter, 3));
    step(2, 0.125f);
    b.startRoutine(tickWith(b, quarter, 2));  // the same object, shared
    step(10, 0.125f);
    std::vector<long> aFrames, bFrames;
    for (const auto& e : hooks.entries())
        if (e.text == "A.tick" || e.text == "B.tick")
            (e.text == "A.tick" ? aFrames : bFrames).push_back(e.frame - base);
    EXPECT_EQ(aFrames, (std::vector<long>{2, 4, 6}));
    EXPECT_EQ(bFrames, (std::vector<long>{4, 6}));
}

TEST_F(Routines, EachKindOfWaitResumesAtItsPointOfTheFrame) {
    struct Case {
        const char* name;
        std::function<Routine<>(Recorder&)> make;
        long frame;  // the routine starts in frame 2's update
        Hooks expect;
    };
    // Every frame is one fixed step; the system entries show where physics and rendering run.
    const Case cases[] = {
        {"nextFrame",
         [](Recorder& r) { return markAfter(r, nextFrame(), "resumed"); },
         3,
         {"A.fixedUpdate", "sys.fixedStep", "sys.beginFrame", "A.update", "A.resumed",
          "sys.animate", "A.lateUpdate", "sys.render"}},
        {"endOfFrame",
         [](Recorder& r) { return markAfter(r, endOfFrame(), "resumed"); },
         2,
         {"A.fixedUpdate", "sys.fixedStep", "sys.beginFrame", "A.update", "sys.animate",
          "A.lateUpdate", "sys.render", "A.resumed"}},
        {"fixedStep",
         [](Recorder& r) { return markAfter(r, fixedStep(), "resumed"); },
         3,
         {"A.fixedUpdate", "sys.fixedStep", "A.resumed", "sys.beginFrame", "A.update",
          "sys.animate", "A.lateUpdate", "sys.render"}},
        {"Wait{0}",
         [](Recorder& r) { return markAfter(r, Wait{0}, "resumed"); },
         2,
         {"A.fixedUpdate", "sys.fixedStep", "sys.beginFrame", "A.update", "A.resumed",
          "sys.animate", "A.lateUpdate", "sys.render"}},
        {"until",
         [](Recorder& r) {
             // Read when the routine is made, in frame 2, and captured by value because the
             // condition is called in later frames. It first holds in frame 4.
             long from = Time::frameCount();
             return markAfter(r, until([from] { return Time::frameCount() >= from + 2; }),
                              "resumed");
         },
         4,
         {"A.fixedUpdate", "sys.fixedStep", "sys.beginFrame", "A.update", "A.resumed",
          "sys.animate", "A.lateUpdate", "sys.render"}},
    };
    recordSystems();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build([](Scene&) {});
        hooks.clear();
        const long base = engine.frameCount();
        Recorder& a = record(make("A"), "A");
        a.on["update"] = [&](Recorder& r) {
            // Starting inside update decides the expected frames. The points for Wait{0} and
            // endOfFrame still lie ahead in frame 2, so those resume in the same frame. The fixed
            // step of frame 2 has already run, so fixedStep resumes in frame 3, as does nextFrame,
            // which never resumes in the frame it was awaited in.
            if (Time::frameCount() == base + 2) r.startRoutine(c.make(r));
        };
        step(5, 0.02f);
        EXPECT_EQ(hooks.count("A.resumed"), 1);
        EXPECT_EQ(hooks.firstFrame("A.resumed"), base + c.frame);
        EXPECT_EQ(hooks.inFrame(base + c.frame), c.expect);
    }
}

Routine<> fixedTicks(Recorder& r, int times) {
    for (int i = 0; i < times; ++i) {
        co_await fixedStep();
        r.mark("fixedTick");
    }
}

TEST_F(Routines, FixedStepWaitResumesAfterEachPhysicsStep) {
    recordSystems();
    Recorder& a = record(make("A"), "A");
    a.recordFrameHooks = false;
    step(1, 0.02f);
    a.startRoutine(fixedTicks(a, 3));
    hooks.clear();
    // The routine resumes after the first fixed step, awaits again and is resumed by the second
    // within the same frame. That uses two of its three ticks and leaves one for the last step of
    // the test.
    step(1, 0.05f);  // two fixed steps in this frame
    EXPECT_EQ(hooks.take(), (Hooks{"sys.fixedStep", "A.fixedTick", "sys.fixedStep", "A.fixedTick",
                                   "sys.beginFrame", "sys.animate", "sys.render"}));
    step(1, 0.0f);  // no fixed step: nothing to resume
    EXPECT_EQ(hooks.matching("fixedTick"), Hooks{});
    step(1, 0.02f);
    EXPECT_EQ(hooks.matching("fixedTick"), (Hooks{"A.fixedTick"}));
}

// With frames at 0 the loop is skipped and the routine ends without suspending, which is how tests
// get a child that finishes at once.
Routine<int> child(Recorder& r, int frames, int value) {
    r.mark("child begins");
    for (int i = 0; i < frames; ++i) co_await nextFrame();
    r.mark("child ends");
    co_return value;
}

Routine<> parent(Recorder& r, int frames) {
    r.mark("parent begins");
    // The child is a temporary held in this coroutine's frame until the co_await expression is
    // complete, so it lives as long as it is being waited for.
    int v = co_await child(r, frames, 42);
    r.mark("parent got " + std::to_string(v));
}

TEST_F(Routines, AwaitingAnotherRoutineResumesWhenItEnds) {
    Recorder& a = record(make("A"), "A");
    a.recordFrameHooks = false;
    step();
    hooks.clear();
    const long base = engine.frameCount();
    a.startRoutine(parent(a, 2));
    EXPECT_EQ(hooks.take(), (Hooks{"A.parent begins", "A.child begins"}));
    step(3);
    // The child's first wait ends in frame 1 but just leads to its second, so nothing is marked.
    // In frame 2 the child ends and the parent goes on at once, without losing a frame in between.
    EXPECT_EQ(hooks.inFrame(base + 1), Hooks{});
    EXPECT_EQ(hooks.inFrame(base + 2), (Hooks{"A.child ends", "A.parent got 42"}));

    // A child that ends at once does not suspend its caller.
    hooks.clear();
    a.startRoutine(parent(a, 0));
    EXPECT_EQ(hooks.take(),
              (Hooks{"A.parent begins", "A.child begins", "A.child ends", "A.parent got 42"}));
}

// The awaited routine is held by reference, so the caller's Routine must outlive this one.
Routine<> awaitKept(Recorder& r, Routine<int>& kept) {
    int v = co_await kept;
    r.mark("got " + std::to_string(v));
}

TEST_F(Routines, ResultOfAValueRoutine) {
    Recorder& a = record(make("A"), "A");
    a.recordFrameHooks = false;
    Routine<int> kept = child(a, 1, 7);
    EXPECT_FALSE(kept.result().has_value());
    a.startRoutine(kept);
    EXPECT_TRUE(kept.running());
    EXPECT_FALSE(kept.result().has_value()) << "no value before it ends";
    // A second routine awaiting the one already running gets the same value when it ends.
    a.startRoutine(awaitKept(a, kept));
    step();
    EXPECT_TRUE(kept.done());
    ASSERT_TRUE(kept.result().has_value());
    EXPECT_EQ(*kept.result(), 7);
    EXPECT_EQ(hooks.count("A.got 7"), 1);
    // Awaiting one that has ended gives its value at once.
    hooks.clear();
    a.startRoutine(awaitKept(a, kept));
    EXPECT_EQ(hooks.take(), (Hooks{"A.got 7"}));
}

// Marks the moment its coroutine's locals are destroyed, whether the body finished or was dropped
// while waiting. It writes through r, so when the object or behaviour is destroyed the coroutine
// frame has to go while the Recorder still exists.
struct Guard {
    Recorder* r;
    ~Guard() { r->mark("local destroyed"); }
};

Routine<> guarded(Recorder& r) {
    Guard g{&r};
    r.mark("waiting");
    co_await Wait{0.5f};
    r.mark("after");
}

TEST_F(Routines, StoppedRoutinesAreDestroyedWithoutResuming) {
    struct Case {
        const char* name;
        std::function<void(Recorder&, RoutineHandle&, GameObject& obj, GameObject& parent)> act;
        bool stops;
        // Reactivates what act turned off, to show that a stopped routine does not come back with
        // its object.
        std::function<void(GameObject& obj, GameObject& parent)> undo;
    };
    auto none = [](GameObject&, GameObject&) {};
    const Case cases[] = {
        {"untouched", [](auto&, auto&, auto&, auto&) {}, false, none},
        {"behaviour disabled", [](Recorder& r, auto&, auto&, auto&) { r.setEnabled(false); }, false,
         none},
        {"object deactivated", [](auto&, auto&, GameObject& o, auto&) { o.setActive(false); }, true,
         [](GameObject& o, GameObject&) { o.setActive(true); }},
        {"parent deactivated", [](auto&, auto&, auto&, GameObject& p) { p.setActive(false); }, true,
         [](GameObject&, GameObject& p) { p.setActive(true); }},
        {"object destroyed", [](auto&, auto&, GameObject& o, auto&) { destroy(o); }, true, none},
        {"behaviour destroyed", [](Recorder& r, auto&, auto&, auto&) { destroy(r); }, true, none},
        {"stopRoutine", [](Recorder& r, RoutineHandle& h, auto&, auto&) { r.stopRoutine(h); }, true,
         none},
        {"stopAllRoutines", [](Recorder& r, auto&, auto&, auto&) { r.stopAllRoutines(); }, true,
         none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build([](Scene&) {});
        GameObject& p = make("P");
        GameObject& o = make("O", &p);
        Recorder& a = record(o, "A");
        a.recordFrameHooks = false;
        hooks.clear();
        RoutineHandle h = a.startRoutine(guarded(a));
        // The wait is 0.5 s and act runs after 0.125 s; one more frame makes 0.25 s, so the
        // routine is still waiting when its state is checked. The eight frames that follow add a
        // full second, enough for any surviving wait to end.
        step(1, 0.125f);
        c.act(a, h, o, p);
        step(1, 0.125f);
        if (c.stops) {
            EXPECT_FALSE(h.running());
            EXPECT_EQ(hooks.count("A.local destroyed"), 1) << "its frame is gone";
            c.undo(o, p);
            step(8, 0.125f);
            EXPECT_EQ(hooks.count("A.after"), 0);
        } else {
            step(8, 0.125f);
            EXPECT_EQ(hooks.matching("A.after"), Hooks{"A.after"});
            EXPECT_EQ(hooks.count("A.local destroyed"), 1);
        }
        // A second mark would mean that the routine had been started again from the top, for
        // example by the reactivation.
        EXPECT_EQ(hooks.count("A.waiting"), 1);
    }
}

Routine<> quitter(Recorder& r, RoutineHandle* self) {
    r.mark("a");
    co_await nextFrame();
    r.mark("b");
    // A null self selects stopAllRoutines. Stopping cannot cut off code that is running, so the
    // body continues to its next co_await and is given up there: b2 is marked, c is not.
    if (self)
        r.stopRoutine(*self);
    else
        r.stopAllRoutines();
    r.mark("b2");  // runs on until its next wait
    co_await nextFrame();
    r.mark("c");
}

Routine<> ticker(Recorder& r) {
    for (;;) {
        co_await nextFrame();
        r.mark("tick");
    }
}

TEST_F(Routines, ARoutineMayStopItself) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "stopAllRoutines" : "stopRoutine");
        build([](Scene&) {});
        Recorder& a = record(make("A"), "A");
        Recorder& b = record(make("B"), "B");
        a.recordFrameHooks = b.recordFrameHooks = false;
        hooks.clear();
        // Started before the quitter, so it ticks in frame 1 before the quitter stops everything
        // on A. That gives the count of 1 below, against 4 when the quitter stops itself alone.
        a.startRoutine(ticker(a));
        b.startRoutine(ticker(b));
        // Declared first because the quitter is given its address. The quitter reads it after its
        // first wait, by which time startRoutine has returned and the handle has been assigned.
        RoutineHandle self;
        self = a.startRoutine(quitter(a, all ? nullptr : &self));
        step(4);
        EXPECT_EQ(hooks.count("A.b"), 1);
        EXPECT_EQ(hooks.count("A.b2"), 1);
        EXPECT_EQ(hooks.count("A.c"), 0);
        EXPECT_FALSE(self.running());
        // stopAllRoutines takes A's other routines too, never B's.
        EXPECT_EQ(hooks.count("A.tick"), all ? 1 : 4);
        EXPECT_EQ(hooks.count("B.tick"), 4);
    }
}

Routine<> counter(Recorder& r) {
    for (int i = 1; i <= 3; ++i) {
        r.mark("n" + std::to_string(i));
        co_await nextFrame();
    }
    r.mark("end");
}

TEST_F(Routines, RoutineKeptInAFieldPausesAndResumes) {
    Recorder& a = record(make("A"), "A");
    a.recordFrameHooks = false;
    step();
    hooks.clear();
    Routine<> kept = counter(a);  // made, not started
    step(2);
    EXPECT_EQ(hooks.take(), Hooks{});
    EXPECT_FALSE(kept.running());

    // The test keeps ownership of the routine here. Stopping it therefore pauses it with its
    // locals intact, whereas a routine handed over as a temporary is destroyed when stopped.
    a.startRoutine(kept);
    EXPECT_EQ(hooks.take(), (Hooks{"A.n1"}));
    step();
    EXPECT_EQ(hooks.take(), (Hooks{"A.n2"}));
    a.stopRoutine(kept);
    EXPECT_FALSE(kept.running());
    step(3);
    EXPECT_EQ(hooks.take(), Hooks{}) << "stopped where it was";
    // Stopped and done are different states: done is reached when the body has run to its end, and
    // a routine that is not done can be started again.
    EXPECT_FALSE(kept.done());

    a.startRoutine(kept);
    EXPECT_EQ(hooks.take(), (Hooks{"A.n3"})) << "resumed from there";
    a.startRoutine(kept);  // already running: no second copy
    EXPECT_EQ(engine.runningRoutines(), 1u);
    step();
    EXPECT_EQ(hooks.take(), (Hooks{"A.end"}));
    EXPECT_TRUE(kept.done());

    a.startRoutine(kept);
    step();
    EXPECT_EQ(hooks.take(), Hooks{}) << "a finished routine does nothing";
}

TEST_F(Routines, StoppedAndStartedAgainInOneFrameRunsOnce) {
    Recorder& a = record(make("A"), "A");
    a.recordFrameHooks = false;
    Routine<> kept = ticker(a);
    a.startRoutine(kept);
    a.stopRoutine(kept);
    a.startRoutine(kept);
    a.stopRoutine(kept);
    a.startRoutine(kept);
    EXPECT_EQ(engine.runningRoutines(), 1u);
    // Drops whatever the starts themselves marked, so that the count covers the three frames
    // alone. If an earlier start had left something behind, the ticker would resume more than once
    // a frame and the count would exceed 3.
    hooks.clear();
    step(3);
    EXPECT_EQ(hooks.count("A.tick"), 3);
    a.stopRoutine(kept);
    EXPECT_EQ(engine.runningRoutines(), 0u);
}

// Takes a function that makes the awaitable, so that each pass waits on a new one.
template <class MakeAwaitable>
Routine<> loopOn(Recorder& r, MakeAwaitable next) {
    for (;;) {
        co_await next();
        r.mark("resumed");
    }
}

// Wait{0} and until(true) are satisfied as soon as they are made. If a wait made during a resume
// were examined again in the same frame, these loops would never let the frame finish.
TEST_F(Routines, AnAwaitResumesAtMostOncePerFrame) {
    struct Case {
        const char* name;
        std::function<Routine<>(Recorder&)> make;
    };
    const Case cases[] = {
        {"Wait{0}", [](Recorder& r) { return loopOn(r, [] { return Wait{0}; }); }},
        {"nextFrame", [](Recorder& r) { return loopOn(r, [] { return nextFrame(); }); }},
        {"endOfFrame", [](Recorder& r) { return loopOn(r, [] { return endOfFrame(); }); }},
        {"until(true)",
         [](Recorder& r) { return loopOn(r, [] { return until([] { return true; }); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build([](Scene&) {});
        Recorder& a = record(make("A"), "A");
        a.recordFrameHooks = false;
        step();
        hooks.clear();
        const long base = engine.frameCount();
        a.startRoutine(c.make(a));
        step(5);
        for (long f = base + 1; f <= base + 5; ++f)
            EXPECT_EQ(hooks.inFrame(f), (Hooks{"A.resumed"})) << "frame " << f - base;
    }
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    GameObject& o = make("O");
    Recorder& a = record(o, "A");
    a.recordFrameHooks = false;
    o.setActive(false);
    hooks.clear();
    // A refused routine must not run even to its first await, so the mark it would make at once is
    // missing too.
    RoutineHandle h = a.startRoutine(twoSteps(a));
    EXPECT_FALSE(h.running());
    EXPECT_EQ(hooks.take(), Hooks{});
    EXPECT_TRUE(Log::contains("routine not started", LogLevel::Error));
}

// Throws after a wait, so the exception comes out while the engine is stepping and not inside the
// startRoutine call. The step must survive it.
Routine<> thrower(Recorder& r) {
    co_await nextFrame();
    r.mark("throwing");
    throw std::runtime_error("boom");
}

TEST_F(Routines, AFailingRoutineIsLoggedAndEnds) {
    Recorder& a = record(make("A"), "A");
    a.recordFrameHooks = false;
    RoutineHandle h = a.startRoutine(thrower(a));
    step(3);
    EXPECT_EQ(hooks.count("A.throwing"), 1);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(Log::contains("routine failed: boom", LogLevel::Error));
}

// The failure comes after the waits: with frames at 0 it is thrown before the caller has
// suspended, otherwise in a later frame when the child is resumed.
Routine<int> valueAfter(Recorder& r, int frames, bool fail) {
    for (int i = 0; i < frames; ++i) {
        co_await nextFrame();
        r.mark("child frame");
    }
    if (fail) throw std::runtime_error("child broke");
    co_return 42;
}

Routine<> awaitValue(Recorder& r, int frames, bool fail, bool catchIt) {
    r.mark("asks");
    try {
        int v = co_await valueAfter(r, frames, fail);
        r.mark("got " + std::to_string(v));
    } catch (const std::exception& e) {
        // Rethrowing lets the failure leave this routine as well, so "goes on" is marked just when
        // the child succeeded or the failure was caught.
        if (!catchIt) throw;
        r.mark(std::string("caught ") + e.what());
    }
    r.mark("goes on");
}

TEST_F(Routines, AFailingChildPassesItsFailureToTheCaller) {
    struct Case {
        const char* name;
        int frames;
        bool catchIt;
        Hooks expect;
        int failuresLogged;
    };
    const Case cases[] = {
        {"fails at once, caught", 0, true, {"A.asks", "A.caught child broke", "A.goes on"}, 0},
        {"fails later, caught",
         1,
         true,
         {"A.asks", "A.child frame", "A.caught child broke", "A.goes on"},
         0},
        {"fails at once, not caught", 0, false, {"A.asks"}, 1},
        {"fails later, not caught", 2, false, {"A.asks", "A.child frame", "A.child frame"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build([](Scene&) {});
        // Failures are counted per case, so lines from the previous case must go.
        Log::clear();
        Recorder& a = record(make("A"), "A");
        a.recordFrameHooks = false;
        step();
        hooks.clear();
        RoutineHandle h = a.startRoutine(awaitValue(a, c.frames, true, c.catchIt));
        step(4);
        EXPECT_EQ(hooks.take(), c.expect);
        EXPECT_FALSE(h.running());
        // Counts the lines, because Log::contains could not tell one report from two, one by the
        // child and one by its caller.
        int logged = 0;
        for (const auto& l : Log::lines())
            if (l.text.find("routine failed: child broke") != std::string::npos) ++logged;
        EXPECT_EQ(logged, c.failuresLogged) << "logged once, by the outermost routine";
    }
}

TEST_F(Routines, StoppedWhileAwaitingAChildAndStartedAgainWaitsForIt) {
    Recorder& a = record(make("A"), "A");
    a.recordFrameHooks = false;
    step();
    hooks.clear();
    // The child needs three frames. The first passes before the stop, the second wait ends when
    // the routine is started again, and the third ends in the step after that, so 42 arrives then.
    Routine<> kept = awaitValue(a, 3, false, false);
    a.startRoutine(kept);
    step();
    EXPECT_EQ(hooks.take(), (Hooks{"A.asks", "A.child frame"}));
    a.stopRoutine(kept);
    step(3);
    EXPECT_EQ(hooks.take(), Hooks{}) << "the child stopped with it";
    a.startRoutine(kept);
    EXPECT_EQ(hooks.take(), (Hooks{"A.child frame"})) << "the child goes on from its wait";
    step();
    EXPECT_EQ(hooks.take(), (Hooks{"A.child frame", "A.got 42", "A.goes on"}));
    EXPECT_TRUE(kept.done());
}

Routine<> deactivateThenAwait(Recorder& r) {
    // Deactivating the object stops this routine while it is still running. The body goes on to
    // the co_await, where the child must not begin.
    r.gameObject().setActive(false);
    int v = co_await valueAfter(r, 1, false);
    r.mark("got " + std::to_string(v));
}

TEST_F(Routines, AChildAwaitedAfterTheCallerWasStoppedDoesNotRun) {
    GameObject& o = make("O");
    Recorder& a = record(o, "A");
    a.recordFrameHooks = false;
    hooks.clear();
    a.startRoutine(deactivateThenAwait(a));
    EXPECT_EQ(hooks.take(), (Hooks{"A.onDisable"}));
    EXPECT_EQ(engine.runningRoutines(), 0u);
    o.setActive(true);
    step(3);
    // No frame ran before the deactivation, so the recorder's start hook is still due and appears
    // now. Neither the child nor its caller leaves a mark.
    EXPECT_EQ(hooks.take(), (Hooks{"A.onEnable", "A.start"}));
}

TEST_F(Routines, EveryRoutineAwaitingOneResumesWhenItEnds) {
    Recorder& a = record(make("A"), "A");
    Recorder& b = record(make("B"), "B");
    a.recordFrameHooks = b.recordFrameHooks = false;
    // Three routines on two behaviours depend on this one, so it is declared in the test and
    // outlives them all. It ends in frame 2, and both waiting routines must receive its value.
    Routine<int> shared = child(a, 2, 5);
    a.startRoutine(shared);
    a.startRoutine(awaitKept(a, shared));
    b.startRoutine(awaitKept(b, shared));
    step(3);
    EXPECT_EQ(hooks.count("A.got 5"), 1);
    EXPECT_EQ(hooks.count("B.got 5"), 1);
}

}  // namespace
}  // namespace nw
