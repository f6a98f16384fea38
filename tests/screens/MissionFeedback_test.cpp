// The shipped mission screen tells the player what happened: TIME OVER stays up over the
// failure panel, the panel names the cause (and the free ride's and coin hunt's ends), the
// coin hunt keeps its best haul under its own key, and the bonus pop-up shows what was paid.
#include <gtest/gtest.h>

#include <string>

#include "game/mission/CoinHuntEnd.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionEndText.h"
#include "game/mission/TimerCountDown.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

// Each test saves preferences, loads the mission scene, pushes the GameManager into a state by
// hand and steps frames before reading what the screen shows. The objects are looked up by name in
// the active scene, so mission() has to run before object() or text(). Changes to the manager
// reach the texts through later steps, which is why a step stands between a change and its check.
class MissionFeedback : public EngineTest {
protected:
    MissionFeedback() {
        ensurePhysics(engine);
        scenes::registerGameScenes(engine);
    }
    // Preferences are written before the load so that the scene is built from them. Keys left out
    // keep what the test saved earlier, so a second call with an empty list reloads the same mode.
    // Use the reference returned by the latest call.
    game::GameManager& mission(std::initializer_list<std::pair<const char*, int>> saved) {
        for (auto& [k, v] : saved) prefs().setInt(k, v);
        engine.loadScene(2);
        step(2);
        return *game::GameManager::instance;
    }
    // Finds switched-off objects too; the tests rely on this to check that something is hidden.
    GameObject& object(const std::string& name) {
        GameObject* o = engine.activeScene().findAny(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    std::string text(const std::string& name) { return object(name).getComponent<Text>()->text; }
    // Counts 60 steps to the second and drops any fraction: 1.5 gives 90 steps.
    void seconds(float s) { step(static_cast<int>(s * 60)); }
};

TEST_F(MissionFeedback, TimeOverStaysUpAndThePanelSaysTheClockRanOut) {
    game::GameManager& gm = mission({{"Mode", 0}, {"LevelNo", 0}});
    // Only the clock is touched here; no failFor call is made, so the cause has to come from the
    // countdown itself.
    gm.timerobj->getComponent<game::TimerCountDown>()->totalTime = 0;
    seconds(2);
    ASSERT_TRUE(gm.missionFailPanel->activeSelf());
    GameObject& over = object("timeOverText");
    EXPECT_TRUE(over.activeInHierarchy());
    EXPECT_NEAR(over.transform().localScale().x, 1, 1e-4f);
    EXPECT_EQ(text("failTitle"), "MISSION FAILED");
    EXPECT_EQ(text("failReason"), "The clock ran out before the finish");
    EXPECT_FALSE(object("failBest").activeSelf());
}

TEST_F(MissionFeedback, EachCauseIsNamedAndTheFirstOneStands) {
    game::GameManager& gm = mission({{"Mode", 0}, {"LevelNo", 0}});
    gm.gameover = true;
    gm.failFor(game::FailCause::Blast);
    gm.failFor(game::FailCause::TimeOver);  // too late: the mission has ended
    seconds(1.5f);
    EXPECT_EQ(text("failTitle"), "MISSION FAILED");
    EXPECT_EQ(text("failReason"), "Your car was blown up");
    using W = game::MissionEndText;
    using C = game::FailCause;
    using K = game::MissionKind;
    // The wording is asked for directly, without loading a scene for each pair. The title follows
    // the kind of mission: TimeOver reads RIDE OVER in the free ride but MISSION FAILED in the
    // career.
    EXPECT_EQ(W::words(K::Career, C::Crash).reason, "You crashed");
    EXPECT_EQ(W::words(K::Career, C::CrateLost).reason, "You lost your load");
    EXPECT_EQ(W::words(K::FreeRide, C::TimeOver).title, "RIDE OVER");
    EXPECT_EQ(W::words(K::CoinHunt, C::Crash).title, "HUNT OVER");
}

TEST_F(MissionFeedback, TheFreeRidesEndPointEndsTheRideNotAMission) {
    game::GameManager& gm = mission({{"Mode", 1}});
    gm.failFor(game::FailCause::RideOver);
    seconds(1.5f);
    ASSERT_TRUE(gm.missionFailPanel->activeSelf());
    EXPECT_EQ(text("failTitle"), "RIDE OVER");
    EXPECT_EQ(text("failReason"), "You reached the end point");
}

TEST_F(MissionFeedback, EndingACoinHuntFromThePauseKeepsTheBestHaul) {
    const char* key = game::MissionEndText::kBestRingsKey;
    // A best of 5 is stored first, so the haul of 7 has something to beat.
    prefs().setInt(key, 5);
    game::GameManager& gm = mission({{"Mode", 2}, {"CoinsMode", 1}});
    gm.CollectCoins = 7;
    gm.Pause();
    step(1);
    GameObject& button = object("endHuntButton");
    ASSERT_TRUE(button.activeInHierarchy()) << "offered in coin hunt";
    button.getComponent<game::CoinHuntEnd>()->EndHunt();
    // Checked with no step in between: EndHunt closes the pause panel within the call.
    EXPECT_FALSE(gm.pausePanel->activeSelf());
    seconds(1.5f);
    ASSERT_TRUE(gm.missionFailPanel->activeSelf());
    EXPECT_EQ(text("failTitle"), "HUNT OVER");
    EXPECT_EQ(text("failReason"), "You ended the hunt");
    EXPECT_EQ(text("failBest"), "New best: 7 rings");
    EXPECT_EQ(prefs().getInt(key), 7);
    // A smaller haul next time leaves the best alone.
    game::GameManager& again = mission({});
    // Mode 2 is still saved, so this is a second coin hunt; 2 is below the stored 7, and the panel
    // shows the old best without "New".
    again.CollectCoins = 2;
    again.gameover = true;
    again.failFor(game::FailCause::TimeOver);
    seconds(1.5f);
    EXPECT_EQ(text("failBest"), "Best: 7 rings");
    EXPECT_EQ(text("failReason"), "The hunt's time is up");
    EXPECT_EQ(prefs().getInt(key), 7);
}

TEST_F(MissionFeedback, TheEndHuntButtonIsOnlyOfferedInCoinHunt) {
    game::GameManager& gm = mission({{"Mode", 0}, {"LevelNo", 0}});
    gm.Pause();
    step(1);
    // Checks the button's own switch, since it must be off even while the pause panel is open.
    EXPECT_FALSE(object("endHuntButton").activeSelf());
}

TEST_F(MissionFeedback, TheBonusPopUpShowsEverythingPaidForTheBonus) {
    mission({{"Mode", 0}, {"LevelNo", 0}});
    GameObject& pop = object("coinpop");
    // Read before the payments, as the expected amount is the difference from this balance.
    int before = prefs().getInt("Coins");
    // Both of the car's bonus handlers pay 5000 in the step the pop-up comes on.
    pop.setActive(true);
    // Both writes land before the next step, so the pop-up must show their sum, 10000, and not the
    // first 5000.
    prefs().setInt("Coins", before + 5000);
    prefs().setInt("Coins", before + 10000);
    step(1);
    EXPECT_EQ(pop.getComponent<Text>()->text, "+10000");
    prefs().setInt("Coins", before + 10100);  // a ring later on does not change it
    step(1);
    EXPECT_EQ(pop.getComponent<Text>()->text, "+10000");
}

TEST_F(MissionFeedback, TheHudReadsTheSpeedAndTheCheckpoints) {
    game::GameManager& gm = mission({{"Mode", 0}, {"LevelNo", 0}});
    gm.totalcheckpoint = 3;
    gm.CollectCheckPoint = 1;
    step(1);
    EXPECT_EQ(text("checkpointText"), "checkpoint 1/3");
    // Only the unit is checked, which keeps the test independent of the car's speed.
    EXPECT_NE(text("speedText").find(" km/h"), std::string::npos);
    // Each reads over a dark backing of its own, not over the road's white lines.
    for (const char* name : {"speedText", "checkpointText"}) {
        const Image* back = object(name).getComponent<Image>();
        ASSERT_NE(back, nullptr) << name;
        // Opaque enough and dark enough: channels of 0.1 each sum to 0.3 and pass, 0.2 each sum to
        // 0.6 and fail.
        EXPECT_GE(back->color.a, 0.4f) << name;
        EXPECT_LT(back->color.r + back->color.g + back->color.b, 0.5f) << name;
    }
    EXPECT_TRUE(object("checkpointText").activeSelf());
    // With no checkpoints the whole object must go off, because the backing Image sits on the same
    // object as the text.
    gm.totalcheckpoint = 0;
    step(1);
    EXPECT_EQ(text("checkpointText"), "");
    EXPECT_FALSE(object("checkpointText").activeSelf()) << "no empty backing";
}

}  // namespace
}  // namespace nw::test
