// Scene loading: replacement at the start of the next frame, reloads, the persistent scene,
// asynchronous loads and their progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace nw {
namespace {

using Hooks = std::vector<std::string>;

// Steps a test engine frame by frame and checks when a requested scene load takes effect and what
// it destroys. The fixture registers two builders whose objects write their hook calls to a shared
// log; a test asks for a load, steps, then compares that log and the current scene. A Ref held
// across a load turns empty once its object is destroyed, which tells a rebuilt object from a kept
// one. Exact hook lists rest on frames of this length, since other lengths may run no fixed step
// or several.
constexpr float kOneStep = 0.02f;  // frames of exactly one fixed step

class Scenes : public test::EngineTest {
protected:
    void SetUp() override {
        // The builders run when their scene loads, not here, so each load makes a new object with
        // a new recorder.
        engine.registerScene(0, "Alpha", [this](Scene& s) { record(s.create("a"), "a"); });
        engine.registerScene(1, "Beta", [this](Scene& s) { record(s.create("b"), "b"); });
    }
};

TEST_F(Scenes, LoadReplacesTheSceneAtTheStartOfTheNextFrame) {
    engine.loadScene("Alpha");
    // The request is only queued: until a frame runs, no hook is called and the old scene stays
    // current.
    EXPECT_EQ(hooks.all(), Hooks{});
    EXPECT_EQ(scene().name(), "Untitled");
    step(1, kOneStep);
    EXPECT_EQ(hooks.take(), (Hooks{"a.awake", "a.onEnable", "a.start", "a.fixedUpdate", "a.update",
                                   "a.lateUpdate"}));
    EXPECT_EQ(scene().name(), "Alpha");
    EXPECT_EQ(scene().buildIndex(), 0);

    GameObject& keep = make("keep");
    record(keep, "p");
    dontDestroyOnLoad(keep);
    Ref<GameObject> oldA(GameObject::find("a"));
    ASSERT_TRUE(oldA);
    step(1, kOneStep);
    hooks.clear();

    // The number the next step will carry; the hook compares against it so that the load is asked
    // for in the middle of that frame.
    const long loadFrame = engine.frameCount() + 1;
    oldA->getComponent<test::Recorder>()->on["update"] = [&](test::Recorder&) {
        if (Time::frameCount() == loadFrame) engine.loadScene(1);
    };
    step(1, kOneStep);
    EXPECT_EQ(hooks.take(), (Hooks{"a.fixedUpdate", "p.fixedUpdate", "a.update", "p.update",
                                   "a.lateUpdate", "p.lateUpdate"}))
        << "the frame that asked goes on unchanged";
    step(1, kOneStep);
    // Teardown of the old scene and start-up of the new one both come before the frame's first
    // fixedUpdate. The kept object has no onDisable or onDestroy here and runs ahead of b.
    EXPECT_EQ(hooks.take(), (Hooks{"a.onDisable", "a.onDestroy", "b.awake", "b.onEnable", "b.start",
                                   "p.fixedUpdate", "b.fixedUpdate", "p.update", "b.update",
                                   "p.lateUpdate", "b.lateUpdate"}));
    EXPECT_EQ(scene().name(), "Beta");
    EXPECT_FALSE(oldA);
    EXPECT_EQ(&GameObject::find("keep")->scene(), &engine.persistentScene());
}

TEST_F(Scenes, ReloadByNameBuildsFreshObjects) {
    engine.loadScene(1);
    step();
    Ref<GameObject> first(GameObject::find("b"));
    hooks.clear();
    engine.loadScene(scene().name());
    step(1, kOneStep);
    EXPECT_EQ(hooks.take(), (Hooks{"b.onDisable", "b.onDestroy", "b.awake", "b.onEnable", "b.start",
                                   "b.fixedUpdate", "b.update", "b.lateUpdate"}));
    // A new b exists, yet the old Ref is empty, as it follows the object and not the name.
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::find("b"), nullptr);
    EXPECT_EQ(scene().name(), "Beta");
}

TEST_F(Scenes, UnknownSceneIsLoggedAndChangesNothing) {
    engine.loadScene(0);
    step();
    hooks.clear();
    engine.loadScene("Gamma");
    engine.loadScene(9);
    auto op = engine.loadSceneAsync("Gamma");
    step(5);
    EXPECT_TRUE(Log::contains("'Gamma' is not registered", LogLevel::Error));
    EXPECT_TRUE(Log::contains("scene 9 is not registered", LogLevel::Error));
    EXPECT_EQ(scene().name(), "Alpha");
    EXPECT_EQ(hooks.matching(".onDestroy"), Hooks{});
    EXPECT_FALSE(op->isDone);
}

