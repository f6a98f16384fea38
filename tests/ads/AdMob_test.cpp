// The AdMob layer: the banner layout mapped by name, the first interstitial (or "Create"
// with the banner view on), a new load after every show, a refused load retried with backoff
// and logged once, and the event lines.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "game/ads/DestroyAdsLoadPannel.h"
#include "platform/core/Log.h"

namespace ads_test {
namespace {

using game::AdMob_Quellix;
using nw::admob::AdPosition;

class AdMob : public AdsTest {
protected:
    // Both settings are statics, so they are in place before the scene is built and the component
    // starts. Clearing the log first means a test sees only the lines of its own latest start.
    void start(bool bannerView, game::BannerPosition pos = game::BannerPosition::Bottom) {
        game::AdsIds_Quellix::BannerView = bannerView;
        AdMob_Quellix::bannerPosition = pos;
        nw::Log::clear();
        build([](nw::Scene& s) { s.create("AdMob").addComponent<AdMob_Quellix>(); });
        step(1);
    }
};

// The order of the rows matters: the last value matches no name and leaves the static as the row
// before set it, so Center is expected there only because Center came just before.
TEST_F(AdMob, TheBannerPositionMapsByName) {
    const std::pair<game::BannerPosition, AdPosition> cases[] = {
        {game::BannerPosition::Bottom, AdPosition::Bottom},
        {game::BannerPosition::Top, AdPosition::Top},
        {game::BannerPosition::Center, AdPosition::Center},
        {static_cast<game::BannerPosition>(9), AdPosition::Center},  // out of range: unchanged
    };
    for (auto [mine, theirs] : cases) {
        start(false, mine);
        EXPECT_EQ(AdMob_Quellix::adPosition, theirs);
    }
    // The banner takes its place from the static the loop left behind, so it also shows that the
    // mapped value reaches the banner itself.
    AdMob_Quellix::RequestBanner();
    EXPECT_EQ(AdMob_Quellix::bannerView->position(), AdPosition::Center);
}

TEST_F(AdMob, StartingRequestsTheFirstInterstitialUnlessTheBannerViewIsOn) {
    fills({{Network::AdMob, AdKind::Interstitial}});
    start(true);
    EXPECT_TRUE(nw::Log::contains("Create"));
    EXPECT_FALSE(AdMob_Quellix::interstitial);
    // With the banner view on no interstitial was ever requested, and asking whether one is ready
    // throws instead of answering false, so callers need a request first.
    EXPECT_THROW(AdMob_Quellix::IsInterstitialReady(), std::exception);

    start(false);
    ASSERT_TRUE(AdMob_Quellix::interstitial);
    step(1);
    EXPECT_TRUE(nw::Log::contains("HandleInterstitialLoaded event received."));
    ASSERT_TRUE(AdMob_Quellix::IsInterstitialReady());
    // Showing replaces the static with a new request, so the old one is held here to tell the two
    // apart afterwards.
    auto shown = AdMob_Quellix::interstitial;
    AdMob_Quellix::ShowInterstitial();
    EXPECT_NE(AdMob_Quellix::interstitial, shown) << "the next one is loading at once";
    EXPECT_TRUE(networks().isLoading(Network::AdMob, AdKind::Interstitial, ""));
    EXPECT_TRUE(nw::Log::contains("HandleInterstitialOpened event received"));
    watchToTheEnd();
    EXPECT_TRUE(nw::Log::contains("HandleInterstitialClosed event received"));
}

TEST_F(AdMob, ARefusedLoadIsRetriedWithBackoffAndLoggedOnce) {
    const std::string refused =
        "HandleInterstitialFailedToLoad event received with message: No fill";
    // Compares whole lines, so only this exact message counts; each match adds 1.
    auto refusalsLogged = [&] {
        int n = 0;
        for (const auto& l : nw::Log::lines()) n += l.text == refused;
        return n;
    };
    start(false);
    step(1);
    EXPECT_EQ(refusalsLogged(), 1);
    auto first = AdMob_Quellix::interstitial;
    // The ad places keep asking (every panel, every pause): within the wait nothing is loaded.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(AdMob_Quellix::IsInterstitialReady());
        step(60);
    }
    EXPECT_EQ(AdMob_Quellix::interstitial, first);
    EXPECT_EQ(AdMob_Quellix::refusals, 1);
    step(70);  // 5 s after the refusal the layer tries again by itself, and waits twice as long
    EXPECT_NE(AdMob_Quellix::interstitial, first);
    EXPECT_EQ(AdMob_Quellix::refusals, 2);
    EXPECT_EQ(refusalsLogged(), 1) << "logged once, not every few seconds";
    // The wait is 5 seconds doubled for each further refusal and capped at 300: the seventh would
    // be 5 * 64 = 320 and is cut to 300. The fortieth checks that a long run of refusals stays at
    // the cap.
    const std::pair<int, float> waits[] = {{1, 5}, {2, 10}, {3, 20}, {7, 300}, {40, 300}};
    for (auto [n, wait] : waits) EXPECT_FLOAT_EQ(AdMob_Quellix::retryWait(n), wait) << n;

