// How a mission ends: every path of the outcome table alone and in races, the count-ups,
// unlocking, achievements at their edges, play-time accounting and the rate prompt.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "game/mission/GameManager.h"
#include "game/mission/TimerCountDown.h"
#include "game/progress/Keys.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "scenes/SceneBuilders.h"
#include "support/EngineFixture.h"

namespace {

using game::GameManager;
namespace keys = game::keys;

// Runs scripted actions at scaled times, standing in for mission objects.
class Script final : public nw::Behaviour {
public:
    struct Action {
        float at;
        std::function<void()> run;
        bool done = false;
    };
    std::vector<Action> actions;
    // Due actions run in list order within one frame, so two actions with the same time run in the
    // order they were added. The same-frame races in the table below rely on this.
    void update() override {
        // An action may schedule more: index the list and run a copy, as it may grow.
        for (size_t i = 0; i < actions.size(); ++i)
            if (!actions[i].done && nw::Time::time() >= actions[i].at) {
                // Spent actions stay in the list with this flag set, so indices never shift while
                // the loop runs.
                actions[i].done = true;
                auto run = actions[i].run;
                run();
            }
    }
};

class Outcome : public nw::test::EngineTest {
protected:
    // Saves the given values first, because mission setup reads the store while the scene is being
    // built. Values from an earlier call in the same test stay in the store, so a test that loops
    // over cases must reset whatever it checks. Each call points script_ at the new scene's
    // object, so at() may only be used after it.
    GameManager& mission(std::initializer_list<std::pair<std::string, int>> saved = {}) {
        for (auto& [k, v] : saved) nw::prefs().setInt(k, v);
        build(scenes::buildMission, "Mission");
        script_ = &scene().create("script").addComponent<Script>();
        step(1);
        return *GameManager::instance;
    }
    // The time is absolute on the scaled game clock, not a delay from now. Callers that want a
    // delay add nw::Time::time() themselves, as crash() does.
    void at(float t, std::function<void()> f) { script_->actions.push_back({t, std::move(f)}); }
    // Steps whole frames until the end time is reached, so it may stop slightly past it. The tests
    // therefore leave small margins, such as 2.05 s for a 2 s wait.
    void runFor(float seconds) {
        double end = engine.time() + seconds;
        while (engine.time() < end) step(1);
    }
    // Looks the instance up on every call, so it follows the current controller after a scene is
    // rebuilt or reloaded, where a kept reference would dangle.
    GameManager& gm() { return *GameManager::instance; }
    bool succeeded() { return gm().missionCompletePanel->activeSelf(); }
    bool failed() { return gm().missionFailPanel->activeSelf(); }
    game::TimerCountDown& timer() { return *gm().timerobj->getComponent<game::TimerCountDown>(); }

