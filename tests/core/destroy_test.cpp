// Destruction: at the end of the frame or after a scaled delay, its hooks, empty handles, and
// hooks that make new objects while their own object is going.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace nw {
namespace {

using Hooks = std::vector<std::string>;

class Destroy : public test::EngineTest {};

constexpr float kOneStep = 0.02f;  // frames of exactly one fixed step

TEST_F(Destroy, TakesEffectAtTheEndOfTheFrame) {
    GameObject& p = make("P");
    GameObject& c = make("C", &p);
    GameObject& q = make("Q", &p);
    q.setActive(false);  // never active: its behaviour never woke
    test::Recorder& rp = record(p, "P");
    test::Recorder& rc = record(c, "C");
    record(c, "Cd").setEnabled(false);
    record(q, "Q");
    Ref<GameObject> refP(p), refC(c), refQ(q);
    Ref<test::Recorder> refRc(rc);
    step();
    hooks.clear();

    bool aliveInLateUpdate = false;
    rp.on["update"] = [&](test::Recorder& r) { destroy(r.gameObject()); };
    rp.on["lateUpdate"] = [&](test::Recorder&) {
        aliveInLateUpdate = refP && refC && refP->destroyPending();
    };
    step(1, kOneStep);
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_EQ(hooks.all(), (Hooks{"P.fixedUpdate", "C.fixedUpdate", "P.update", "C.update",
                                  "P.lateUpdate", "C.lateUpdate", "P.onDisable", "C.onDisable",
                                  "P.onDestroy", "C.onDestroy", "Cd.onDestroy"}));
    EXPECT_FALSE(refP);
    EXPECT_FALSE(refC);
    EXPECT_FALSE(refQ);
    EXPECT_FALSE(refRc);
    EXPECT_EQ(GameObject::find("C"), nullptr);
    EXPECT_EQ(scene().findAny("Q"), nullptr);
    EXPECT_TRUE(scene().objects().empty());
    hooks.clear();
    step();
    EXPECT_EQ(hooks.all(), Hooks{});
}

TEST_F(Destroy, DelayedDestroyWaitsForScaledTime) {
    struct Case {
        float delay, dt, scale;
        long goneInFrame;  // -1: still there after 20 frames
    };
    const Case cases[] = {
        {0.3f, 0.125f, 1, 3},     // due 0.3, clock 0.375 at frame 3
        {0.3f, 0.125f, 0.5f, 5},  // half speed
        {0.25f, 0.125f, 1, 2},    // due time reached exactly counts as passed
        {0, 0.125f, 1, 1},        // no delay: end of the next frame
        {1, 1.0f, 1, 3},          // frames capped at 1/3 s
        {0.1f, 0.125f, 0, -1},    // time stands still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "delay " << c.delay << " dt " << c.dt << " scale " << c.scale);
        build([](Scene&) {});
        const long base = engine.frameCount();
        hooks.clear();
        engine.setTimeScale(c.scale);
        GameObject& o = make("X");
        record(o, "X").recordFrameHooks = false;
        Ref<GameObject> ref(o);
        destroy(o, c.delay);
        step(20, c.dt);
        long frame = hooks.firstFrame("X.onDestroy");
        EXPECT_EQ(frame < 0 ? -1 : frame - base, c.goneInFrame);
        EXPECT_EQ(static_cast<bool>(ref), c.goneInFrame < 0);
        engine.setTimeScale(1);
    }
}

TEST_F(Destroy, DestroyingAComponentRemovesJustIt) {
    GameObject& o = make("O");
    test::Recorder& a = record(o, "A");
    test::Recorder& b = record(o, "B");
    Ref<test::Recorder> refB(b);
    step();
    hooks.clear();
    destroy(b);
    step(1, kOneStep);
    EXPECT_EQ(hooks.take(), (Hooks{"A.fixedUpdate", "B.fixedUpdate", "A.update", "B.update",
                                   "A.lateUpdate", "B.lateUpdate", "B.onDisable", "B.onDestroy"}));
    EXPECT_FALSE(refB);
    ASSERT_EQ(o.components().size(), 2u);  // transform and A
    EXPECT_EQ(o.getComponent<test::Recorder>(), &a);
    step(1, kOneStep);
    EXPECT_EQ(hooks.take(), (Hooks{"A.fixedUpdate", "A.update", "A.lateUpdate"}));

    // A transform goes only with its object.
    destroy(o.transform());
    step();
    EXPECT_TRUE(Log::contains("transform cannot be destroyed", LogLevel::Error));
    EXPECT_EQ(GameObject::find("O"), &o);
}

TEST_F(Destroy, EachHookRunsOnceWhateverTheRequests) {
    GameObject& p = make("P");
    GameObject& c = make("C", &p);
    test::Recorder& rc = record(c, "C");
    record(p, "P");
    step();
    hooks.clear();
    destroy(c);
    destroy(rc);
    destroy(p);
    destroy(p);
    destroy(p, 0.1f);
    step(10);
    EXPECT_EQ(hooks.count("C.onDestroy"), 1);
    EXPECT_EQ(hooks.count("P.onDestroy"), 1);
    EXPECT_EQ(hooks.count("C.onDisable"), 1);
}

TEST_F(Destroy, ObjectsMadeByTheDyingObjectsHooksAreNotLeftDangling) {
    GameObject& p = make("P");
    GameObject& c = make("C", &p);
    Ref<GameObject> spark, smoke;
    // Made under the dying parent while it goes, and beside it in the scene.
    record(c, "C").on["onDestroy"] = [&](test::Recorder&) {
        spark = &make("Spark", &p);
        record(*spark, "Spark");
        smoke = &make("Smoke");
    };
    destroy(p);
    step();
    EXPECT_FALSE(spark) << "it went with its parent";
    EXPECT_EQ(hooks.count("Spark.onDestroy"), 1);
    ASSERT_TRUE(smoke);
    EXPECT_EQ(smoke->transform().parent(), nullptr);
    EXPECT_EQ(smoke->transform().position(), Vec3::zero());
}

TEST_F(Destroy, ChildMovedAwayByAHookStaysConsistent) {
    GameObject& p = make("P");
    GameObject& c = make("C", &p);
    GameObject& keeper = make("Keeper");
    // A common pattern: hand a child over before its parent goes.
    record(p, "P").on["onDisable"] = [&](test::Recorder&) {
        c.transform().setParent(&keeper.transform());
    };
    Ref<GameObject> refC(c);
    destroy(p);
    step();
    // The child was part of the destroyed hierarchy when destroy ran: it goes too, and its
    // new parent does not keep a pointer to it.
    EXPECT_FALSE(refC);
    EXPECT_EQ(keeper.transform().childCount(), 0u);
}

TEST_F(Destroy, HooksDependOnTheStateOfWhatGoes) {
    struct Case {
        const char* name;
        std::function<void(GameObject& obj, test::Recorder& r)> before;  // between frames
        bool component;  // destroy the behaviour, not its object
        float delay;
        Hooks expect;
        long frame;  // in which they run, counted from the request
    };
    auto nothing = [](GameObject&, test::Recorder&) {};
    const Case cases[] = {
        {"live", nothing, false, 0, {"X.onDisable", "X.onDestroy"}, 1},
        {"disabled",
         [](GameObject&, test::Recorder& r) { r.setEnabled(false); },
         false,
         0,
         {"X.onDestroy"},
         1},
        {"deactivated after waking",
         [](GameObject& o, test::Recorder&) { o.setActive(false); },
         false,
         0,
         {"X.onDestroy"},
         1},
        {"live component", nothing, true, 0, {"X.onDisable", "X.onDestroy"}, 1},
        {"component of an inactive object",
         [](GameObject& o, test::Recorder&) { o.setActive(false); },
         true,
         0,
         {"X.onDestroy"},
         1},
        {"component, delayed", nothing, true, 0.5f, {"X.onDisable", "X.onDestroy"}, 2},
        {"object, delayed", nothing, false, 0.75f, {"X.onDisable", "X.onDestroy"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build([](Scene&) {});
        GameObject& o = make("X");
        test::Recorder& x = record(o, "X");
        x.recordFrameHooks = false;
        step(1, 0.25f);
        c.before(o, x);
        hooks.clear();
        Ref<GameObject> obj(o);
        Ref<test::Recorder> rec(x);
        const long base = engine.frameCount();
        if (c.component)
            destroy(x, c.delay);
        else
            destroy(o, c.delay);
        step(5, 0.25f);
        EXPECT_EQ(hooks.all(), c.expect);
        EXPECT_EQ(hooks.firstFrame(c.expect.front()) - base, c.frame);
        EXPECT_FALSE(rec);
        EXPECT_EQ(static_cast<bool>(obj), c.component);
    }

    // Never woken: it goes without hooks.
    build([](Scene&) {});
    GameObject& sleeper = make("S");
    sleeper.setActive(false);
    record(sleeper, "S");
    destroy(sleeper);
    step();
    EXPECT_EQ(hooks.matching("S."), Hooks{});
}

}  // namespace
}  // namespace nw
