// The mission's videos end to end in the engine: the continue offer taken with each network,
// skipped and then run out, taken twice in one mission; the double reward paid once by
// either network.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "AdsFixture.h"
#include "game/mission/GameManager.h"
#include "game/mission/TimerCountDown.h"
#include "game/mission/watchadtocontiou.h"
#include "game/objects/moneyadd.h"
#include "game/progress/Keys.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"

namespace ads_test {
namespace {

namespace keys = game::keys;
using game::GameManager;

// Plays the mission scene's videos in a running engine with the networks chosen by a settings
// text. The mission is loaded afresh, the offer panel is opened by hand, a mouse press takes the
// offer, and frames are stepped until the ad has gone. Results are read from the preferences, the
// mission clock and the panel's active state, which the scene's objects and the tests share. The
// settings files have to be in place before the scene loads, because the scene reads them.
std::string rewardedFrom(const char* network, const char* ends = "Finished") {
    return std::string(R"({"networks": {")") + network +
           R"(": {"rewarded": {"fills": true, "latency": 0, "length": 1, "ends": ")" + ends +
           R"("}}}})";
}

class MissionVideos : public AdsTest {
protected:
    // Starts a mission from known preferences, so that a loop can call it once per network without
    // the earlier pass showing through. Coins go to zero, which lets a test read the balance as
    // the amount earned in this mission.
    GameManager& mission(const std::string& adsSettings) {
        settingsFiles(adsSettings);
        nw::prefs().setInt(keys::Mode, 0);
        nw::prefs().setInt(keys::LevelNo, 0);
        nw::prefs().setInt(keys::Coins, 0);
        scenes::registerGameScenes(engine);
        engine.loadScene(keys::MissionScene);
        step(3);
        return gm();
    }
    // Looks the manager up on each call, so after a second load the helpers work on the current
    // mission and not on the one before.
    GameManager& gm() { return *GameManager::instance; }
    game::watchadtocontiou& offer() {
        return *gm().WatchVideoAdPanel->getComponent<game::watchadtocontiou>();
    }
    float clock() { return gm().timerobj->getComponent<game::TimerCountDown>()->totalTime; }
    // The save point is set before the panel becomes active, so whatever runs on activation
    // already sees it.
    void openOffer() {
        gm().Savepoint = true;
        gm().WatchVideoAdPanel->setActive(true);
        step(10);
    }
    // Press and release get a frame each. Without the release the button would stay held, and a
    // second tap would bring no fresh press.
    void tap() {
        engine.input().queueKey(nw::Key::Mouse0, true);
        step(1);
        engine.input().queueKey(nw::Key::Mouse0, false);
        step(1);
    }
    // Measures by the engine's clock and not by a frame count. There is no cap on the frames, so
    // that clock has to keep advancing.
    void runFor(float seconds) {
        double end = engine.time() + seconds;
        while (engine.time() < end) step(1);
    }
};

TEST_F(MissionVideos, TheContinueOfferPlaysAVideoAndDrivesOnFromTheSavePoint) {
    for (const char* network : {"VideoNet", "AppLovin"}) {
        SCOPED_TRACE(network);
        mission(rewardedFrom(network));
        openOffer();
        float before = clock();
        tap();
        EXPECT_TRUE(offer().waitingForVideo());
        EXPECT_NE(showing(), -1);
        watchToTheEnd();
        step(2);  // AppLovin's texts arrive at the start of the next frame
        EXPECT_FALSE(gm().WatchVideoAdPanel->activeSelf()) << "continued";
        // The request key has to be back at zero, or the next rewarded video would still be routed
        // as a continue.
        EXPECT_EQ(nw::prefs().getInt(keys::WatchADtoContiou), 0);
        // The tolerance covers the frames that pass between the two readings of the clock.
        EXPECT_NEAR(clock(), before + 40, 0.5);
        EXPECT_FALSE(gm().missionEnded());
    }
}

TEST_F(MissionVideos, TwoContinuesInOneMissionEachAddFortySeconds) {
    mission(rewardedFrom("VideoNet"));
    float start = clock();
    for (int i = 0; i < 2; ++i) {
        openOffer();
        tap();
        watchToTheEnd();
        step(2);
        EXPECT_FALSE(gm().WatchVideoAdPanel->activeSelf());
        EXPECT_FALSE(gm().vehicleObj->getComponent<game::moneyadd>()->oncetime1)
            << "a later crash opens the offer again";
    }
    // Two grants of 40 seconds on the reading taken before the first offer. A second continue that
    // paid nothing would leave it near start + 40.
    EXPECT_NEAR(clock(), start + 80, 1);
}

TEST_F(MissionVideos, ASkippedVideoPaysNothingAndTheOfferCountsOnToItsEnd) {
    // The video still fills and plays; only its ending differs, which separates a skipped ad from
    // one that was not available.
    mission(rewardedFrom("VideoNet", "Skipped"));
    openOffer();
    tap();
    watchToTheEnd();
    step(1);
    EXPECT_TRUE(nw::Log::contains("The ad was skipped before reaching the end."));
    EXPECT_FALSE(offer().waitingForVideo());
    runFor(7);
    EXPECT_FALSE(gm().WatchVideoAdPanel->activeSelf());
    EXPECT_TRUE(gm().missionEnded()) << "no reward: the offer ran out";
}

