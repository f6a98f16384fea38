// The mission screen's buttons, clicked as a player would, and the rewards of watched
// videos: pause freezes everything, Next moves on only within the career, the car is put
// back on its wheels, the rate answers, the continue and the coin rewards.
#include <gtest/gtest.h>

#include <functional>

#include "game/mission/GameManager.h"
#include "game/mission/TimerCountDown.h"
#include "game/mission/watchadtocontiou.h"
#include "game/objects/moneyadd.h"
#include "game/progress/Keys.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace {

using game::GameManager;
namespace keys = game::keys;

// Missions are loaded through the registered scenes, not built directly, so that buttons which
// leave or reload the mission have somewhere to go. Tests act by clicking, by queueing keys or by
// calling the manager, then step the engine and read the panels, clock, car and preferences.
class Controls : public nw::test::EngineTest {
protected:
    // Preferences are saved before the load so that the mission starts from them, and the manager
    // is fetched only after the steps that bring the scene up.
    GameManager& mission(std::initializer_list<std::pair<const char*, int>> saved = {}) {
        for (auto& [k, v] : saved) nw::prefs().setInt(k, v);
        scenes::registerGameScenes(engine);
        engine.loadScene(keys::MissionScene);
        step(2);
        return gm();
    }
    // Fetched anew on each call, because Next() reloads the mission and a reference kept from
    // before would belong to the old one.
    GameManager& gm() { return *GameManager::instance; }
    void runFor(float seconds) {
        double end = engine.time() + seconds;
        while (engine.time() < end) step(1);
    }
    // False when the object is missing or the button doesn't take the click. An object that is
    // found must have a Button, as its pointer is used unchecked.
    bool click(const std::string& name) {
        nw::GameObject* o = scene().findAny(name);
        return o && o->getComponent<nw::Button>()->click();
    }
};

TEST_F(Controls, PauseFreezesTheMissionAndResumeBringsItBack) {
    mission({{keys::Sound, 1}});
    // Read just before the click, with no step between, so the clock can be compared exactly after
    // a second's worth of paused frames.
    float clockBefore = gm().timerobj->getComponent<game::TimerCountDown>()->totalTime;
    ASSERT_TRUE(click("pauseButton"));
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 0);
    EXPECT_TRUE(gm().pausePanel->activeSelf());
    EXPECT_FALSE(gm().gameplayPanel->activeSelf());
    EXPECT_TRUE(gm().vehicleObj->activeSelf()) << "the car stays in view";
    const nw::Vec3 car = gm().vehicleObj->transform().position();
    step(60);
    EXPECT_FLOAT_EQ(gm().timerobj->getComponent<game::TimerCountDown>()->totalTime, clockBefore);
    EXPECT_EQ(gm().vehicleObj->transform().position(), car) << "and stands still";
    ASSERT_TRUE(click("resumeButton"));
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1);
    EXPECT_TRUE(gm().vehicleObj->activeSelf());
    EXPECT_TRUE(gm().gameplayPanel->activeSelf());
}

TEST_F(Controls, EscTogglesPauseAndRResetsTheCar) {
    mission();
    // Down for one frame and up for the next, so that each call counts as a new press; without the
    // release a second Escape would be the same key still held.
    auto press = [&](nw::Key k) {
        engine.input().queueKey(k, true);
        step(1);
        engine.input().queueKey(k, false);
        step(1);
    };
    press(nw::Key::Escape);
    EXPECT_TRUE(gm().pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 0);
    press(nw::Key::Escape);
    EXPECT_FALSE(gm().pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1);
    float y = gm().vehicleObj->transform().position().y;
    engine.input().queueKey(nw::Key::R, true);
    step(1);
    // The margin of 4 leaves room for the car to start falling within the step, yet is too high
    // for the 1.5 lift of reset() to pass.
    EXPECT_GT(gm().vehicleObj->transform().position().y, y + 4);
}

