// The scene's timing glue: delayed hides and shows, effects that remove themselves, content
// switched off in a coin hunt, the time-over message and the level's own orbit camera.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/mission/GameManager.h"
#include "game/mission/TimerCountDown.h"
#include "game/objects/adsoff.h"
#include "game/objects/camactive.h"
#include "game/objects/crossbtnactive.h"
#include "game/objects/destroyAfter.h"
#include "game/objects/disable.h"
#include "game/objects/objdisable.h"
#include "game/objects/objectdestory.h"
#include "game/objects/panelfalse.h"
#include "game/objects/timeovertex.h"
#include "game/progress/Keys.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "support/EngineFixture.h"

namespace {

using nw::GameObject;
using nw::Ref;
using nw::Scene;
namespace keys = game::keys;

// Time is driven by hand in frames of 1/4 or 1/8 s. Both are exact in binary floating point, so
// their sums meet a due time without rounding and the tests can name the exact frame of an effect.
class Timed : public nw::test::EngineTest {
protected:
    // Runs frames one at a time until `done` holds; the frame it first held, or -1.
    long frameWhen(const std::function<bool()>& done, int limit = 80, float dt = 0.25f) {
        // The condition is tested only after a step, so one that already holds is reported a frame
        // later. The result is the engine's running frame number, from which callers subtract
        // their own base. With the defaults the search covers 80 frames, or 20 s at normal time
        // scale.
        for (int i = 0; i < limit; ++i) {
            step(1, dt);
            if (done()) return engine.frameCount();
        }
        return -1;
    }
};

TEST_F(Timed, DelayedHidesShowsAndDestroysWaitForScaledTime) {
    struct Case {
        // The returned test refers to objects of the scene just built, so it is valid only until
        // the next build and is made anew for each case.
        const char* name;
        // Builds the case's objects; returns the test of its effect having happened.
        std::function<std::function<bool()>(Scene&)> make;
        long frame;  // of 1/4 s, counted from the scene load
    };
    // The frame is the due time divided by 1/4 s: 2 / 0.25 = 8 for a delay that starts at clock 0,
    // and 2.25 / 0.25 = 9 for one that starps a frame later.
    const Case cases[] = {
        // Scheduled as the scene wakes (clock 0): due at 2 s.
        {"objdisable",
         [](Scene& s) -> std::function<bool()> {
             GameObject& popup = s.create("popup");
             popup.addComponent<game::objdisable>().time = 2;
             return [&popup] { return !popup.activeSelf(); };
         },
         8},
        // Scheduled before the first frame (clock 0.25): due at 2.25 s.
        {"panelfalse",
         [](Scene& s) -> std::function<bool()> {
             GameObject& panel = s.create("panel");
             panel.addComponent<game::panelfalse>().time = 2;
             return [&panel] { return !panel.activeSelf(); };
         },
         9},
        {"crossbtnactive",
         [](Scene& s) -> std::function<bool()> {
             GameObject& cross = s.create("cross");
             cross.setActive(false);
             // The timer sits on the popup, not on the cross, which starts switched off and is the
             // object to be shown.
             auto& c = s.create("popup").addComponent<game::crossbtnactive>();
             c.cross = cross;
             c.time = 2;
             return [&cross] { return cross.activeSelf(); };
         },
         9},
        {"objectdestory",
         [](Scene& s) -> std::function<bool()> {
             GameObject& smoke = s.create("smoke");
             smoke.addComponent<game::objectdestory>().DestoryTime = 2;
             // The object itself goes away here, so the test holds a Ref, which turns false, where
             // a plain reference would dangle.
             return [ref = Ref<GameObject>(smoke)] { return !ref; };
         },
         9},
    };
    for (bool paused : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (paused ? ", paused 8 frames" : ""));
            std::function<bool()> happened;
            build([&](Scene& s) { happened = c.make(s); });
            // Taken after the build, because the frame number need not start at 0 for each case.
            const long base = engine.frameCount();
            if (paused) {
                // Two frames bring the clock to 0.5 s, then eight pass at scale 0, which count as
                // frames but add no time. For objdisable six more reach 2 s: 2 + 8 + 6 = 16, the
                // unpaused 8 plus 8.
                step(2, 0.25f);
                nw::Time::setTimeScale(0);
                step(8, 0.25f);
                EXPECT_FALSE(happened()) << "the delay freezes while paused";
                nw::Time::setTimeScale(1);
            }
            long at = frameWhen(happened);
            // The -1 for "never" is kept apart from the subtraction, so a failure prints -1 and
            // not a meaningless difference.
            EXPECT_EQ(at < 0 ? -1 : at - base, c.frame + (paused ? 8 : 0));
        }
    }
}