    // Once the network fills again the next retry loads, and a later refusal is logged anew.
    fills({{Network::AdMob, AdKind::Interstitial}});
    // Eleven seconds outlast the 10 second wait that follows the second refusal. The load that
    // then succeeds sets the count back to 0, which is what lets the next refusal be logged.
    step(60 * 11);
    EXPECT_TRUE(AdMob_Quellix::IsInterstitialReady());
    EXPECT_EQ(AdMob_Quellix::refusals, 0);
    // The fills go before the show, because showing asks for the next ad at once and that request
    // is the one to be refused.
    fills({});
    AdMob_Quellix::ShowInterstitial();
    watchToTheEnd();
    step(2);
    EXPECT_EQ(refusalsLogged(), 2);
}

TEST_F(AdMob, ABannerLogsItsLoadOnce) {
    fills({{Network::AdMob, AdKind::Banner}});
    start(false);
    AdMob_Quellix::HideBanner();  // before any banner: nothing to act on
    AdMob_Quellix::RequestBanner();
    // Several frames pass so that a load reported again on a later frame would push the count over
    // one.
    step(3);
    int loaded = 0;
    for (const auto& l : nw::Log::lines()) loaded += l.text == "HandleAdLoaded event received.";
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(AdMob_Quellix::bannerView->visible());
    AdMob_Quellix::HideBanner();
    EXPECT_FALSE(AdMob_Quellix::bannerView->visible());
}

// At 60 frames a second the panel is still there after 15 frames, a quarter of a second, and gone
// by 25, a little over 0.4 seconds.
TEST_F(AdsTest, ALoadingPanelRemovesItselfShortlyAfterItShows) {
    build([](nw::Scene& s) { s.create("loading").addComponent<game::DestroyAdsLoadPannel>(); });
    step(15);
    EXPECT_TRUE(scene().findAny("loading"));
    step(10);
    EXPECT_FALSE(scene().findAny("loading"));
}

// The rows run in order on shared statics, and the last depends on the one before. Created
// offline, the ids keep AdsOn from that row, but slot 1 goes from 7 back to 1 and CB_Promotion
// back to false. The first row shows that offline the installed values are not used at all.
TEST_F(AdsTest, TheIdsReadTheSwitchesOnlineAndKeepThemOffline) {
    using Ids = game::AdsIds_Quellix;
    struct Case {
        const char* reach;
        const char* remote;
        std::vector<int> slots;
        bool adsOn, cb;
    };
    const Case cases[] = {
        {"none",
         R"({"AdsOn": true, "CB_promotion": true, "AdPriority0": 3})",
         {0, 1, 2, 3, 4},
         false,
         false},
        {"wifi", "{}", {0, 1, 2, 3, 4}, false, false},
        {"wifi",
         R"({"AdsOn": true, "CB_promotion": true, "AdPriority1": 7})",
         {0, 7, 2, 3, 4},
         true,
         true},
        {"none", "{}", {0, 1, 2, 3, 4}, true, false},  // AdsOn kept from the last creation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reach) + " " + c.remote);
        nw::setReachabilitySetting(c.reach);
        nw::remote::installRemoteSettings(c.remote, "test");
        build([](nw::Scene& s) {
            auto& ids = s.create("ids").addComponent<Ids>();
            // The unit id is set on the component while the scene is built; the last check of the
            // row shows that it has reached the static the ad layer reads.
            ids.adMobInterstitial = "unit";
        });
        EXPECT_EQ((std::vector<int>{Ids::AdPriority0, Ids::AdPriority1, Ids::AdPriority2,
                                    Ids::AdPriority3, Ids::AdPriority4}),
                  c.slots);
        EXPECT_EQ(Ids::AdsOn, c.adsOn);
        EXPECT_EQ(Ids::CB_Promotion, c.cb);
        EXPECT_EQ(AdMob_Quellix::interstitialID, "unit");
    }
}

}  // namespace
}  // namespace ads_test