// A window back from a minimise opens the pause panel; one that was minimised before the
// mission began, or a mission already paused, is left as it is.
TEST_F(Controls, AWindowsReturnPausesTheMission) {
    engine.windowReturns = 4;  // minimised in the menus: not this mission's business
    mission();
    step(2);
    EXPECT_FALSE(gm().pausePanel->activeSelf());
    // The mission reacts to the count rising while it runs, not to the count being above zero,
    // which is why the 4 it started with opened nothing.
    ++engine.windowReturns;
    step(1);
    EXPECT_TRUE(gm().pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 0);
    ++engine.windowReturns;  // again while paused: still paused, not toggled back
    step(1);
    EXPECT_TRUE(gm().pausePanel->activeSelf());
}

// A player on a keyboard or a gamepad works the panels too: Start pauses, the d-pad shows
// and moves the focus, A presses.
TEST_F(Controls, ThePausePanelAnswersTheKeys) {
    mission();
    auto press = [&](nw::Key k) {
        engine.input().queueKey(k, true);
        step(1);
        engine.input().queueKey(k, false);
        step(1);
    };
    press(nw::Key::Escape);
    ASSERT_TRUE(gm().pausePanel->activeSelf());
    press(nw::Key::DownArrow);  // shows the focus: Resume, the first button
    EXPECT_TRUE(scene().findAny("resumeButton")->getComponent<nw::Button>()->focused);
    // Down and up again bring the focus back to Resume, so the closing panel shows both that the
    // moves cancel out and that Space presses the focused button.
    press(nw::Key::DownArrow);
    press(nw::Key::UpArrow);
    press(nw::Key::Space);
    EXPECT_FALSE(gm().pausePanel->activeSelf());
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1);
}

TEST_F(Controls, NextMovesOnWithinTheCareerOnly) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<const char*, int>> saved;
        // Differs from the saved number in free ride, which plays at index 20 whatever LevelNo
        // says.
        int levelAfter;  // the reloaded mission's level index
        int savedLevelNo;
    };
    // Level 3 moves on to 4 and saves it. Index 19 ends the career, so it loads again instead of
    // running into the free-ride index. In free ride the saved 5 stays untouched.
    const Case cases[] = {
        {"career level 3", {{keys::LevelNo, 3}}, 4, 4},
        {"last career level", {{keys::LevelNo, 19}}, 19, 19},
        {"free ride", {{keys::Mode, 1}, {keys::LevelNo, 5}}, 20, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mission(c.saved);
        gm().Next();
        step(2);
        EXPECT_EQ(gm().currentLevel, c.levelAfter);
        EXPECT_EQ(nw::prefs().getInt(keys::LevelNo), c.savedLevelNo);
    }
}

TEST_F(Controls, HomeLeavesForTheMainMenuAndCountsThePlayTime) {
    mission();
    // Two seconds at 60 frames each, which the saved play time must reach.
    step(120);
    gm().Home();
    step(2);
    // The mission's scene is gone by now, so the checks go through the engine and the preferences
    // instead of gm().
    EXPECT_EQ(engine.activeScene().buildIndex(), keys::MainMenuScene);
    EXPECT_GE(nw::prefs().getInt(keys::GameTime), 2);
}

TEST_F(Controls, ResetPutsTheCarBackOnItsWheelsOnlyWhenSlow) {
    mission();
    nw::Transform& car = gm().vehicleObj->transform();
    // Pitched by 20 and rolled by 160 degrees, with a heading of 70, so each angle shows
    // separately what a reset keeps. No step runs in this test, so physics can't disturb the
    // numbers.
    car.setRotation(nw::Quat::euler(20, 70, 160));
    nw::Vec3 before = car.position();
    gm().reset();
    EXPECT_NEAR(car.position().y - before.y, 1.5f, 1e-4);
    nw::Vec3 e = car.rotation().eulerAngles();
    EXPECT_NEAR(e.x, 0, 0.01);
    EXPECT_NEAR(e.y, 70, 0.01);
    EXPECT_NEAR(e.z, 0, 0.01);

    car.setRotation(nw::Quat::euler(20, 70, 160));
    before = car.position();
    // Unlike reset(), which lifts by 1.5 and levels both pitch and roll, this lifts by 5 and
    // clears only the roll: the pitch of 20 and the heading stay.
    gm().resetbtn();
    EXPECT_NEAR(car.position().y - before.y, 5, 1e-4);
    e = car.rotation().eulerAngles();
    // Compared as an angle difference, because an angle just below zero may come back as nearly
    // 360.
    EXPECT_NEAR(nw::Mathf::deltaAngle(e.x, 20), 0, 0.01);
    EXPECT_NEAR(e.y, 70, 0.01);
    EXPECT_NEAR(nw::Mathf::deltaAngle(e.z, 0), 0, 0.01);
}