TEST_F(Timed, PopupHidesAfterEachShowingPanelOnlyOnce) {
    GameObject *popup = nullptr, *panel = nullptr;
    build([&](Scene& s) {
        popup = &s.create("popup");
        popup->addComponent<game::objdisable>().time = 1;
        panel = &s.create("panel");
        panel->addComponent<game::panelfalse>().time = 1;
    });
    step(4, 0.25f);  // clock 1.0: the popup's hide (due 1.0) ran
    EXPECT_FALSE(popup->activeSelf());
    step(1, 0.25f);  // 1.25: the panel's (due 1.25)
    EXPECT_FALSE(panel->activeSelf());

    popup->setActive(true);  // shown again at 1.25: hides at 2.25
    panel->setActive(true);  // not again: it acts once per scene load
    // From 1.25 three frames reach 2.0, still short of 2.25; the fourth hides the popup.
    step(3, 0.25f);
    EXPECT_TRUE(popup->activeSelf());
    step(1, 0.25f);
    EXPECT_FALSE(popup->activeSelf());
    popup->setActive(true);  // and once more
    step(4, 0.25f);
    EXPECT_FALSE(popup->activeSelf());
    // Three more seconds: the panel, shown again at 1.25, is still up at 6.25, far beyond its
    // delay of 1 s.
    step(12, 0.25f);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Timed, DestroyAfterGoesOnTheFrameItsTimeIsReached) {
    struct Case {
        float destroyTime;  // < 0: the default
        float dt;
        int pausedFrames;  // at scale 0, after the first 10 frames
        long frame;
    };
    // Time adds up from the first frame on, so 1 s in quarters ends on frame 4, not 5. A pause
    // adds its own frames, 40 + 12 = 52, and a time of 0 still needs one frame to act.
    const Case cases[] = {
        {-1, 0.125f, 0, 40},  // 5 s in frames of 1/8 s, summed exactly
        {-1, 0.25f, 0, 20},  {-1, 0.125f, 12, 52}, {1, 0.25f, 0, 4}, {0, 0.25f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "destroyTime " << c.destroyTime << " dt " << c.dt
                                          << " paused " << c.pausedFrames);
        game::destroyAfter* effect = nullptr;
        build([&](Scene& s) {
            effect = &s.create("effect").addComponent<game::destroyAfter>();
            if (c.destroyTime >= 0) effect->destroyTime = c.destroyTime;
        });
        EXPECT_FLOAT_EQ(effect->destroyTime, c.destroyTime < 0 ? 5.0f : c.destroyTime);
        // Tells when the object is gone; `effect` is a plain pointer and must not be read after
        // that.
        Ref<GameObject> ref(effect->gameObject());
        const long base = engine.frameCount();
        long at = -1;
        for (int i = 0; i < 100 && at < 0; ++i) {
            // Ten frames have run by now, 1.25 s at 1/8 s a frame, so the timer is stopped
            // partway. The paused frames are stepped outside the loop's own count but are included
            // in the engine's frame number.
            if (i == 10 && c.pausedFrames > 0) {
                const float before = effect->elapsed();
                nw::Time::setTimeScale(0);
                step(c.pausedFrames, c.dt);
                nw::Time::setTimeScale(1);
                ASSERT_TRUE(ref);
                EXPECT_EQ(effect->elapsed(), before) << "pausing stops the timer";
            }
            step(1, c.dt);
            if (!ref) at = engine.frameCount() - base;
        }
        EXPECT_EQ(at, c.frame);
    }
}