TEST_F(MissionVideos, WithNothingFillingTheOfferRunsOutAndNothingWaits) {
    // An empty text writes no settings file, so the tap finds no network with an ad to show.
    mission("");
    openOffer();
    tap();
    EXPECT_EQ(showing(), -1);
    runFor(7);
    EXPECT_TRUE(gm().missionEnded());
}

TEST_F(MissionVideos, TheDoubleRewardIsPaidOnceByEitherNetwork) {
    for (const char* network : {"VideoNet", "AppLovin"}) {
        SCOPED_TRACE(network);
        mission(rewardedFrom(network));
        gm().MissionComplete();
        runFor(4);
        // The balance began at zero, so this is the mission's own reward. If it were 300, the end
        // of the video must bring 600; a double paid twice would show 900.
        int paid = nw::prefs().getInt(keys::Coins);
        ASSERT_GT(paid, 0);
        ASSERT_TRUE(scene().findAny("button[2]")->getComponent<nw::Button>()->click());
        // The key is set by the click, before the video ends, because the routing reads it when
        // the reward arrives.
        EXPECT_EQ(nw::prefs().getInt(keys::doublereward), 1);
        watchToTheEnd();
        runFor(4);
        EXPECT_EQ(nw::prefs().getInt(keys::Coins), 2 * paid);
        EXPECT_FALSE(gm().button[2]->activeSelf());
    }
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

TEST_F(MissionVideos, LeavingThroughRestartStillServesTheEndOfMissionPlace) {
    // Written out here and not through mission(), because this test also needs a remote key: AdsOn
    // opens the gate in front of the places.
    settingsFiles(R"({"reachability": "wifi", "probeAddress": "127.0.0.1",
        "networks": {"AdMob": {"interstitial": {"fills": true, "latency": 0, "length": 1}}}})",
                  R"({"AdsOn": true})");
    nw::prefs().setInt(keys::Mode, 0);
    scenes::registerGameScenes(engine);
    engine.loadScene(keys::MissionScene);
    step(3);
    game::CheckInternetConnectivity_Quellix::_instance->timeOut = 1e6f;  // only the ping ends it
    gm().Restart();
    // The ping takes real time while step() only advances the engine, so each pass also sleeps. At
    // 2 ms a pass, the wait gives up after at least one second.
    for (int i = 0; i < 500 && showing() == -1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        step(1);
    }
    EXPECT_EQ(showing(), static_cast<int>(Network::AdMob));
    EXPECT_EQ(nw::prefs().getInt(keys::AdsShow), 1);
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

TEST_F(MissionVideos, OnTheDesktopTheAdScreenCountsDownThenOffersClose) {
    mission(rewardedFrom("VideoNet"));
    nw::ads::setInteractive(true);
    openOffer();
    tap();
    step(1);
    // The ad screen lives in the persistent scene, so its objects are searched for there and not
    // in the mission.
    nw::Scene& overlay = engine.persistentScene();
    auto shown = [&](const char* name) { return overlay.findAny(name)->activeInHierarchy(); };
    ASSERT_TRUE(shown("adPanel"));
    EXPECT_EQ(overlay.findAny("adTitle")->getComponent<nw::Text>()->text,
              "VideoNet rewarded video");
    // One frame into a one-second ad the count still reads 1; a remainder rounded down would
    // already show 0.
    EXPECT_EQ(overlay.findAny("adCount")->getComponent<nw::Text>()->text, "1");
    EXPECT_TRUE(shown("adSkip"));
    EXPECT_FALSE(shown("adClose"));
    // About a second and a half of frames, enough for the one-second ad to run out.
    step(90);
    EXPECT_TRUE(shown("adPanel")) << "a finished video waits for Close";
    EXPECT_TRUE(shown("adClose"));
    // The end of the countdown alone pays nothing here: the offer stays open until Close is
    // pressed.
    EXPECT_TRUE(gm().WatchVideoAdPanel->activeSelf());
    ASSERT_TRUE(overlay.findAny("adClose")->getComponent<nw::Button>()->click());
    step(2);
    EXPECT_FALSE(shown("adPanel"));
    EXPECT_FALSE(gm().WatchVideoAdPanel->activeSelf()) << "continued";

    openOffer();
    tap();
    step(1);
    ASSERT_TRUE(overlay.findAny("adSkip")->getComponent<nw::Button>()->click());
    step(2);
    EXPECT_TRUE(gm().WatchVideoAdPanel->activeSelf()) << "skipped: no continue";
    EXPECT_FALSE(offer().waitingForVideo());
    // The flag is process-wide. Should an assertion end the test earlier, the next fixture's
    // constructor clears it as well.
    nw::ads::setInteractive(false);
}

}  // namespace
}  // namespace ads_test