    // A hurdle crash without a save point: gameover now, fail 1.5 s later unless won.
    void crash() {
        gm().gameover = true;
        // The win flag is read when the 1.5 s are over, not when the crash happens. With a crash
        // at 0.5 s and a goal at 1.0 s, the check at 2.0 s sees the win and no failure is
        // requested. This call also grows the action list from inside a running action.
        at(nw::Time::time() + 1.5f, [this] {
            if (!gm().win) gm().MissionFail();
        });
    }

private:
    Script* script_ = nullptr;
};

enum class End { Success, Failure };

struct Race {
    const char* name;
    // Scaled time and action name. Entries with equal times are run in the order listed here.
    std::vector<std::pair<float, const char*>> events;
    End expected;
};

class OutcomeRaces : public Outcome, public ::testing::WithParamInterface<Race> {};

// Plays one row of the table from a zero balance, so the final balance shows directly whether the
// reward was credited once, twice or not at all.
TEST_P(OutcomeRaces, EndsExactlyOnceWithTheRightPanel) {
    const Race& r = GetParam();
    mission({{keys::Coins, 0}});
    // Sixty seconds outlasts the 12 s run, so the clock can only end the mission where a row asks
    // for a timeout.
    gm().totalTime = 60;
    timer().totalTime = 60;
    for (auto& [t, what] : r.events) {
        // The copy is captured by value because the action runs long after this loop has moved on.
        // Being a std::string, it is also compared by its text and not by pointer.
        std::string e = what;
        at(t, [this, e] {
            if (e == "goal") gm().win = true;
            if (e == "complete") gm().MissionComplete();
            if (e == "fail") gm().MissionFail();
            if (e == "crash") crash();
            if (e == "blast") gm().blasteffect();
            // Leaves the countdown a sliver of time, so that it expires through its own update and
            // not through a call made from here.
            if (e == "timeout") timer().totalTime = 0.001f;
            if (e == "checkpoint") {  // the checkpoint's own request, 5 s after the last one
                // The goal alone already ends the mission within these 5 s, so the later
                // MissionComplete arrives at a finished mission and must not pay the reward again.
                gm().win = true;
                at(nw::Time::time() + 5, [this] { gm().MissionComplete(); });
            }
        });
    }
    // Covers the slowest row: the checkpoint's request at 5.5 s and the 2 s panel delay after it.
    runFor(12);
    EXPECT_TRUE(gm().missionEnded());
    EXPECT_EQ(succeeded(), r.expected == End::Success);
    EXPECT_EQ(failed(), r.expected == End::Failure);
    // Only success credits the base reward, and only once.
    int reward = gm().levelreward;
    EXPECT_EQ(nw::prefs().getInt(keys::Coins), r.expected == End::Success ? reward : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutcomeRaces,
    ::testing::Values(
        Race{"goal", {{0.5f, "goal"}}, End::Success},
        Race{"timer_runs_out", {{0.5f, "timeout"}}, End::Failure},
        Race{"crash", {{0.5f, "crash"}}, End::Failure},
        Race{"blast", {{0.5f, "blast"}}, End::Failure},
        Race{"direct_fail", {{0.5f, "fail"}}, End::Failure},
        Race{"goal_while_crash_pending", {{0.5f, "crash"}, {1.0f, "goal"}}, End::Success},
        Race{"crash_after_goal", {{0.5f, "goal"}, {1.0f, "crash"}}, End::Success},
        Race{"checkpoint_own_request_after_success", {{0.5f, "checkpoint"}}, End::Success},
        Race{"clock_expires_after_goal", {{0.5f, "goal"}, {1.0f, "timeout"}}, End::Success},
        Race{"fail_then_complete_same_frame", {{0.5f, "fail"}, {0.5f, "complete"}}, End::Failure},
        Race{"complete_then_fail_same_frame", {{0.5f, "complete"}, {0.5f, "fail"}}, End::Success},
        Race{"fail_next_frame_after_complete", {{0.5f, "complete"}, {0.52f, "fail"}}, End::Success},
        // A goal reached while the blast's failure is pending wins, as over every failure.
        Race{"goal_after_blast", {{0.5f, "blast"}, {1.0f, "goal"}}, End::Success},
        Race{"blast_ignored_after_goal", {{0.5f, "goal"}, {1.0f, "blast"}}, End::Success}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one success through its stages: the camera switch at once, the end of the mission, the
// panel 2 s later, then the count-up with the buttons hidden until it finishes. Three collected
// coins show as 300 in the total, but only the base reward is added to the saved balance here.
TEST_F(Outcome, SuccessTimelineAndCountUp) {
    mission({{keys::Coins, 1000}});
    gm().CollectCoins = 3;
    int reward = gm().levelreward;
    at(0.1f, [this] { gm().win = true; });
    runFor(0.2f);
    EXPECT_TRUE(gm().movecamer->activeSelf());
    EXPECT_FALSE(gm().gameplayPanel->activeSelf());
    runFor(3.0f);  // MissionComplete has run; the panel waits 2 s more
    EXPECT_TRUE(gm().missionEnded());
    EXPECT_FALSE(succeeded());
    // Slightly more than the panel's 2 s delay, yet short enough to catch the buttons while they
    // are still hidden.
    runFor(2.05f);
    EXPECT_TRUE(succeeded());
    EXPECT_EQ(gm().rewardtex->text, std::to_string(reward));
    EXPECT_EQ(gm().coinscollectreward->text, "3");
    for (auto& b : gm().button) EXPECT_FALSE(b->activeSelf());
    runFor(1.2f);
    EXPECT_EQ(gm().totallevelsreward->text, std::to_string(300 + reward));
    for (auto& b : gm().button) EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(nw::prefs().getInt(keys::Coins), 1000 + reward);
    EXPECT_EQ(gm().doubleRewardAmount(), 300 + reward);
    EXPECT_EQ(nw::prefs().getInt(keys::Reset), 1);
}

struct CountCase {
    int amount, steps;
    std::vector<int> shown;  // label after each step, then after the remainder
};

// Each step adds the amount divided by the step count in whole numbers, and a last update adds
// what is left. For 1055 in 10 steps that is 105 each time, reaching 1050, then 5 more. With zero
// steps the whole amount appears at once and nothing is divided.
TEST_F(Outcome, CountUpStepsAndRemainder) {
    const CountCase cases[] = {
        {1050, 10, {105, 210, 315, 420, 525, 630, 735, 840, 945, 1050, 1050}},
        {1055, 10, {105, 210, 315, 420, 525, 630, 735, 840, 945, 1050, 1055}},
        {700, 1, {700, 700}},
        {700, 0, {700}},
        {0, 4, {0, 0, 0, 0, 0}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + "/" + std::to_string(c.steps));
        mission();
        gm().numOfiteration = c.steps;
        gm().rate = 0.1f;
        std::vector<std::string> seen;
        nw::Routine<> r = gm().AddCoins1(c.amount);
        // The routine handle is kept so that its end can be polled. The first label is read
        // straight after the start, so the first step must already be showing by then.
        gm().startRoutine(r);
        seen.push_back(gm().levelfailtotalcoin->text);
        while (!r.done()) {
            std::string before = gm().levelfailtotalcoin->text;
            step(1);
            // Reading the label once more when the routine ends catches a final value set in its
            // last frame. Any repeat this adds is removed below.
            if (gm().levelfailtotalcoin->text != before || r.done())
                seen.push_back(gm().levelfailtotalcoin->text);
        }
        std::vector<std::string> want;
        for (int v : c.shown) want.push_back(std::to_string(v));
        // Equal consecutive values show as one change; compare the distinct sequence.
        want.erase(std::unique(want.begin(), want.end()), want.end());
        // Only neighbouring repeats are dropped, so a label that went back to an earlier value
        // would still show as a mismatch.
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        EXPECT_EQ(seen, want);
        for (auto& b : gm().levelfailt) EXPECT_TRUE(b->activeSelf());
        EXPECT_FALSE(gm().coinsSource->isPlaying());
    }
}

// The first count-up shows 400 + 2 × 100 = 600, while the balance gets only the 400. Doubling adds
// 600 to both, giving 1200 on the label and 1000 in the store.
TEST_F(Outcome, DoubleRewardContinuesFromTheRunningTotal) {
    mission({{keys::Coins, 0}});
    gm().levelreward = 400;
    gm().CollectCoins = 2;
    gm().MissionComplete();
    runFor(4);
    ASSERT_EQ(gm().totallevelsreward->text, "600");
    EXPECT_EQ(nw::prefs().getInt(keys::Coins), 400);
    // Makes sure the button is showing, so the check at the end proves that AddCoins2 hid it.
    gm().button[2]->setActive(true);
    gm().startRoutine(gm().AddCoins2(gm().doubleRewardAmount()));
    runFor(2);
    EXPECT_EQ(gm().totallevelsreward->text, "1200");
    EXPECT_EQ(nw::prefs().getInt(keys::Coins), 1000);
    EXPECT_FALSE(gm().button[2]->activeSelf());
    EXPECT_TRUE(gm().button[0]->activeSelf());
}

// The balance, earnings and play time are saved ints: near the limit they stop there
// rather than wrap negative and lose the player's coins.
TEST_F(Outcome, SavedCountersNearTheLimitStopAtTheLargestValue) {
    constexpr int kMax = std::numeric_limits<int>::max();
    mission({{keys::Coins, kMax - 10}, {keys::GameEarnings, kMax - 5}, {keys::GameTime, kMax - 1}});
    gm().levelreward = 400;
    gm().CollectCoins = 2;
    // Three seconds of play are enough to push the saved time, one below the limit, past it.
    runFor(3);
    gm().MissionComplete();
    runFor(4);
    // A second credit on a balance that is already full, so both ways of adding coins meet the
    // limit.
    gm().startRoutine(gm().AddCoins2(gm().doubleRewardAmount()));
    runFor(2);
    for (const char* key : {keys::Coins, keys::GameEarnings, keys::GameTime}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(nw::prefs().getInt(key), kMax);
    }
}

// The saved choices and unlock count before a completion, with the count and the two achievement
// flags expected after it.
struct UnlockCase {
    int mode, coinsMode, levelNo, unlockedBefore;
    const char* key;
    int unlockedAfter;
    bool ach4, ach6;
};

// In mode 0, finishing the newest level raises the count by one: level 3 with 3 unlocked gives 4.
// Replaying an earlier one changes nothing, as with level 2 and 5 unlocked. The mode 1 rows rise
// although their level number stays 0. The count stops at 19. Achievements are judged on the
// resulting count even when it did not change.
TEST_F(Outcome, UnlockValuesAndTheirAchievements) {
    const UnlockCase cases[] = {
        {0, 0, 18, 18, "Mode0LevelsUnlocked", 19, true, true},
        {0, 0, 19, 19, "Mode0LevelsUnlocked", 19, true, true},
        {0, 0, 2, 5, "Mode0LevelsUnlocked", 5, true, false},
        {0, 0, 3, 3, "Mode0LevelsUnlocked", 4, true, false},
        {0, 0, 2, 3, "Mode0LevelsUnlocked", 3, false, false},
        {0, 0, 13, 13, "Mode0LevelsUnlocked", 14, true, true},
        {1, 0, 0, 7, "Mode1LevelsUnlocked", 8, true, false},
        {1, 0, 0, 19, "Mode1LevelsUnlocked", 19, true, true},
        {2, 1, 0, 0, "Mode0LevelsUnlocked", 1, false, false},  // coin hunt: the scene's mode 0
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.unlockedBefore));
        // A flag raised by an earlier row would stay in the store and hide a later row that
        // expects it unset.
        for (int n : {4, 6}) nw::prefs().deleteKey(keys::achievementAvailable(n));
        // Entries are saved in order, so the last one overrides the zero written just before it
        // for the same counter.
        mission({{keys::Mode, c.mode},
                 {keys::CoinsMode, c.coinsMode},
                 {keys::LevelNo, c.levelNo},
                 {keys::modeLevelsUnlocked(0), 0},
                 {keys::modeLevelsUnlocked(1), 0},
                 {c.key, c.unlockedBefore}});
        gm().MissionComplete();
        // Checked without a step in between: the unlock and these achievements must be stored by
        // the time MissionComplete returns.
        EXPECT_EQ(nw::prefs().getInt(c.key), c.unlockedAfter);
        EXPECT_EQ(nw::prefs().getInt("Achievement4Available"), c.ach4 ? 1 : 0);
        EXPECT_EQ(nw::prefs().getInt("Achievement6Available"), c.ach6 ? 1 : 0);
    }
}

// Every condition here is met, but claimed achievements must not be offered again. Achievement 6
// is left unclaimed to show that the same completion still raises flags.
TEST_F(Outcome, ClaimedAchievementsStayClaimed) {
    mission({{keys::modeLevelsUnlocked(0), 15},
             {"Achievement4Claimed", 1},
             {"Achievement0Claimed", 1},
             {"Achievement5Claimed", 1},
             {keys::Coins, 200000},
             {keys::GameEarnings, 5}});
    gm().MissionComplete();
    runFor(3);
    EXPECT_EQ(nw::prefs().getInt("Achievement4Available"), 0);
    EXPECT_EQ(nw::prefs().getInt("Achievement6Available"), 1);
    EXPECT_EQ(nw::prefs().getInt("Achievement0Available"), 0);
    EXPECT_EQ(nw::prefs().getInt("Achievement5Available"), 0);
    EXPECT_EQ(nw::prefs().getInt(keys::GameEarnings), 5);  // no longer grows once claimed
}

// Time used is the budget minus what is left on the clock, and 100 s is still fast enough: 150 −
// 50 = 100 passes, 150 − 49.5 = 100.5 does not.
TEST_F(Outcome, FinishTimeEdgeForTheFastMissionAchievement) {
    struct Case {
        float budget, remaining;
        bool available;
    };
    for (Case c :
         {Case{150, 50, true}, Case{150, 49.5f, false}, Case{100, 0, true}, Case{300, 250, true}}) {
        SCOPED_TRACE(c.remaining);
        nw::prefs().deleteKey("Achievement0Available");
        mission();
        gm().totalTime = c.budget;
        gm().MissionComplete();
        // Set after MissionComplete and still decisive, because the finish time is worked out
        // during the wait that follows.
        timer().totalTime = c.remaining;
        timer().setEnabled(false);  // hold the clock where the case puts it
        runFor(2.1f);
        EXPECT_EQ(nw::prefs().getInt("Achievement0Available"), c.available ? 1 : 0);
    }
}

// Earnings grow by the whole balance, and the flag needs a sum of at least 100000: 60000 + 40000
// reaches it, 60000 + 39999 falls one short. The expected sum leaves out this mission's own
// reward.
TEST_F(Outcome, EarningsAddTheBalanceTowardTheRichAchievement) {
    struct Case {
        int before, balance;
        bool available;
    };
    for (Case c : {Case{0, 99999, false}, Case{0, 100000, true}, Case{60000, 40000, true},
                   Case{60000, 39999, false}}) {
        nw::prefs().deleteKey("Achievement5Available");
        mission({{keys::GameEarnings, c.before}, {keys::Coins, c.balance}});
        gm().MissionComplete();
        runFor(2.1f);
        EXPECT_EQ(nw::prefs().getInt(keys::GameEarnings), c.before + c.balance);
        EXPECT_EQ(nw::prefs().getInt("Achievement5Available"), c.available ? 1 : 0);
    }
}

TEST_F(Outcome, PlayTimeAddsTheRunningClockAtEachEndAndAtUnload) {
    mission({{keys::GameTime, 590}});
    runFor(11);  // the running clock passes 11 s
    gm().MissionFail();
    // The play time is saved about a second after the failure, so the clock has passed 12 by then
    // and not just 11.
    runFor(1.1f);
    int afterFail = nw::prefs().getInt(keys::GameTime);
    EXPECT_EQ(afterFail, 590 + 12);
    EXPECT_EQ(nw::prefs().getInt("Achievement1Available"), 1);
    EXPECT_EQ(nw::prefs().getInt("Achievement3Available"), 0);

    // Unloading adds the same running clock once more to whatever is stored, even though the
    // mission has already ended: 1190 + 12 = 1202.
    nw::prefs().setInt(keys::GameTime, 1190);
    engine.registerScene(1, "Menu", [](nw::Scene& s) { s.create("menu"); });
    engine.loadScene(1);
    step(1);
    EXPECT_EQ(nw::prefs().getInt(keys::GameTime), 1190 + 12);
    EXPECT_EQ(nw::prefs().getInt("Achievement3Available"), 1);
}

// Reloads the scene for each run while the store keeps the counter. The third completion shows the
// prompt and sets the counter back to zero, so six runs give two prompts.
TEST_F(Outcome, RatePromptOnEveryThirdCompletion) {
    engine.registerScene(2, "Mission", scenes::buildMission);
    std::vector<bool> shown;
    for (int run = 0; run < 6; ++run) {
        engine.loadScene(2);
        step(1);
        gm().MissionComplete();
        runFor(2.1f);
        shown.push_back(gm().Rateuspanel->activeSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(nw::prefs().getInt(keys::RATEUSCONTER), 0);
    EXPECT_TRUE(nw::Log::contains("3", nw::LogLevel::Info));

    nw::prefs().setInt(keys::RateUS, 1);
    for (int run = 0; run < 3; ++run) {
        engine.loadScene(2);
        step(1);
        gm().MissionComplete();
        runFor(2.1f);
        EXPECT_FALSE(gm().Rateuspanel->activeSelf());
    }
    // With the rating already given, the counter still rises but is not reset, since the reset
    // belongs to showing the prompt.
    EXPECT_EQ(nw::prefs().getInt(keys::RATEUSCONTER), 3);
}

// The blast sets gameover at once but fails the mission only about 3 s later, so the checks sit on
// both sides of that moment, at 2.9 s and 3.1 s.
TEST_F(Outcome, BlastShowsTheWreckAndCirclesIt) {
    mission();
    gm().blasteffect();
    EXPECT_TRUE(gm().gameover);
    EXPECT_TRUE(gm().vehicleObj->transform().child(0).gameObject().activeSelf());
    EXPECT_TRUE(gm().camerroate->activeSelf());
    runFor(2.9f);
    EXPECT_FALSE(gm().missionEnded());
    runFor(0.2f);
    EXPECT_TRUE(gm().missionEnded());
}

}  // namespace