TEST_F(Controls, RateAnswers) {
    mission();
    gm().Rateuspanel->setActive(true);
    // Both answers close the panel, but only rateus() stores a 1 and opens the store page.
    gm().rateuslater();
    EXPECT_EQ(nw::prefs().getInt(keys::RateUS), 0);
    EXPECT_FALSE(gm().Rateuspanel->activeSelf());
    gm().Rateuspanel->setActive(true);
    gm().rateus();
    EXPECT_EQ(nw::prefs().getInt(keys::RateUS), 1);
    EXPECT_TRUE(nw::Log::contains("open url: market://details?id="));
    EXPECT_FALSE(gm().Rateuspanel->activeSelf());
}

TEST_F(Controls, TheContinueRestoresTheSavePointAndAddsFortySeconds) {
    mission();
    // Stands for an offer already taken. RestGame() clears it only when it really restores the
    // car, so the 1 must survive the first call.
    nw::prefs().setInt(keys::WatchADtoContiou, 1);
    gm().RestGame();
    EXPECT_EQ(nw::prefs().getInt(keys::WatchADtoContiou), 1)
        << "nothing happens without a save point";
    auto& clock = *gm().timerobj->getComponent<game::TimerCountDown>();
    float left = clock.totalTime;
    gm().Savepoint = true;
    gm().resetpos->transform().setPosition({30, 1, 30});
    auto& money = *gm().vehicleObj->getComponent<game::moneyadd>();
    // This flag and the kinematic body are set to the opposite of what the restore should leave,
    // so that the checks below can't pass by default.
    money.oncetime1 = true;
    gm().vehicleObj->getComponent<nw::Rigidbody>()->isKinematic = true;
    gm().WatchVideoAdPanel->setActive(true);
    gm().RestGame();
    EXPECT_EQ(nw::prefs().getInt(keys::WatchADtoContiou), 0);
    EXPECT_LT(nw::distance(gm().vehicleObj->transform().position(), {30, 1, 30}), 1e-4f);
    // The 40 s are added to what was left, not to the full budget: 100 s would become 140. No step
    // has run since the reading, so nothing else has come off.
    EXPECT_FLOAT_EQ(clock.totalTime, left + 40);
    EXPECT_FALSE(gm().WatchVideoAdPanel->activeSelf());
    EXPECT_FALSE(gm().vehicleObj->getComponent<nw::Rigidbody>()->isKinematic);
    EXPECT_FALSE(money.oncetime1);
}

// The count starts at 5 and the offer closes once it falls below -0.5, which makes 5.5 s in all. A
// tap without a video is recorded but doesn't stop the count.
TEST_F(Controls, TheContinueOfferCountsDownAndFailsWithoutAVideo) {
    mission();
    auto& offer = *gm().WatchVideoAdPanel->getComponent<game::watchadtocontiou>();
    gm().WatchVideoAdPanel->setActive(true);
    step(1);
    EXPECT_EQ(offer.timerText->text, "5");
    engine.input().queueKey(nw::Key::Mouse0, true);  // a tap, with no ad network ready
    step(1);
    engine.input().queueKey(nw::Key::Mouse0, false);
    EXPECT_EQ(nw::prefs().getInt(keys::WatchADtoContiou), 1);
    EXPECT_FALSE(offer.waitingForVideo());
    // The wait is capped at 10 s, so an offer that never closes fails the test instead of hanging
    // it.
    double opened = engine.time();
    while (gm().WatchVideoAdPanel->activeSelf() && engine.time() - opened < 10) step(1);
    EXPECT_NEAR(engine.time() - opened, 5.5, 0.1) << "it expires once the count passes below -0.5";
    EXPECT_TRUE(gm().gameover);
    EXPECT_TRUE(gm().missionEnded());
}

