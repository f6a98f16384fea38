// The mission clock's labels and expiry, and the briefing's hand-over.
#include <gtest/gtest.h>

#include <functional>

#include "game/mission/GameManager.h"
#include "game/mission/TimerCountDown.h"
#include "game/mission/objective.h"
#include "game/progress/Keys.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "scenes/SceneBuilders.h"
#include "support/EngineFixture.h"

namespace {

using game::GameManager;
using game::TimerCountDown;
namespace keys = game::keys;

// The time is rounded before it is split into minutes and seconds: 119.6 becomes 120 and reads
// "02:00", not "01:60". Halves go to the even second, so 5.5 gives 6 but 4.5 gives 4. Times below
// zero read "00:00", and minutes run on past 59 with no hours field.
TEST(ClockLabel, RoundsHalfToEvenAndCarriesSixty) {
    struct Case {
        float t;
        const char* label;
    };
    for (Case c :
         {Case{119.6f, "02:00"}, Case{59.4f, "00:59"}, Case{5.5f, "00:06"}, Case{4.5f, "00:04"},
          Case{125, "02:05"}, Case{1500, "25:00"}, Case{2400, "40:00"}, Case{0, "00:00"},
          Case{-0.01f, "00:00"}, Case{3599.5f, "60:00"}})
        EXPECT_EQ(TimerCountDown::clockLabel(c.t), c.label) << c.t;
}

class LevelTimer : public nw::test::EngineTest {
protected:
    // Preferences are written before the build so that the new mission starts from them. No frame
    // has run on return, which lets a test change the budget before the clock copies it.
    GameManager& mission(std::initializer_list<std::pair<const char*, int>> saved = {}) {
        for (auto& [k, v] : saved) nw::prefs().setInt(k, v);
        build(scenes::buildMission, "Mission");
        return *GameManager::instance;
    }
    // Looked up through the current instance on each call, so after a rebuild it gives the new
    // mission's clock.
    TimerCountDown& timer() {
        return *GameManager::instance->timerobj->getComponent<TimerCountDown>();
    }
};

TEST_F(LevelTimer, OpenModesStartAtTheirBudgets) {
    // The budgets are 1500 and 2400 seconds. The two frames already run take off only about 0.03
    // s, which rounding hides.
    for (auto [mode, coins, label] : {std::tuple{1, 0, "25:00"}, std::tuple{2, 1, "40:00"}}) {
        mission({{keys::Mode, mode}, {keys::CoinsMode, coins}});
        step(2);
        EXPECT_EQ(timer().timerText->text, label);
    }
}

TEST_F(LevelTimer, ElapsedLabelCountsWholeSeconds) {
    GameManager& gm = mission();
    gm.totalTime = 90;
    step(1);  // the clock copies the budget before its first frame
    timer().totalTime = 90;
    while (engine.time() < 17.3) step(1);
    EXPECT_EQ(timer().finishtime->text, "17 Sec");
}

// The budget must be zeroed before the first step, because the clock takes its own copy then and
// later changes to the manager's value don't reach it.
TEST_F(LevelTimer, ZeroBudgetFailsOnTheFirstFrame) {
    GameManager& gm = mission();
    gm.totalTime = 0;
    step(1);
    EXPECT_TRUE(gm.gameover);
    EXPECT_TRUE(gm.missionEnded());
}

TEST_F(LevelTimer, ExpiryAfterTheGoalDoesNotFail) {
    GameManager& gm = mission();
    step(1);
    gm.win = true;
    // Less than one frame of 1/60 s, so the clock passes zero on the next step.
    timer().totalTime = 0.01f;
    step(3);
    EXPECT_FALSE(gm.gameover);  // the success sequence clears it again
    while (engine.time() < 6) step(1);
    EXPECT_TRUE(gm.missionCompletePanel->activeSelf());
    EXPECT_FALSE(gm.missionFailPanel->activeSelf());
}

// The clock runs on behind a decided mission; when it reaches zero, TIME OVER stays hidden
// and neither the flags nor the failure's cause change. Undecided, it shows and fails.
TEST_F(LevelTimer, ExpiryShowsAndDecidesNothingOnceTheMissionIsDecided) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> decide;
        bool timeOverShown;
        // For "goal reached" no failure is recorded, so Crash there is just the value the field
        // holds from the start.
        game::FailCause cause;
    };
    for (const Case& c : {
             Case{"goal reached", [](GameManager& gm) { gm.win = true; }, false,
                  game::FailCause::Crash},
             Case{"crashed", [](GameManager& gm) { gm.failFor(game::FailCause::Crash); }, false,
                  game::FailCause::Crash},
             Case{"blown up", [](GameManager& gm) { gm.failFor(game::FailCause::Blast); }, false,
                  game::FailCause::Blast},
             Case{"undecided", [](GameManager&) {}, true, game::FailCause::TimeOver},
         }) {
        SCOPED_TRACE(c.name);
        GameManager& gm = mission();
        step(1);
        nw::GameObject& timeOver = *scene().findAny("timeOverText");
        c.decide(gm);
        // A crash or blast may have set the flag already, so only a change from false to true
        // after this point counts as the clock's doing. It is sampled on every step because the
        // flag can be cleared again before the loop ends.
        bool gameoverBefore = gm.gameover;
        timer().totalTime = 0.05f;
        bool gameoverSeen = false;
        // Twenty frames are a third of a second, well beyond the 0.05 s left.
        for (int i = 0; i < 20; ++i) {
            step(1);
            gameoverSeen = gameoverSeen || (gm.gameover && !gameoverBefore);
        }
        EXPECT_LE(timer().totalTime, 0) << "the clock ran on";
        // The label is shown by its scale, not its active flag: full size means visible.
        EXPECT_EQ(timeOver.transform().localScale() == nw::Vec3::one(), c.timeOverShown);
        EXPECT_EQ(gameoverSeen, c.timeOverShown);
        EXPECT_EQ(gm.failCause, c.cause);
        // The goal case passes through win, the others through missionEnded().
        EXPECT_TRUE(gm.missionEnded() || gm.win);
    }
}

