// Paying rewarded videos: every routing rule with keys left over from earlier requests, the
// AppLovin event texts (malformed reward approvals, muting, the reload allowance, offline),
// the coin store's pack counters and the facade's rewarded video with its toasts.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "game/ads/CoinStorePanel.h"
#include "game/ads/Data_Quellix.h"
#include "game/ads/Lovin_Quellix.h"
#include "game/ads/ShowAds_Quellix.h"
#include "game/menus/VehicleSelection.h"
#include "game/mission/GameManager.h"
#include "game/progress/Keys.h"
#include "platform/ads/AppLovin.h"
#include "platform/ads/VideoNet.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "scenes/GameScenes.h"

namespace ads_test {
namespace {

namespace keys = game::keys;
using game::CoinStorePanel;
using game::Data_Quellix;

// Pays rewards through each entry the game has: the routing called directly, the garage's buttons,
// AppLovin's event texts, the coin store and the facade. Preference keys say what a video was
// watched for, and the routing picks the receiver from them, so the tests set those keys and
// compare the coin balance before and after. The balance is shared by the receivers, so most
// checks use the difference and not the total.
int coins() {
    return nw::prefs().getInt(keys::Coins);
}

// Runs the routing inside the real scenes with no network filling, so what is paid depends on the
// keys and on the objects the scene holds.
class Routing : public AdsTest {
protected:
    void load(int scene) {
        settingsFiles("");
        scenes::registerGameScenes(engine);
        engine.loadScene(scene);
        step(2);
    }
    // Writes all six keys each time, so a row of a table never inherits a value from the row
    // before it.
    void keysAre(int garage, int watchad, int watchadvehicle, int sceneno, int doubled,
                 int carryOn) {
        auto& p = nw::prefs();
        p.setInt(keys::carselectionpanel, garage);
        p.setInt(keys::watchad, watchad);
        p.setInt(keys::watchadvehicle, watchadvehicle);
        p.setInt(keys::Sceneno, sceneno);
        p.setInt(keys::doublereward, doubled);
        p.setInt(keys::WatchADtoContiou, carryOn);
    }
};

TEST_F(Routing, MenuRulesPayTheGarageOrTheCoinStore) {
    load(keys::MainMenuScene);
    // Both panels are opened and given a frame before the lookups, and the assertion then rejects
    // a missing garage or store.
    scene().findAny("vehicleSelectionPanel")->setActive(true);
    scene().findAny("storePanel")->setActive(true);
    step(1);
    auto* garage = engine.findObjectOfType<game::VehicleSelection>();
    auto* store = engine.findObjectOfType<CoinStorePanel>();
    ASSERT_TRUE(garage && store);
    // The six numbers after the name go to keysAre() in the same order, storePack is the pack
    // pressed in the store, and the last three fields are the expected outcome.
    struct Case {
        const char* name;
        int garage, watchad, watchadvehicle, sceneno, doubled, carryOn;
        int storePack;
        int coinsGained;
        bool unlocks;
        int packCount;
    };
    // In the second row the coin key and the unlock key are both 1: the garage pays 500 and
    // unlocks nothing, so coins are checked first. With the garage key at 0 the same leftovers are
    // ignored and store pack 1 pays its 500. Pack 2 gains no coins from one video, only a count.
    // With the scene number at 2, nothing is paid although pack 1 was pressed.
    const Case cases[] = {
        {"rule 1: garage coins", 1, 1, 0, 1, 0, 0, 2, 500, false, 0},
        {"rule 1 wins over the store's press", 1, 1, 1, 1, 0, 0, 2, 500, false, 0},
        {"rule 2: garage unlock", 1, 0, 1, 1, 0, 0, 2, 0, true, 0},
        {"rule 6: garage closed, keys left over", 0, 1, 1, 1, 0, 0, 1, 500, false, 0},
        {"rule 6: the store's pack 2", 0, 0, 0, 1, 1, 1, 2, 0, false, 1},
        {"rule 6 with no pack pressed", 0, 0, 0, 1, 0, 0, 0, 0, false, 0},
        {"mission keys outside a mission", 0, 0, 0, 2, 0, 0, 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keysAre(c.garage, c.watchad, c.watchadvehicle, c.sceneno, c.doubled, c.carryOn);
        // From zero, one video can only bring the count to 1, which keeps the pack's own payout
        // out of the coin column.
        store->v2Count = 0;
        store->currentReward = c.storePack;
        ASSERT_TRUE(garage->watchvideoadunlock);
        // Shown again for each row, because an unlock is recognised by this object being hidden.
        garage->watchvideoadunlock->setActive(true);
        int before = coins();
        Data_Quellix::RewardedAdWatched();
        EXPECT_EQ(coins() - before, c.coinsGained);
        EXPECT_EQ(!garage->watchvideoadunlock->activeSelf(), c.unlocks);
        EXPECT_EQ(store->v2Count, c.packCount);
    }
}

TEST_F(Routing, MissionRulesPayTheCoinsTheDoubleOrTheContinue) {
    nw::prefs().setInt(keys::Mode, 0);
    load(keys::MissionScene);
    game::GameManager& gm = *game::GameManager::instance;
    gm.Savepoint = true;
    struct Case {
        const char* name;
        int doubled, carryOn;
        int coinsGained;
        bool doubles;
        bool continues;
    };
    // With both keys set neither mission rule applies. The choice falls through to the store, and
    // as this scene has none, nothing is paid, doubled or continued.
    const Case cases[] = {
        {"rule 3: coins", 0, 0, 500, false, false},
        {"rule 4: double reward", 1, 0, 0, true, false},
        {"rule 5: continue", 0, 1, 0, false, true},
        {"both set: the store rule, absent here", 1, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keysAre(0, 1, 0, 2, c.doubled, c.carryOn);  // a garage press from before the mission
        // The button and the panel are shown again for each row, since both outcomes are
        // recognised by one of them disappearing.
        gm.button[2]->setActive(true);
        gm.WatchVideoAdPanel->setActive(true);
        int before = coins();
        Data_Quellix::RewardedAdWatched();
        EXPECT_EQ(coins() - before, c.coinsGained);
        EXPECT_EQ(!gm.button[2]->activeSelf(), c.doubles);
        EXPECT_EQ(!gm.WatchVideoAdPanel->activeSelf(), c.continues);
        if (c.continues) {
            EXPECT_EQ(nw::prefs().getInt(keys::WatchADtoContiou), 0);
        }
    }
}

TEST_F(Routing, TheGaragesVideosPayOnceByEitherNetwork) {
    // Counts lines whose whole text matches. A substring search would count the App Lovin line's
    // neighbours too loosely and could not tell one message from two.
    auto countLines = [](const std::string& text) {
        int n = 0;
        for (const auto& l : nw::Log::lines()) n += l.text == text;
        return n;
    };
    settingsFiles(R"({"reachability": "wifi"})");  // whatever the machine's own interfaces say
    scenes::registerGameScenes(engine);
    engine.loadScene(keys::MainMenuScene);
    step(2);
    scene().findAny("vehicleSelectionPanel")->setActive(true);
    for (Network n : {Network::VideoNet, Network::AppLovin}) {
        const char* network = nw::ads::networkName(n);
        SCOPED_TRACE(network);
        // The fills are installed after the scene has loaded, since loading reads the settings
        // file, and before the loads below, which are answered from them.
        fills({{n, AdKind::Rewarded}});
        // Both networks are asked on each pass though only one fills, so the garage has to find
        // the one that is ready.
        nw::videonet::initialize("game", false);
        nw::applovin::loadRewardedInterstitial();
        step(1);
        auto* garage = engine.findObjectOfType<game::VehicleSelection>();
        int before = coins();
        nw::Log::clear();
        garage->BuyCoinPack1();
        watchToTheEnd();
        step(2);
        EXPECT_EQ(coins() - before, 500);
        // One line for VideoNet and none for AppLovin: the coin video was shown by the chosen
        // network alone.
        EXPECT_EQ(countLines("The ad was successfully shown."),
                  std::string(network) == "VideoNet" ? 1 : 0);

        garage->watchvideoadunlock->setActive(true);
        nw::Log::clear();
        garage->watchvideoadtounlock();
        bool videoNet = std::string(network) == "VideoNet";
        // Counted straight after the call, before the video is watched out, and the log was
        // cleared just before, so the line belongs to this request.
        EXPECT_EQ(countLines(videoNet ? "The ad was successfully shown."
                                      : "The ad was successfully shown App Lovin"),
                  1);
        watchToTheEnd();
        step(2);
        EXPECT_FALSE(garage->watchvideoadunlock->activeSelf()) << "unlocked";
        // The 500 is still that of the coin pack above, as the starting balance was read before
        // both videos; a payment for the unlock would make it 1000.
        EXPECT_EQ(coins() - before, 500) << "no coins for the unlock";
    }
}

// Feeds event texts straight to the receiver, so each event can be tried without an ad that would
// produce it.
class Lovin : public AdsTest {
protected:
    // Pack 1 is selected in the store because it pays 500 for a single video, which makes each
    // paid approval visible in the balance. The object's name is the one settle() gives as the
    // listener.
    Lovin() {
        fills({{Network::AppLovin, AdKind::Interstitial}});
        build([](nw::Scene& s) {
            s.create("AppLovinReceiver").addComponent<game::Lovin_Quellix>();
            s.create("store").addComponent<CoinStorePanel>().currentReward = 1;
        });
        step(1);
    }
    game::Lovin_Quellix& lovin() { return *engine.findObjectOfType<game::Lovin_Quellix>(); }
    bool reloading() { return networks().isLoading(Network::AppLovin, AdKind::Rewarded, ""); }
    // Installing the settings again also drops a load begun by the row before. Without that, an
    // unpaid row after a paid one would still find a reload running.
    void settle() {
        // Slow rewarded loads, so a started reload is seen loading.
        nw::ads::AdSettings s;
        s.network(Network::AppLovin).unit(AdKind::Rewarded).latency = 100;
        nw::ads::installSettings(s);
        nw::applovin::setUnityAdListener("AppLovinReceiver");
    }
};

TEST_F(Lovin, RewardApprovalsPayOnceOnlyWhenWellFormed) {
    settle();
    struct Case {
        const char* text;
        int gained;
    };
    // A reward needs at least three fields with a number in the second. The amount does not set
    // the payment: 10 and 2.5 both give 500, and a fourth field is ignored. A missing, empty or
    // non-numeric amount pays nothing.
    const Case cases[] = {
        {"REWARDAPPROVEDINFO|10|coins", 500},
        {"REWARDAPPROVEDINFO|2.5|coins|extra", 500},
        {"REWARDAPPROVEDINFO|10", 0},
        {"REWARDAPPROVEDINFO|ten|coins", 0},
        {"REWARDAPPROVEDINFO||coins", 0},
        {"REWARDAPPROVEDINFO", 0},
        {"LOADEDINTER", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        settle();
        nw::prefs().setString(keys::a, "");
        int before = coins();
        lovin().onAppLovinEventReceived(c.text);
        EXPECT_EQ(coins() - before, c.gained);
        EXPECT_EQ(reloading(), c.gained > 0) << "a paid reward loads the next video";
        // Finding the word at position 0 is a prefix test. The marker is written for malformed
        // approvals too, so it shows that the event was recognised, not that it was paid.
        bool approval = std::string(c.text).rfind("REWARDAPPROVEDINFO", 0) == 0;
        EXPECT_EQ(nw::prefs().getString(keys::a), approval ? "rewarded ad is called" : "");
    }
}

TEST_F(Lovin, ShownAdsMuteTheGameUntilTheyHide) {
    // The order matters: each event that restores the sound follows one that mutes it, so a volume
    // of 1 proves a change and not just the starting value.
    const std::pair<const char*, float> cases[] = {
        {"DISPLAYEDINTER", 0}, {"HIDDENINTER", 1}, {"VIDEOBEGAN", 0}, {"VIDEOSTOPPED", 1}};
    for (auto [text, volume] : cases) {
        SCOPED_TRACE(text);
        lovin().onAppLovinEventReceived(text);
        EXPECT_FLOAT_EQ(nw::AudioListener::volume(), volume);
    }
    lovin().onAppLovinEventReceived("DISPLAYEDINTER");
    // The load has no latency, so one frame is enough for the preloaded ad to arrive.
    step(1);
    EXPECT_TRUE(nw::applovin::hasPreloadedInterstitial()) << "the next one was preloaded";
}

TEST_F(Lovin, FailedLoadsAreRetriedAHundredTimesOutsideTheMenu) {
    settle();
    // No build index is negative, so the receiver takes itself to be outside the menu and the
    // allowance is not renewed.
    lovin().MenuSceneName = -100;  // not this scene
    lovin().count = 0;
    int reloads = 0;
    // One event more than the allowance. The first hundred each raise the count by one; the last
    // finds it at 100 and adds nothing.
    for (int i = 0; i < 101; ++i) {
        int before = lovin().count;
        lovin().onAppLovinEventReceived("LOADFAILED");
        reloads += lovin().count - before;
    }
    EXPECT_EQ(reloads, 100);
    EXPECT_EQ(lovin().count, 100);
    // Now the current scene counts as the menu: the count of 100 is reset and the failure is then
    // counted as the first, giving 1.
    lovin().MenuSceneName = scene().buildIndex();
    lovin().onAppLovinEventReceived("LOADFAILED");
    EXPECT_EQ(lovin().count, 1) << "the menu scene renews the allowance";

    nw::setReachabilitySetting("none");
    // Five is far below the limit, so being offline is the only thing left that can stop the count
    // from rising.
    lovin().count = 5;
    nw::prefs().setString(keys::a, "");
    lovin().onAppLovinEventReceived("LOADFAILED");
    lovin().onAppLovinEventReceived("REWARDAPPROVEDINFO|1|coins");
    EXPECT_EQ(lovin().count, 5) << "offline, an event changes nothing";
    EXPECT_EQ(nw::prefs().getString(keys::a), "");
}

TEST_F(AdsTest, CoinStorePacksCountTheirVideosAcrossRestarts) {
    build([](nw::Scene& s) {
        auto& panel = s.create("store").addComponent<CoinStorePanel>();
        panel.reward2Text = s.create("r2").addComponent<nw::Text>();
        panel.reward3Text = s.create("r3").addComponent<nw::Text>();
    });
    auto* store = engine.findObjectOfType<CoinStorePanel>();
    nw::prefs().setInt(keys::Coins, 0);
    store->currentReward = 2;
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        store->RewardUser();
        shown.push_back(store->reward2Text->text);
    }
    // Pack 2 pays on its fifth video and starts over, so the last text is 0 / 5 and not 5 / 5. The
    // 4000 coins below come from that one completed round.
    EXPECT_EQ(shown, (std::vector<std::string>{"1 / 5", "2 / 5", "3 / 5", "4 / 5", "0 / 5"}));
    EXPECT_EQ(coins(), 4000);
    EXPECT_EQ(nw::prefs().getInt(keys::Video2Count), 0);
    store->currentReward = 3;
    // Ten of the thirteen videos complete a round worth 20000, and the other three stay on the
    // counter.
    for (int i = 0; i < 13; ++i) store->RewardUser();
    EXPECT_EQ(coins(), 4000 + 20000);
    EXPECT_EQ(store->reward3Text->text, "3 / 10");

    // A new panel has to pick its count up from the preferences, which are the only thing it
    // shares with the first one.
    build([](nw::Scene& s) { s.create("store again").addComponent<CoinStorePanel>(); });
    auto* again = engine.findObjectOfType<CoinStorePanel>();
    EXPECT_EQ(again->v3Count, 3) << "the count survives a restart";
    again->currentReward = 3;
    // Three videos carried over plus these seven make the second round of ten, hence another
    // 20000.
    for (int i = 0; i < 7; ++i) again->RewardUser();
    EXPECT_EQ(coins(), 4000 + 40000);
    again->currentReward = 1;
    again->RewardUser();
    EXPECT_EQ(coins(), 4000 + 40000 + 500);
}

TEST_F(AdsTest, TheFacadesRewardedVideoToastsItsOutcome) {
    build([](nw::Scene& s) {
        s.create("facade").addComponent<game::ShowAds_Quellix>();
        s.create("store").addComponent<CoinStorePanel>().currentReward = 1;
    });
    auto* facade = engine.findObjectOfType<game::ShowAds_Quellix>();
    nw::Log::clear();
    // The fixture lets no network fill, so this first call covers the refusal.
    facade->ShowRewardedAd();
    EXPECT_TRUE(nw::Log::contains("toast: Video ad not available at this time"));

    // The fills come first, then the initialisation that starts the load, then a frame for the ad
    // to become ready; the facade can show only what is already loaded.
    fills({{Network::VideoNet, AdKind::Rewarded}});
    nw::videonet::initialize("game", false);
    step(1);
    int before = coins();
    facade->ShowRewardedAd();
    ASSERT_EQ(showing(), static_cast<int>(Network::VideoNet));
    watchToTheEnd();
    EXPECT_EQ(coins() - before, 500) << "paid through the routing";
    EXPECT_TRUE(nw::Log::contains("toast: Reward hase added"));
}

}  // namespace
}  // namespace ads_test
