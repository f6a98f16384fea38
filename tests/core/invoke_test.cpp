// Delayed calls: when they fire, who still gets them, their order, cancelling and repeating.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace nw {
namespace {

using Hooks = std::vector<std::string>;

// Schedules calls on behaviours, steps frames of chosen lengths, and checks which calls ran, in
// which frame and in what order, mostly through the recorders' hook log. Delayed calls run in step
// 5 of a frame, between update and lateUpdate, so the place a call is scheduled from decides
// whether it can still run in that frame. Several tests step once and clear the log before
// scheduling, which keeps the awake and start entries out of the exact comparisons that follow.
class Invoke : public test::EngineTest {
protected:
    // Gives one frame number per matching entry, in log order. A call that ran twice in a frame
    // appears twice, so comparing with a list checks both the count and the timing.
    std::vector<long> framesOf(const std::string& text) const {
        std::vector<long> out;
        for (const auto& e : hooks.entries())
            if (e.text == text) out.push_back(e.frame);
        return out;
    }
};

TEST_F(Invoke, FiresInTheFirstFrameWhoseScaledClockPassedItsDueTime) {
    struct Case {
        float delay, dt, scale;
        long frame;  // counted from the scheduling, made between frames
    };
    // At 0.125 s a frame, a delay of 0.3 is passed at 0.375, in frame 3; at half speed the clock
    // gains 0.0625 a frame and passes it at 0.3125, in frame 5. A due time met exactly counts as
    // passed, so 0.25 fires in frame 2. A negative delay acts like zero. In the last row the cap
    // gives 1/3, then 2/3, so 0.5 is passed in frame 2.
    const Case cases[] = {
        {0.3f, 0.125f, 1, 3}, {0.3f, 0.125f, 0.5f, 5}, {0.25f, 0.125f, 1, 2}, {0, 0.125f, 1, 1},
        {-1, 0.125f, 1, 1},   {1, 0.125f, 2, 4},       {0.5f, 1.0f, 1, 2},  // frames capped at 1/3
                                                                            // s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "delay " << c.delay << " dt " << c.dt << " scale " << c.scale);
        build([](Scene&) {});
        hooks.clear();
        test::Recorder& a = record(make("A"), "A");
        engine.setTimeScale(c.scale);
        // The cases share one engine, so expected frames are counted from here.
        const long base = engine.frameCount();
        a.invoke(&test::Recorder::ping, c.delay);
        // Runs well past the latest expected frame, 5, so a call that wrongly fired again would
        // show up.
        step(12, c.dt);
        engine.setTimeScale(1);
        EXPECT_EQ(framesOf("A.ping"), std::vector<long>{base + c.frame});
        // Step 5: after update, before lateUpdate.
        Hooks f = hooks.inFrame(base + c.frame);
        // A is the only recorder, so its call must sit directly between its own update and
        // lateUpdate entries. The asserts keep the neighbouring iterators inside the list.
        auto at = std::find(f.begin(), f.end(), "A.ping");
        ASSERT_NE(at, f.end());
        ASSERT_NE(at, f.begin());
        EXPECT_EQ(*(at - 1), "A.update");
        ASSERT_NE(at + 1, f.end());
        EXPECT_EQ(*(at + 1), "A.lateUpdate");
    }
}

TEST_F(Invoke, ZeroDelayFiresThisFrameIfStepFiveIsStillAhead) {
    struct Case {
        const char* from;
        long offset;  // frames after the one it was scheduled in
    };
    // The first three hooks run before step 5, so the call is still made in their frame. From
    // lateUpdate that step is over; from inside a delayed call it is already running, and a new
    // call waits for the next frame.
    const Case cases[] = {
        {"start", 0}, {"fixedUpdate", 0}, {"update", 0}, {"lateUpdate", 1}, {"ping", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        build([](Scene&) {});
        hooks.clear();
        test::Recorder& a = record(make("A"), "A");
        a.recordFrameHooks = false;
        // Stays -1 if the hook never ran, which the assert after the steps catches.
        long scheduledIn = -1;
        bool done = false;
        auto schedule = [&](test::Recorder& r) {
            // The hook may run again in later frames; only its first run may schedule, or the
            // count of one below would fail.
            if (done) return;
            done = true;
            scheduledIn = Time::frameCount();
            r.invoke(&test::Recorder::pong, 0);
        };
        if (std::string(c.from) == "ping") {
            a.on["ping"] = schedule;  // from inside a delayed call
            a.invoke(&test::Recorder::ping, 0);
        } else {
            a.on[c.from] = schedule;
        }
        // Frames of 0.02 s hold one fixed step, so the fixedUpdate row gets its hook.
        step(3, 0.02f);
        ASSERT_GE(scheduledIn, 0);
        EXPECT_EQ(hooks.firstFrame("A.pong"), scheduledIn + c.offset);
        EXPECT_EQ(hooks.count("A.pong"), 1);
    }
}

TEST_F(Invoke, FiresForDisabledOrInactiveAndIsDroppedWhenDestroyed) {
    struct Case {
        const char* name;
        std::function<void(test::Recorder&, GameObject& obj, GameObject& parent)> act;
        bool fires;
    };
    // Switching off the behaviour, its object or its parent leaves a pending call alone; only
    // destroying one of them drops it.
    const Case cases[] = {
        {"untouched", [](auto&, auto&, auto&) {}, true},
        {"behaviour disabled", [](test::Recorder& r, auto&, auto&) { r.setEnabled(false); }, true},
        {"object inactive", [](auto&, GameObject& o, auto&) { o.setActive(false); }, true},
        {"parent inactive", [](auto&, auto&, GameObject& p) { p.setActive(false); }, true},
        {"behaviour destroyed", [](test::Recorder& r, auto&, auto&) { destroy(r); }, false},
        {"object destroyed", [](auto&, GameObject& o, auto&) { destroy(o); }, false},
        {"parent destroyed", [](auto&, auto&, GameObject& p) { destroy(p); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build([](Scene&) {});
        hooks.clear();
        GameObject& parent = make("P");
        GameObject& obj = make("X", &parent);
        test::Recorder& x = record(obj, "X");
        x.invoke(&test::Recorder::ping, 0.3f);
        c.act(x, obj, parent);
        // Destroys are carried out at the end of a frame, so this step lets them finish before the
        // next behaviour is made. At 0.125 s the call, due at 0.3, has not fired yet.
        step(1, 0.125f);
        // A new behaviour in a freed slot must not receive the call either.
        record(make("Y"), "X").recordFrameHooks = false;
        // The newcomer is also labelled X, so a call delivered to it by mistake would be counted
        // as X.ping. Six frames in all reach 0.75 s, well past the due time.
        step(5, 0.125f);
        EXPECT_EQ(hooks.count("X.ping"), c.fires ? 1 : 0);
    }
}

TEST_F(Invoke, CallsDueInOneFrameRunInSchedulingOrder) {
    test::Recorder& a = record(make("A"), "A");
    test::Recorder& b = record(make("B"), "B");
    a.recordFrameHooks = b.recordFrameHooks = false;
    step(1, 0.25f);
    hooks.clear();
    a.invoke(&test::Recorder::ping, 0.24f);
    a.invoke(&test::Recorder::pong, 0.1f);
    b.invoke(&test::Recorder::ping, 0.2f);
    a.invoke(&test::Recorder::ping, 0.05f);
    b.invoke(&test::Recorder::pong, 0.4f);  // a later frame
    step(1, 0.25f);
    // The due times were 0.24, 0.1, 0.2 and 0.05, so sorting by due time would give another order.
    // Within one frame only the order of scheduling counts.
    EXPECT_EQ(hooks.take(), (Hooks{"A.ping", "A.pong", "B.ping", "A.ping"}));
    step(1, 0.25f);
    EXPECT_EQ(hooks.take(), (Hooks{"B.pong"}));
}

TEST_F(Invoke, CancelAndIsInvoking) {
    test::Recorder& a = record(make("A"), "A");
    test::Recorder& b = record(make("B"), "B");
    a.recordFrameHooks = b.recordFrameHooks = false;
    step(1, 0.25f);
    hooks.clear();
    using R = test::Recorder;
    const float dt = 0.25f;
    EXPECT_FALSE(a.isInvoking());
    a.invoke(&R::ping, 0.2f);
    // A second call of the same method does not replace the first; both are pending.
    a.invoke(&R::ping, 0.1f);
    a.invoke(&R::pong, 0.2f);
    b.invoke(&R::ping, 0.2f);
    EXPECT_TRUE(a.isInvoking(&R::ping));
    EXPECT_TRUE(a.isInvoking(&R::pong));
    EXPECT_TRUE(a.isInvoking());

    a.cancelInvoke(&R::ping);  // both of A's, none of B's
    EXPECT_FALSE(a.isInvoking(&R::ping));
    EXPECT_TRUE(a.isInvoking(&R::pong));
    EXPECT_TRUE(b.isInvoking(&R::ping));
    step(1, dt);
    // Both survivors fire at 0.25 s, which shows that cancelling by method spared A's other call
    // and B's call of the same method.
    EXPECT_EQ(hooks.take(), (Hooks{"A.pong", "B.ping"}));
    EXPECT_FALSE(a.isInvoking()) << "a fired call is no longer pending";

    a.invoke(&R::ping, 0.2f);
    a.invoke(&R::pong, 0.2f);
    // Without a method, all of A's pending calls go. The two frames below pass their due time of
    // 0.2 s with nothing logged.
    a.cancelInvoke();
    EXPECT_FALSE(a.isInvoking());
    step(2, dt);
    EXPECT_EQ(hooks.take(), Hooks{});

    // Cancelled, then scheduled again: only the new one fires, at its own time.
    a.invoke(&R::ping, 0.2f);
    a.cancelInvoke(&R::ping);
    a.invoke(&R::ping, 0.4f);
    // The first frame reaches 0.25 s, past the cancelled call's 0.2 but short of the new one's
    // 0.4, which fires in the second, at 0.5 s.
    step(1, dt);
    EXPECT_EQ(hooks.take(), Hooks{});
    step(1, dt);
    EXPECT_EQ(hooks.take(), (Hooks{"A.ping"}));
}

TEST_F(Invoke, ACallCancellingAnotherDueInTheSameFrameStopsIt) {
    test::Recorder& a = record(make("A"), "A");
    test::Recorder& b = record(make("B"), "B");
    a.recordFrameHooks = b.recordFrameHooks = false;
    step(1, 0.25f);
    hooks.clear();
    using R = test::Recorder;
    // A's call cancels B's, due in the same frame, and schedules B anew in its place.
    a.on["ping"] = [&](R&) {
        // B's call is already due but has not had its turn, so cancelling must still work while
        // the frame's calls are being run.
        b.cancelInvoke(&R::ping);
        // A zero delay from inside a delayed call means the next frame, so pong is absent from the
        // first log and alone in the second.
        b.invoke(&R::pong, 0);
    };
    // A must be scheduled before B, since its call has to run first to stop the other.
    a.invoke(&R::ping, 0.1f);
    b.invoke(&R::ping, 0.1f);
    step(1, 0.25f);
    EXPECT_EQ(hooks.take(), (Hooks{"A.ping"}));
    step(1, 0.25f);
    EXPECT_EQ(hooks.take(), (Hooks{"B.pong"}));
    EXPECT_FALSE(b.isInvoking());
}

TEST_F(Invoke, CallsStillFireAfterManyBehavioursCameAndWent) {
    // Enough short-lived behaviours with calls that the queue forgets the gone ones; the
    // ones still alive, with calls fired or pending, are kept.
    struct Counter : Behaviour {
        int* fired = nullptr;
        void fire() { ++*fired; }
    };
    int fired = 0;
    std::vector<Counter*> keep;
    for (int i = 0; i < 3000; ++i) {
        Counter& c = make("c").addComponent<Counter>();
        c.fired = &fired;
        c.invoke(&Counter::fire, 0.01f);
        // Keeps the behaviours made at i = 0, 1000 and 2000, three in all.
        if (i % 1000 == 0) keep.push_back(&c);
    }
    step(2);
    EXPECT_EQ(fired, 3000);
    for (auto* o : engine.findObjectsOfType<Counter>())
        if (std::find(keep.begin(), keep.end(), o) == keep.end()) destroy(o->gameObject());
    // Lets the end of the frame carry out the 2997 destroys before new behaviours are made.
    step();
    for (int i = 0; i < 3000; ++i) {
        Counter& c = make("d").addComponent<Counter>();
        c.fired = &fired;
        c.invoke(&Counter::fire, 0.01f);
    }
    // The kept behaviours schedule again after the others have gone, so their earlier fired calls
    // must not stop new ones from working.
    for (Counter* c : keep) c->invoke(&Counter::fire, 0.01f);
    EXPECT_TRUE(keep[1]->isInvoking());
    step(2);
    // The first 3000, then 3000 new ones and the 3 kept.
    EXPECT_EQ(fired, 6003);
    EXPECT_FALSE(keep[1]->isInvoking());
}

TEST_F(Invoke, RepeatingCallKeepsItsRateUntilCancelledOrDestroyed) {
    using R = test::Recorder;
    GameObject& o = make("A");
    R& a = record(o, "A");
    a.recordFrameHooks = false;
    const long base = engine.frameCount();
    a.invokeRepeating(&R::ping, 0.25f, 0.5f);
    step(16, 0.125f);  // 2 s: at 0.25, 0.75, 1.25, 1.75
    std::vector<long> frames = framesOf("A.ping");
    // The first call comes after 0.25 s, two frames of 0.125 s, and the next ones every 0.5 s,
    // four frames apart. The call due at 2.25 s stays pending.
    EXPECT_EQ(frames, (std::vector<long>{base + 2, base + 6, base + 10, base + 14}));
    EXPECT_TRUE(a.isInvoking(&R::ping));

    a.setEnabled(false);  // keeps firing while disabled
    hooks.clear();
    step(4, 0.125f);
    // These four frames cover 2 s to 2.5 s, so just the call at 2.25 s falls among them.
    EXPECT_EQ(hooks.count("A.ping"), 1);

    a.cancelInvoke(&R::ping);
    EXPECT_FALSE(a.isInvoking(&R::ping));
    hooks.clear();
    // One second would have held two more calls at the old rate.
    step(8, 0.125f);
    EXPECT_EQ(hooks.count("A.ping"), 0);

    a.invokeRepeating(&R::pong, 0, 0.25f);
    step(4, 0.125f);
    // Frame 1 runs the call due at 0, frame 2 the one at 0.25 and frame 4 the one at 0.5; nothing
    // falls due in frame 3.
    EXPECT_EQ(hooks.count("A.pong"), 3);  // at 0, 0.25, 0.5 from scheduling
    destroy(o);
    step(8, 0.125f);
    EXPECT_EQ(hooks.count("A.pong"), 3);
    // An unchanged count alone would not show that the queue let go of the repeating call, so the
    // queue itself is checked.
    EXPECT_EQ(engine.pendingInvokes(), 0u) << "dropped with its behaviour";
}

}  // namespace
}  // namespace nw