TEST_F(LevelTimer, AddedTimeRunsButNeverFailsTwice) {
    GameManager& gm = mission();
    step(1);
    timer().totalTime = 0.01f;
    step(2);
    ASSERT_TRUE(gm.missionEnded());
    // Cleared by hand so that a second failure would be visible. With 40 s added, 60 frames take
    // one second off and the label reads "00:39"; running out again must then leave the flag
    // alone.
    gm.gameover = false;
    timer().totalTime += 40;
    step(60);
    EXPECT_EQ(timer().timerText->text, "00:39");
    timer().totalTime = 0.01f;
    step(3);
    EXPECT_FALSE(gm.gameover);
}

TEST_F(LevelTimer, PauseStopsTheClock) {
    mission();
    step(10);
    std::string before = timer().finishtime->text;
    float left = timer().totalTime;
    nw::Time::setTimeScale(0);
    // Five seconds' worth of frames, enough to change both the remaining time and the label if
    // either ignored the time scale.
    step(300);
    EXPECT_FLOAT_EQ(timer().totalTime, left);
    EXPECT_EQ(timer().finishtime->text, before);
}

// One briefing: the saved mode and coins mode, the index of the single goal text that should show,
// and whether the level's camera is on after the hand-over. Mode 2 without coins shares text 1
// with mode 0 but not its camera.
struct BriefingCase {
    int mode, coinsMode;
    size_t text;
    bool camera;
};

TEST_F(LevelTimer, BriefingShowsTheModesGoalThenHandsOver) {
    for (BriefingCase c : {BriefingCase{0, 0, 1, true}, BriefingCase{1, 0, 0, false},
                           BriefingCase{2, 1, 2, false}, BriefingCase{2, 0, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.coinsMode));
        GameManager& gm =
            mission({{keys::Mode, c.mode}, {keys::CoinsMode, c.coinsMode}, {keys::LevelNo, 4}});
        step(1);
        // Taken after the first step and used as the zero point, since the engine has already run
        // for the earlier cases.
        double t0 = engine.time();
        game::objective& brief = *gm.obj;
        for (size_t i = 0; i < brief.text.size(); ++i)
            EXPECT_EQ(brief.text[i]->activeSelf(), i == c.text) << i;
        EXPECT_FALSE(brief.controls->activeSelf());
        while (engine.time() - t0 < brief.time + 0.1) step(1);
        EXPECT_TRUE(brief.controls->activeSelf());
        EXPECT_FALSE(brief.gameObject().activeSelf());
        // The index comes from the manager, not from the saved 4, because the open modes play on a
        // level of their own. The camera is checked in the hierarchy, so a hidden parent counts as
        // off.
        size_t level = static_cast<size_t>(gm.currentLevel);
        EXPECT_EQ(brief.camers[level]->activeInHierarchy(), c.camera);
    }
}

}  // namespace