TEST_F(Timed, DisableSwitchesItsObjectOffOnlyInACoinHunt) {
    struct Case {
        int mode, coinsMode;
        bool active;
    };
    // Only Mode 2 together with CoinsMode 1 switches the object off; the other rows change one or
    // both to show that neither value is enough alone.
    const Case cases[] = {
        {2, 1, false},                              // coin hunt
        {2, 0, true},                               // career missions
        {0, 0, true},  {0, 1, true}, {1, 0, true},  // free ride
        {1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Mode " << c.mode << " CoinsMode " << c.coinsMode);
        // The modes are stored before the scene is built, because the object's state is checked
        // right after the build, before any frame has run.
        nw::prefs().setInt(keys::Mode, c.mode);
        nw::prefs().setInt(keys::CoinsMode, c.coinsMode);
        GameObject* obj = nullptr;
        build([&](Scene& s) {
            obj = &s.create("ramp");
            obj->addComponent<game::disable>();
        });
        EXPECT_EQ(obj->activeSelf(), c.active) << "as the scene comes alive";
        step(3);
        EXPECT_EQ(obj->activeSelf(), c.active);
    }
}

TEST_F(Timed, TimeOverMessageShowsOnceTheClockRunsOutAndStays) {
    GameObject *clock = nullptr, *message = nullptr, *label = nullptr;
    build([&](Scene& s) {
        clock = &s.create("timer");
        clock->addComponent<game::TimerCountDown>().totalTime = 1;
        message = &s.create("timeover");
        message->transform().setLocalScale(nw::Vec3::zero());
        label = &s.create("timerlabel");
        // The order matters: the clock to watch, the message to show, the label to hide. The
        // message is shown by its scale, from zero to one, and the label is hidden by switching it
        // off.
        s.create("watcher").addComponent<game::timeovertex>().text = {*clock, *message, *label};
    });
    auto shown = [&] { return message->transform().localScale() == nw::Vec3::one(); };
    step(3, 0.25f);  // 0.25 s left
    EXPECT_FALSE(shown());
    EXPECT_TRUE(label->activeSelf());
    step(1, 0.25f);  // none left
    EXPECT_TRUE(shown());
    EXPECT_FALSE(label->activeSelf());
    // Five more seconds with the clock at its end: the message must not go away and the label must
    // not return.
    step(20, 0.25f);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(label->activeSelf());
    EXPECT_FALSE(nw::Log::contains("timeovertex", nw::LogLevel::Error));
}

TEST_F(Timed, TimeOverMessageWithoutItsClockSaysSoOnce) {
    build([&](Scene& s) {
        GameObject& message = s.create("timeover");
        message.transform().setLocalScale(nw::Vec3::zero());
        // The first entry is an object without a TimerCountDown, and there is no label entry at
        // all.
        s.create("watcher").addComponent<game::timeovertex>().text = {s.create("noclock"), message};
    });
    step(5);
    int errors = 0;
    // The lines are counted, since a search for the text alone could not tell one message from one
    // on each of the five frames.
    for (const auto& l : nw::Log::lines())
        if (l.level == nw::LogLevel::Error && l.text.find("has no clock") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(scene().findAny("timeover")->transform().localScale(), nw::Vec3::zero());
}

TEST_F(Timed, LevelCameraBecomesTheOrbitCamera) {
    GameObject* levelCam = nullptr;
    build([&](Scene& s) {
        auto& gm = s.create("GameManager").addComponent<game::GameManager>();
        // The controller begins with a different camera object, so the change made by camactive
        // can be seen.
        gm.camerroate = s.create("camerroate");
        levelCam = &s.create("levelcam");
        s.create("level").addComponent<game::camactive>().cam = *levelCam;
    });
    ASSERT_TRUE(game::GameManager::instance);
    EXPECT_NE(game::GameManager::instance->camerroate.get(), levelCam) << "not before its start";
    step();
    EXPECT_EQ(game::GameManager::instance->camerroate.get(), levelCam);

    // Without a mission controller it does nothing.
    build([&](Scene& s) { s.create("level").addComponent<game::camactive>().cam = s.create("c"); });
    // The new scene has no GameManager and the instance reads false below, so this frame runs
    // camactive's start with no controller to give its camera to.
    step();
    EXPECT_FALSE(game::GameManager::instance);
}

TEST_F(Timed, AdsOffHidesTheAdArea) {
    GameObject& ads = make("ads");
    auto& off = make("close").addComponent<game::adsoff>();
    // Called while `ads` is still empty: the call must simply return, and a later one must work
    // once the object is set.
    off.adsfalse();  // not wired yet: nothing to hide
    off.ads = ads;
    EXPECT_TRUE(ads.activeSelf());
    off.adsfalse();
    EXPECT_FALSE(ads.activeSelf());
}

}  // namespace
