// Lifecycle hooks and the order of one frame, checked against tables of expected hook orders.
//
// Rules the engine notes leave open, as this engine implements them (most are pinned here or in
// the other core tests):
// - As a scene comes alive, each behaviour's onEnable follows its own awake, in creation order.
// - A behaviour made or enabled during step 1 (in a start) starts in that same frame.
// - Destroying a hierarchy runs all its onDisable hooks, then all its onDestroy hooks, each in
//   creation order; hierarchies destroyed in one frame go one after the other, as asked.
//   Behaviours that never woke get no hooks.
// - Inside fixedUpdate, Time::time() is the fixed clock (a multiple of the fixed step).
// - A repeating delayed call fires at most once a frame.
// - A stopped routine started again goes on at once after the await it was stopped in, except
//   an await of another routine, which goes on waiting for that one.
// - Starting a routine on an inactive object does nothing and logs an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace nw {
namespace {

using Hooks = std::vector<std::string>;

class Lifecycle : public test::EngineTest {};

constexpr float kOneStep = 0.02f;  // frames of exactly one fixed step

struct Marker : Behaviour {};

template <class A>
Routine<> markAfter(test::Recorder& r, A awaitable, std::string what) {
    co_await awaitable;
    r.mark(what);
}

TEST_F(Lifecycle, SceneWakesInCreationOrderOnlyAfterItsBuilderAndBeforeAnyStart) {
    Hooks duringBuild;
    bool awakeSawLaterObject = false, awakeSawLaterComponent = false;
    build([&](Scene& s) {
        GameObject& a = s.create("A");
        record(a, "A").on["awake"] = [&](test::Recorder&) {
            awakeSawLaterObject = GameObject::find("E") != nullptr;
            awakeSawLaterComponent = findObjectOfType<Marker>() != nullptr;
        };
        GameObject& b = s.create("B");
        record(b, "B1");
        record(b, "B2");
        GameObject& c = s.create("C");
        c.setActive(false);
        record(c, "C");
        record(s.create("D"), "D").setEnabled(false);
        record(s.create("E", &b), "E");
        s.create("Last").addComponent<Marker>();
        duringBuild = hooks.all();
    });
    EXPECT_TRUE(duringBuild.empty());
    EXPECT_TRUE(awakeSawLaterObject);
    EXPECT_TRUE(awakeSawLaterComponent);
    // The inactive object sleeps; the disabled behaviour wakes but is not enabled.
    EXPECT_EQ(hooks.take(), (Hooks{"A.awake", "A.onEnable", "B1.awake", "B1.onEnable", "B2.awake",
                                   "B2.onEnable", "D.awake", "E.awake", "E.onEnable"}));
    step();  // 1/60 s: no fixed step fits yet
    EXPECT_EQ(hooks.take(), (Hooks{"A.start", "B1.start", "B2.start", "E.start", "A.update",
                                   "B1.update", "B2.update", "E.update", "A.lateUpdate",
                                   "B1.lateUpdate", "B2.lateUpdate", "E.lateUpdate"}));
    step();
    EXPECT_EQ(hooks.matching(".start"), Hooks{});
}

TEST_F(Lifecycle, OneFrameRunsItsStepsInOrder) {
    recordSystems();
    GameObject& obj = make("A");
    test::Recorder& a = record(obj, "A");
    step(1, kOneStep);  // exactly one fixed step per frame
    EXPECT_EQ(hooks.inFrame(1),
              (Hooks{"A.start", "A.fixedUpdate", "sys.fixedStep", "sys.beginFrame", "A.update",
                     "sys.animate", "A.lateUpdate", "sys.render"}));

    // Arm every kind of wait between frames 1 and 2, then destroy the object in frame 2.
    auto keySeen = [](test::Recorder& r) {
        r.mark(Input::getKeyDown(Key::Space) ? "key=1" : "key=0");
    };
    a.on["fixedUpdate"] = keySeen;
    a.on["update"] = keySeen;
    engine.input().queueKey(Key::Space, true);
    a.invoke(&test::Recorder::ping, 0.01f);
    a.startRoutine(markAfter(a, Wait{0.01f}, "afterWait"));
    a.startRoutine(markAfter(a, nextFrame(), "afterNextFrame"));
    a.startRoutine(markAfter(a, until([] { return true; }), "afterUntil"));
    a.startRoutine(markAfter(a, fixedStep(), "afterFixedStep"));
    a.startRoutine(markAfter(a, endOfFrame(), "afterEndOfFrame"));
    destroy(obj);
    step(1, kOneStep);
    EXPECT_EQ(hooks.inFrame(2),
              (Hooks{// 2: fixed step; input of this frame is not visible yet
                     "A.fixedUpdate", "A.key=0", "sys.fixedStep", "A.afterFixedStep",
                     // 3, 4
                     "sys.beginFrame", "A.update", "A.key=1",
                     // 5: delayed calls, then routines in the order they were started
                     "A.ping", "A.afterWait", "A.afterNextFrame", "A.afterUntil",
                     // 6, 7, 8
                     "sys.animate", "A.lateUpdate", "sys.render",
                     // 9: end-of-frame routines, then destroys
                     "A.afterEndOfFrame", "A.onDisable", "A.onDestroy"}));
}

// An object created inactive, its behaviour enabled or not, woken through itself or a parent.
struct LateWake {
    const char* name;
    bool viaParent;
    bool enabled;
    Hooks activate, deactivate, reactivate, enable, nextFrame;
};

TEST_F(Lifecycle, InactiveObjectWakesOnItsFirstActivation) {
    const Hooks started{"X.start", "X.fixedUpdate", "X.update", "X.lateUpdate"};
    const LateWake cases[] = {
        {"self, enabled",
         false,
         true,
         {"X.awake", "X.onEnable"},
         {"X.onDisable"},
         {"X.onEnable"},
         {},
         started},
        {"self, disabled", false, false, {"X.awake"}, {}, {}, {"X.onEnable"}, started},
        {"parent, enabled",
         true,
         true,
         {"X.awake", "X.onEnable"},
         {"X.onDisable"},
         {"X.onEnable"},
         {},
         started},
        {"parent, disabled", true, false, {"X.awake"}, {}, {}, {"X.onEnable"}, started},
    };
    for (const LateWake& c : cases) {
        SCOPED_TRACE(c.name);
        build([](Scene&) {});
        hooks.clear();
        GameObject& parent = make("P");
        GameObject& obj = make("X", &parent);
        GameObject& toggled = c.viaParent ? parent : obj;
        toggled.setActive(false);
        test::Recorder& x = record(obj, "X");
        x.setEnabled(c.enabled);
        step(2, kOneStep);
        EXPECT_EQ(hooks.take(), Hooks{}) << "asleep";
        toggled.setActive(true);
        EXPECT_EQ(hooks.take(), c.activate);
        toggled.setActive(false);
        EXPECT_EQ(hooks.take(), c.deactivate);
        step(1, kOneStep);
        EXPECT_EQ(hooks.take(), Hooks{}) << "inactive: no start, no frame hooks";
        toggled.setActive(true);
        EXPECT_EQ(hooks.take(), c.reactivate) << "awake runs once";
        x.setEnabled(true);
        EXPECT_EQ(hooks.take(), c.enable);
        step(1, kOneStep);
        EXPECT_EQ(hooks.take(), c.nextFrame);
        step(1, kOneStep);
        EXPECT_EQ(hooks.take(), (Hooks{"X.fixedUpdate", "X.update", "X.lateUpdate"}))
            << "start runs once";
    }
}

// One action, then the hooks it caused.
struct Beat {
    const char* what;
    std::function<void()> act;
    Hooks expect;
};

void play(test::HookLog& hooks, const std::vector<Beat>& beats) {
    for (const Beat& b : beats) {
        SCOPED_TRACE(b.what);
        hooks.clear();
        b.act();
        EXPECT_EQ(hooks.all(), b.expect);
    }
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstFixedUpdateOrUpdate) {
    GameObject& o = make("O");
    test::Recorder& r = record(o, "R");
    const float dt = 0.05f;  // 2, 3, 2, 3... fixed steps a frame
    play(hooks,
         {
             {"created", [] {}, {}},
             {"first frame",
              [&] { step(1, dt); },
              {"R.start", "R.fixedUpdate", "R.fixedUpdate", "R.update", "R.lateUpdate"}},
             {"disable", [&] { r.setEnabled(false); }, {"R.onDisable"}},
             {"frame while disabled", [&] { step(1, dt); }, {}},
             {"enable", [&] { r.setEnabled(true); }, {"R.onEnable"}},
             {"no second start",
              [&] { step(1, dt); },
              {"R.fixedUpdate", "R.fixedUpdate", "R.update", "R.lateUpdate"}},
             {"deactivate", [&] { o.setActive(false); }, {"R.onDisable"}},
             {"reactivate", [&] { o.setActive(true); }, {"R.onEnable"}},
             {"still no second start",
              [&] { step(1, dt); },
              {"R.fixedUpdate", "R.fixedUpdate", "R.fixedUpdate", "R.update", "R.lateUpdate"}},
         });
}

TEST_F(Lifecycle, DeactivatingAnAncestorDisablesTheWholeSubtree) {
    GameObject& p = make("P");
    GameObject& c = make("C", &p);
    GameObject& g = make("G", &c);
    GameObject& s = make("S", &p);
    s.setActive(false);
    for (GameObject* o : {&p, &c, &g, &s}) {
        record(*o, o->name()).recordFrameHooks = false;
        o->getComponent<test::Recorder>()->on["update"] = [](test::Recorder& r) {
            r.mark("update");
        };
    }
    step();
    play(
        hooks,
        {
            {"deactivate P",
             [&] { p.setActive(false); },
             {"P.onDisable", "C.onDisable", "G.onDisable"}},
            {"frame with P off", [&] { step(); }, {}},
            {"deactivate C under inactive P", [&] { c.setActive(false); }, {}},
            {"reactivate P", [&] { p.setActive(true); }, {"P.onEnable"}},
            {"frame", [&] { step(); }, {"P.update"}},
            {"reactivate C", [&] { c.setActive(true); }, {"C.onEnable", "G.onEnable"}},
            {"activate S the first time", [&] { s.setActive(true); }, {"S.awake", "S.onEnable"}},
            {"frame", [&] { step(); }, {"S.start", "P.update", "C.update", "G.update", "S.update"}},
        });
    EXPECT_TRUE(g.activeSelf());
    EXPECT_TRUE(g.activeInHierarchy());
    p.setActive(false);
    EXPECT_TRUE(g.activeSelf());
    EXPECT_FALSE(g.activeInHierarchy());
}

TEST_F(Lifecycle, FrameHooksReachOnlyEnabledBehavioursOnActiveObjects) {
    struct Case {
        const char* name;
        bool objectActive, parentActive, enabled;
        bool reached;
    };
    const Case cases[] = {
        {"active and enabled", true, true, true, true},
        {"disabled", true, true, false, false},
        {"object inactive", false, true, true, false},
        {"parent inactive", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build([](Scene&) {});
        GameObject& parent = make("P");
        GameObject& obj = make("X", &parent);
        test::Recorder& x = record(obj, "X");
        step(1, kOneStep);
        x.setEnabled(c.enabled);
        obj.setActive(c.objectActive);
        parent.setActive(c.parentActive);
        hooks.clear();
        step(1, kOneStep);
        const Hooks reached{"X.fixedUpdate", "X.update", "X.lateUpdate"};
        EXPECT_EQ(hooks.all(), c.reached ? reached : Hooks{});
    }
}

TEST_F(Lifecycle, BehaviourMadeDuringAFrameStartsBeforeItsFirstUpdateHook) {
    struct Case {
        const char* hook;
        long madeIn;
        long startsIn;
    };
    // Frames counted from the case's first. Made in start (step 1) it starts in the same
    // frame; made later in the frame, at the next frame's step 1.
    const Case cases[] = {
        {"start", 1, 1},
        {"fixedUpdate", 2, 3},
        {"update", 2, 3},
        {"lateUpdate", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        build([](Scene&) {});
        hooks.clear();
        const long base = engine.frameCount();
        const long madeIn = base + c.madeIn;
        GameObject& o = make("O");
        bool made = false;
        record(o, "A").on[c.hook] = [&](test::Recorder&) {
            if (made || Time::frameCount() != madeIn) return;
            made = true;
            record(make("N"), "N");
        };
        step(3, 0.05f);
        Hooks frame = hooks.inFrame(madeIn);
        auto at = std::find(frame.begin(), frame.end(), "A." + std::string(c.hook));
        ASSERT_NE(at, frame.end());
        Hooks after(at + 1, at + 3);
        EXPECT_EQ(after, (Hooks{"N.awake", "N.onEnable"})) << "woken where it was made";
        EXPECT_EQ(hooks.firstFrame("N.start"), base + c.startsIn);
        // No update hook of N comes before its start.
        Hooks all = hooks.all();
        auto start = std::find(all.begin(), all.end(), "N.start");
        for (auto it = all.begin(); it != start; ++it)
            EXPECT_TRUE(*it != "N.fixedUpdate" && *it != "N.update" && *it != "N.lateUpdate")
                << *it;
        EXPECT_EQ(hooks.count("N.start"), 1);
    }
}

TEST_F(Lifecycle, InstantiateWakesItsObjectsBeforeReturning) {
    Hooks inTemplate;
    bool awakeSawChild = false;
    Vec3 awakePosition;
    Template crate = [&](Scene& s) -> GameObject& {
        GameObject& root = s.create("Crate");
        record(root, "R").on["awake"] = [&](test::Recorder& r) {
            awakeSawChild = r.transform().find("Lid") != nullptr;
            awakePosition = r.transform().position();
        };
        record(s.create("Lid", &root), "L");
        inTemplate = hooks.all();
        return root;
    };
    step();
    GameObject& c = instantiate(crate, Vec3{1, 2, 3}, Quat::identity());
    EXPECT_TRUE(inTemplate.empty());
    EXPECT_EQ(hooks.take(), (Hooks{"R.awake", "R.onEnable", "L.awake", "L.onEnable"}));
    EXPECT_TRUE(awakeSawChild);
    EXPECT_EQ(awakePosition, (Vec3{1, 2, 3}));
    EXPECT_EQ(c.name(), "Crate");
    step(1, kOneStep);
    EXPECT_EQ(hooks.take(), (Hooks{"R.start", "L.start", "R.fixedUpdate", "L.fixedUpdate",
                                   "R.update", "L.update", "R.lateUpdate", "L.lateUpdate"}));

    // Instantiated under a parent inside a frame: woken there and then, started next frame.
    GameObject& shelf = make("Shelf");
    shelf.transform().setPosition({10, 0, 0});
    record(shelf, "S").on["update"] = [&](test::Recorder& s) {
        if (Time::frameCount() == 3) instantiate(crate, s.transform());
    };
    hooks.clear();
    step(1, kOneStep);
    EXPECT_EQ(hooks.matching("R."),
              (Hooks{"R.fixedUpdate", "R.update", "R.awake", "R.onEnable", "R.lateUpdate"}));
    EXPECT_EQ(awakePosition, (Vec3{10, 0, 0}));
}

TEST_F(Lifecycle, InstantiateInsideASceneBuilderWaitsForTheWholeScene) {
    Template crate = [&](Scene& s) -> GameObject& {
        GameObject& root = s.create("Crate");
        record(root, "R");
        return root;
    };
    Hooks afterInstantiate;
    build([&](Scene& s) {
        instantiate(crate);
        afterInstantiate = hooks.all();
        record(s.create("Z"), "Z");
    });
    EXPECT_TRUE(afterInstantiate.empty());
    EXPECT_EQ(hooks.all(), (Hooks{"R.awake", "R.onEnable", "Z.awake", "Z.onEnable"}));
}

TEST_F(Lifecycle, TemplateWithAnInactiveRootSleepsUntilActivated) {
    Template hidden = [&](Scene& s) -> GameObject& {
        GameObject& root = s.create("Hidden");
        root.setActive(false);
        record(root, "H");
        return root;
    };
    GameObject& h = instantiate(hidden);
    step();
    EXPECT_EQ(hooks.take(), Hooks{});
    h.setActive(true);
    EXPECT_EQ(hooks.take(), (Hooks{"H.awake", "H.onEnable"}));
}

}  // namespace
}  // namespace nw