TEST_F(Scenes, AsyncLoadReportsProgressThenLoads) {
    engine.loadScene("Alpha");
    step();
    auto op = engine.loadSceneAsync("Beta");
    EXPECT_EQ(op->progress, 0.0f);
    EXPECT_FALSE(op->isDone);
    std::vector<float> progress;
    int framesBeforeDone = 0;
    // The limit of 100 frames turns a load that never ends into a failed assertion below instead
    // of a hang.
    while (!op->isDone && framesBeforeDone < 100) {
        step();
        progress.push_back(op->progress);
        if (!op->isDone) {
            ++framesBeforeDone;
            EXPECT_EQ(scene().name(), "Alpha") << "the old scene runs while loading";
        }
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_GE(framesBeforeDone, 2) << "a few frames, for a loading bar to show";
    EXPECT_LE(framesBeforeDone, 10);
    EXPECT_EQ(progress.back(), 1.0f);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    // Stops one short of the end because the last entry is the 1 of the finished load; writing i +
    // 1 also keeps the unsigned bound from wrapping on an empty list.
    for (size_t i = 0; i + 1 < progress.size(); ++i) {
        EXPECT_GT(progress[i], 0.0f);
        EXPECT_LT(progress[i], 1.0f);
    }
    EXPECT_EQ(scene().name(), "Beta") << "loaded in the frame the load is done";
    EXPECT_EQ(hooks.firstFrame("b.awake"), engine.frameCount());
}

TEST_F(Scenes, RegisteringASceneKeepsPendingLoads) {
    engine.loadScene("Beta");
    auto op = engine.loadSceneAsync("Alpha", 3);
    // Registering more scenes (and replacing one) must not lose or corrupt what is pending.
    for (int i = 2; i < 40; ++i)
        engine.registerScene(i, "Extra" + std::to_string(i), [](Scene&) {});
    // Replaces a builder whose scene is already being loaded; a2 appearing later shows that the
    // builder is looked up when the scene is built, not when it is asked for.
    engine.registerScene(0, "Alpha", [this](Scene& s) { record(s.create("a2"), "a2"); });
    // The plain load happens in this frame while the asynchronous one is still pending, and does
    // not cancel it.
    step();
    EXPECT_EQ(scene().name(), "Beta");
    step(5);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(scene().name(), "Alpha");
    EXPECT_NE(GameObject::find("a2"), nullptr) << "the builder registered last is used";
}

TEST_F(Scenes, DontDestroyOnLoadTakesTheWholeHierarchy) {
    engine.loadScene(0);
    step();
    GameObject& root = make("root");
    GameObject& kid = make("kid", &root);
    record(kid, "kid");
    dontDestroyOnLoad(kid);  // not a root
    EXPECT_TRUE(Log::contains("needs a root object", LogLevel::Error));
    EXPECT_EQ(&kid.scene(), &scene());
    dontDestroyOnLoad(root);
    EXPECT_EQ(&kid.scene(), &engine.persistentScene());
    Ref<GameObject> refKid(kid);
    engine.loadScene(1);
    // The load takes place at the start of the first of these frames, and kid has not run before,
    // so two updates mean it missed no frame.
    step(2);
    ASSERT_TRUE(refKid);
    EXPECT_EQ(hooks.count("kid.onDestroy"), 0);
    EXPECT_EQ(hooks.count("kid.update"), 2);
    EXPECT_EQ(refKid->transform().parent(), &root.transform());
}

TEST_F(Scenes, ReparentingMovesAnObjectIntoItsParentsScene) {
    engine.loadScene(0);
    step();
    GameObject& kept = make("kept");
    dontDestroyOnLoad(kept);
    GameObject& sceneObj = make("sceneObj");
    GameObject& joiner = make("joiner");
    GameObject& leaver = make("leaver");
    dontDestroyOnLoad(leaver);
    // A persistent object parented under a scene object belongs to that scene now, and a
    // scene object parented under a persistent one to the persistent scene.
    leaver.transform().setParent(&sceneObj.transform());
    joiner.transform().setParent(&kept.transform());
    EXPECT_EQ(&leaver.scene(), &scene());
    EXPECT_EQ(&joiner.scene(), &engine.persistentScene());
    // Taken before the load, as a plain reference to leaver dangles once its scene is unloaded.
    Ref<GameObject> refLeaver(leaver), refJoiner(joiner), refKept(kept);
    engine.loadScene(1);
    step();
    EXPECT_FALSE(refLeaver);
    ASSERT_TRUE(refJoiner);
    EXPECT_EQ(refJoiner->transform().parent(), &kept.transform());
    // Back to the root: it stays in the scene it is in.
    refJoiner->transform().setParent(nullptr);
    EXPECT_EQ(&refJoiner->scene(), &engine.persistentScene());
    // A second load shows that joiner stays persistent on its own, without kept as its parent.
    engine.loadScene(0);
    step();
    EXPECT_TRUE(refJoiner);
    EXPECT_TRUE(refKept);
}

TEST_F(Scenes, HooksOfAnUnloadingSceneMayMakeObjects) {
    engine.registerScene(2, "Spawny", [this](Scene& s) {
        // Runs while the scene is being torn down. What it makes must go with that scene: debris
        // gets its own onDestroy, and neither object turns up in Beta.
        record(s.create("s"), "s").on["onDestroy"] = [this](test::Recorder&) {
            record(make("debris"), "debris");
            instantiate([](Scene& sc) -> GameObject& { return sc.create("wreck"); });
        };
    });
    engine.loadScene(2);
    step();
    engine.loadScene(1);
    step();
    EXPECT_EQ(scene().name(), "Beta");
    EXPECT_EQ(GameObject::find("debris"), nullptr);
    EXPECT_EQ(GameObject::find("wreck"), nullptr);
    EXPECT_EQ(hooks.count("debris.onDestroy"), 1);
    ASSERT_EQ(scene().objects().size(), 1u);
    step();
}

}  // namespace
}  // namespace nw