TEST_F(Controls, ATapWithAVideoReadyFreezesTheOfferUntilTheReward) {
    mission();
    auto& offer = *gm().WatchVideoAdPanel->getComponent<game::watchadtocontiou>();
    int asked = 0;
    // Reports a video as shown and counts the requests, so a repeated request during the wait
    // would be noticed.
    offer.showRewardedVideo = [&] { return ++asked > 0; };
    gm().WatchVideoAdPanel->setActive(true);
    step(30);
    engine.input().queueKey(nw::Key::Mouse0, true);
    step(1);
    engine.input().queueKey(nw::Key::Mouse0, false);
    float left = offer.totalTime;
    // Ten seconds' worth of frames, twice the offer's whole count, so a count still running would
    // have closed the panel and failed the mission.
    step(600);
    EXPECT_EQ(asked, 1);
    EXPECT_FLOAT_EQ(offer.totalTime, left);
    EXPECT_FALSE(gm().missionEnded());
    // Needed because RestGame() does nothing without a save point.
    gm().Savepoint = true;
    gm().RestGame();
    EXPECT_FALSE(gm().WatchVideoAdPanel->activeSelf());
    gm().WatchVideoAdPanel->setActive(true);
    // Checked without a step in between: activating the panel is itself what refills the count and
    // ends the wait.
    EXPECT_FLOAT_EQ(offer.totalTime, 5) << "a new offer starts afresh";
    EXPECT_FALSE(offer.waitingForVideo());
}

TEST_F(Controls, DoubleRewardAsksForAVideoAndCountsTheTotalUpAgain) {
    mission({{keys::Coins, 0}});
    // With no video provider set yet, the request still leaves its mark in the preferences and
    // logs that none is ready.
    gm().DoubleReward();
    EXPECT_EQ(nw::prefs().getInt(keys::doublereward), 1);
    EXPECT_TRUE(nw::Log::contains("no rewarded video is ready"));

    std::function<void()> reward;
    // Keeps the reward callback instead of running it, so the test decides when the video ends.
    // Returning true reports that a video opened; the second callback isn't used.
    gm().requestRewardedVideo = [&](std::function<void()> onReward, std::function<void()>) {
        reward = std::move(onReward);
        return true;
    };
    gm().MissionComplete();
    runFor(4);  // the success count-up is done: the base reward is paid
    int paid = nw::prefs().getInt(keys::Coins);
    // Coins started at 0, so the balance is exactly the level's reward. The callback must pay the
    // same amount once more: 300 would become 600, on the label as well as in the preferences.
    ASSERT_EQ(paid, gm().levelreward);
    ASSERT_TRUE(click("button[2]"));
    ASSERT_TRUE(reward);
    reward();
    runFor(3);
    EXPECT_FALSE(gm().button[2]->activeSelf());
    EXPECT_EQ(nw::prefs().getInt(keys::Coins), 2 * paid);
    EXPECT_EQ(gm().totallevelsreward->text, std::to_string(2 * paid));
}

// A watched video pays a flat 500, taking 100 to 600, and clears the pending double-reward mark.
TEST_F(Controls, WatchedVideosPayCoins) {
    mission({{keys::Coins, 100}, {keys::doublereward, 1}});
    gm().RewardUser();
    EXPECT_EQ(nw::prefs().getInt(keys::Coins), 600);
    EXPECT_EQ(gm().coinsText->text, "600");
    EXPECT_EQ(nw::prefs().getInt(keys::doublereward), 0);
}

}  // namespace
