// The interstitial places: the switch and reachability gates, each place's recipe with the
// switches varied, the priority sequence from each slot with each network ready or not, a
// bad connection that only tries AdMob, and failures raised by a network call.
#include <gtest/gtest.h>

#include <vector>

#include "AdsFixture.h"
#include "game/ads/AdsCallerQuellix.h"
#include "platform/ads/AppLovin.h"
#include "platform/ads/Chartboost.h"
#include "platform/ads/VideoNet.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"

namespace ads_test {
namespace {

using game::AdsCallerQuellix;
using Ids = game::AdsIds_Quellix;
using Loc = AdsCallerQuellix::AdLocation;

// Sets the switches and slot order the places read, makes chosen networks ready, then calls a
// place directly and checks which network is showing. Most tests hand the place the probe's answer
// themselves; the first one goes through a real probe with a silent host. The switches, the slots
// and the shown ad are process-wide, so a table sets what it depends on for each row and lets the
// ad run out before the next.
constexpr int kNone = -1;
// Cast to int so they compare directly with showing(), which gives the network as a number, or -1
// when no ad is up.
constexpr int kAdMob = static_cast<int>(Network::AdMob);
constexpr int kChartboost = static_cast<int>(Network::Chartboost);
constexpr int kAppLovin = static_cast<int>(Network::AppLovin);
constexpr int kVideoNet = static_cast<int>(Network::VideoNet);

// Extends the fixture with networks that are loaded in advance, because a place shows only an ad
// that is ready when it asks.
class Sequencer : public AdsTest {
protected:
    // The listed networks have an interstitial ready (Chartboost at every location).
    void ready(const std::vector<Network>& which) {
        std::vector<std::pair<Network, AdKind>> pairs;
        for (Network n : which) pairs.push_back({n, AdKind::Interstitial});
        nw::ads::AdSettings s;
        for (auto& n : s.networks)
            for (auto& u : n.units) u.latency = 0;
        for (auto [n, k] : pairs) s.network(n).unit(k).fills = true;
        // Installed before the requests below, which are answered according to these fills.
        nw::ads::installSettings(s);
        // Each case starts from a network that has not refused a load yet (no backoff).
        game::AdMob_Quellix::refusals = 0;
        // With the banner switch on, no interstitial is requested at all, a state that the failure
        // test depends on.
        if (!Ids::BannerView) game::AdMob_Quellix::RequestInterstitial();
        nw::videonet::initialize("game", false);
        nw::applovin::preloadInterstitial();
        // Chartboost caches by location, so each name a place may use needs a request of its own.
        for (const char* loc : {"MainMenuEnd", "Static", "GameLoopEnd"})
            nw::chartboost::cacheInterstitial(loc);
        // Latency is zero, but the loads still need a frame to complete.
        step(1);
    }
    // The location is assigned after the component was added, so anything that ran while adding it
    // saw the default location.
    AdsCallerQuellix& caller(Loc where) {
        auto& c = make("place").addComponent<AdsCallerQuellix>();
        c.adLocation = where;
        return c;
    }
};

TEST_F(Sequencer, APlaceAsksTheProbeOnlyWithAdsOnAndTheDeviceReachable) {
    auto& probe = make("probe").addComponent<game::CheckInternetConnectivity_Quellix>();
    silentProbe();
    struct Case {
        bool adsOn;
        const char* reach;
        bool asked;
    };
    const Case cases[] = {{false, "wifi", false}, {true, "none", false}, {true, "carrier", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reach);
        Ids::AdsOn = c.adsOn;
        nw::setReachabilitySetting(c.reach);
        auto& place = caller(Loc::Pause);
        // Switching the object off and on runs its enabling step again, this time with the
        // location set, and that is what asks the probe.
        place.gameObject().setActive(false);
        place.gameObject().setActive(true);
        EXPECT_EQ(probe.busy, c.asked);
        // A silent check ends after about 61 frames, so 70 leave the probe free for the next row.
        step(70);  // the check times out
        EXPECT_FALSE(probe.busy);
    }
}

TEST_F(Sequencer, EachPlaceServesItsRecipe) {
    struct Case {
        const char* name;
        Loc where;
        bool staticAds;
        bool cb;
        int adsCount;
        std::vector<Network> readyNets;
        int shown;
        int adsCountAfter;
    };
    // At a count of 0 the main menu shows nothing and only moves the count to 1; later visits
    // serve an ad and leave it alone. Selection and game end add one on each visit, and pause does
    // not count. With static ads off, the main menu and selection show nothing, while pause and
    // game end still serve. Pause prefers VideoNet, then AppLovin, then AdMob, and passes over a
    // ready Chartboost.
    const Case cases[] = {
        {"first main menu", Loc::MainMenu, true, false, 0, {Network::AdMob}, kNone, 1},
        {"main menu", Loc::MainMenu, true, false, 1, {Network::AdMob}, kAdMob, 1},
        {"main menu, static off", Loc::MainMenu, false, false, 1, {Network::AdMob}, kNone, 1},
        {"main menu, chartboost",
         Loc::MainMenu,
         true,
         true,
         2,
         {Network::AdMob, Network::Chartboost},
         kChartboost,
         2},
        {"main menu, chartboost off",
         Loc::MainMenu,
         true,
         false,
         2,
         {Network::Chartboost},
         kNone,
         2},
        {"selection", Loc::Selection, true, false, 0, {Network::AdMob}, kAdMob, 1},
        {"selection, static off", Loc::Selection, false, true, 3, {Network::Chartboost}, kNone, 4},
        {"pause, videonet first",
         Loc::Pause,
         false,
         false,
         0,
         {Network::AdMob, Network::AppLovin, Network::VideoNet},
         kVideoNet,
         0},
        {"pause, applovin next",
         Loc::Pause,
         false,
         false,
         0,
         {Network::AdMob, Network::AppLovin},
         kAppLovin,
         0},
        {"pause, admob last", Loc::Pause, false, false, 0, {Network::AdMob}, kAdMob, 0},
        {"pause, nothing", Loc::Pause, true, true, 0, {Network::Chartboost}, kNone, 0},
        {"game end", Loc::GameEnd, false, false, 0, {Network::AdMob}, kAdMob, 1},
        {"game end, chartboost",
         Loc::GameEnd,
         false,
         true,
         5,
         {Network::Chartboost, Network::AdMob},
         kChartboost,
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ids::StaticAds = c.staticAds;
        Ids::CB_Promotion = c.cb;
        Ids::adsCount = c.adsCount;
        // Both values outlive a row: a game end leaves the key at 1 and a pause leaves the clock
        // stopped.
        nw::prefs().setInt("AdsShow", 0);
        nw::Time::setTimeScale(1);
        ready(c.readyNets);
        auto& place = caller(c.where);
        place.onConnectivity(true);
        EXPECT_EQ(showing(), c.shown);
        EXPECT_EQ(Ids::adsCount, c.adsCountAfter);
        EXPECT_EQ(nw::prefs().getInt("AdsShow"), c.where == Loc::GameEnd ? 1 : 0);
        EXPECT_FLOAT_EQ(nw::Time::timeScale(), c.where == Loc::Pause ? 0 : 1)
            << "the pause place stops the game whether or not it showed an ad";
        // Each of the three flags belongs to one place, so the selection rows expect none of them.
        EXPECT_EQ(place.isMainMenuEnd, c.where == Loc::MainMenu);
        EXPECT_EQ(place.isStatic, c.where == Loc::Pause);
        EXPECT_EQ(place.isGameLoopEnd, c.where == Loc::GameEnd);
        // An ad still on screen would be taken for the next row's result.
        watchToTheEnd();
    }
}

TEST_F(Sequencer, ABadConnectionOnlyTriesAdMobAndLeavesTheTimeScale) {
    ready({Network::VideoNet, Network::AdMob});
    auto& place = caller(Loc::Pause);
    place.onConnectivity(false);
    EXPECT_EQ(showing(), kAdMob);
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1);
    EXPECT_FALSE(place.isStatic) << "the place itself was not consulted";
    watchToTheEnd();

    ready({Network::VideoNet});
    // AdMob is tried first and has nothing, so the walk begins at slot 1 and goes on until
    // VideoNet can serve.
    place.count = 0;
    place.isGameLoopEnd = true;
    place.onConnectivity(false);
    EXPECT_EQ(showing(), kVideoNet) << "AdMob had none: the slots go on from count + 1";
}

TEST_F(Sequencer, ThePrioritySequenceWalksTheSlotsFromCount) {
    struct Case {
        const char* name;
        std::vector<int> slots;
        int count;
        std::vector<Network> readyNets;
        int shown;
        int countAfter;
    };
    const std::vector<int> defaults{0, 1, 2, 3};
    // A shown ad puts the count back to 0, and a walk that finds nothing ends at 4. Starting
    // values of 4 and -1 lie outside the slots and stay as they are. In the code 7 row, slot 0 has
    // no AdMob ad, so the count moves to 1; the unknown code there stops the walk, and VideoNet is
    // not asked although it is ready.
    const Case cases[] = {
        {"nothing ready", defaults, 0, {}, kNone, 4},
        {"chartboost off, admob next", defaults, 0, {Network::AdMob}, kAdMob, 0},
        {"from slot 2", defaults, 2, {Network::AdMob, Network::AppLovin}, kAppLovin, 0},
        {"from slot 3, videonet not reached", defaults, 3, {Network::VideoNet}, kNone, 4},
        {"count 4 runs nothing", defaults, 4, {Network::AdMob}, kNone, 4},
        {"count -1 runs nothing", defaults, -1, {Network::AdMob}, kNone, -1},
        {"code 7 ends the sequence", {1, 7, 2, 3}, 0, {Network::VideoNet}, kNone, 1},
        {"a code twice", {2, 2, 1, 3}, 0, {Network::AdMob}, kAdMob, 0},
        {"remote order", {3, 2, 1, 0}, 0, {Network::AdMob, Network::VideoNet}, kVideoNet, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ids::AdPriority0 = c.slots[0];
        Ids::AdPriority1 = c.slots[1];
        Ids::AdPriority2 = c.slots[2];
        Ids::AdPriority3 = c.slots[3];
        ready(c.readyNets);
        auto& place = caller(Loc::GameEnd);
        // Set by hand, as serving the place would do, because a Chartboost step needs a flag to
        // choose its location.
        place.isGameLoopEnd = true;
        place.count = c.count;
        place.AdSequence();
        EXPECT_EQ(showing(), c.shown);
        EXPECT_EQ(place.count, c.countAfter);
        watchToTheEnd();
    }
}

TEST_F(Sequencer, ChartboostNeedsItsSwitchAndAFlagToPickItsLocation) {
    Ids::CB_Promotion = true;
    ready({Network::Chartboost});
    auto& place = caller(Loc::GameEnd);
    // The switch is on and an ad is cached, so the missing flag is the only reason nothing shows.
    // The count stays at 0: the step does not pass to the next slot either.
    place.AdCallMnager(0);
    EXPECT_EQ(showing(), kNone) << "no flag set: the step does nothing";
    EXPECT_EQ(place.count, 0);
    place.isStatic = true;
    place.AdCallMnager(0);
    EXPECT_EQ(showing(), kChartboost);
    // The static flag leads to the location of that name, one of the three that ready() cached.
    EXPECT_EQ(networks().showing()->place, "Static");
}

TEST_F(Sequencer, AnAdMobFailureIsLoggedAndEndsTheSequence) {
    Ids::BannerView = true;  // no interstitial was ever requested
    ready({Network::VideoNet});
    auto& place = caller(Loc::GameEnd);
    place.isGameLoopEnd = true;
    // Starts at AdMob's slot, so the failure is the first thing the sequence meets.
    place.count = 1;
    nw::Log::clear();
    place.AdSequence();
    EXPECT_EQ(showing(), kNone) << "VideoNet in slot 2 is not reached";
    // An AdMob that merely has no ad lets the walk go on, but a raised failure ends it where it
    // stands.
    EXPECT_EQ(place.count, 1);
    EXPECT_TRUE(nw::Log::contains("no AdMob interstitial has been requested", nw::LogLevel::Error));
    // The same broken AdMob does no harm here, since VideoNet serves before the recipe gets that
    // far.
    place.ShowPauseAd();
    EXPECT_EQ(showing(), kVideoNet) << "the recipe asks VideoNet first";
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

TEST_F(Sequencer, APauseAnsweredAfterTheGameResumedLeavesItRunning) {
    ready({Network::VideoNet});
    auto& place = caller(Loc::Pause);
    place.gameObject().setActive(false);  // resumed while the probe was still out
    nw::Time::setTimeScale(1);
    // The late answer still shows its ad, but an inactive place may not stop the clock; nothing
    // would be left on screen to start it again.
    place.onConnectivity(true);
    EXPECT_EQ(showing(), kVideoNet);
    watchToTheEnd();
    // Read after the ad has ended, so this covers both its showing and its closing.
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1);
}

}  // namespace
}  // namespace ads_test
