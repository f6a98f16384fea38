// The AdMob layer: the banner layout mapped by name, the first interstitial (or "Create"
// with the banner view on), a new load after every negative check and every show, and the
// event lines.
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
    void start(bool bannerView, game::BannerPosition pos = game::BannerPosition::Bottom) {
        game::AdsIds_Quellix::BannerView = bannerView;
        AdMob_Quellix::bannerPosition = pos;
        nw::Log::clear();
        build([](nw::Scene& s) { s.create("AdMob").addComponent<AdMob_Quellix>(); });
        step(1);
    }
};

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
    AdMob_Quellix::RequestBanner();
    EXPECT_EQ(AdMob_Quellix::bannerView->position(), AdPosition::Center);
}

TEST_F(AdMob, StartingRequestsTheFirstInterstitialUnlessTheBannerViewIsOn) {
    fills({{Network::AdMob, AdKind::Interstitial}});
    start(true);
    EXPECT_TRUE(nw::Log::contains("Create"));
    EXPECT_FALSE(AdMob_Quellix::interstitial);
    EXPECT_THROW(AdMob_Quellix::IsInterstitialReady(), std::exception);

    start(false);
    ASSERT_TRUE(AdMob_Quellix::interstitial);
    step(1);
    EXPECT_TRUE(nw::Log::contains("HandleInterstitialLoaded event received."));
    ASSERT_TRUE(AdMob_Quellix::IsInterstitialReady());
    auto shown = AdMob_Quellix::interstitial;
    AdMob_Quellix::ShowInterstitial();
    EXPECT_NE(AdMob_Quellix::interstitial, shown) << "the next one is loading at once";
    EXPECT_TRUE(networks().isLoading(Network::AdMob, AdKind::Interstitial, ""));
    EXPECT_TRUE(nw::Log::contains("HandleInterstitialOpened event received"));
    watchToTheEnd();
    EXPECT_TRUE(nw::Log::contains("HandleInterstitialClosed event received"));
}

TEST_F(AdMob, ANegativeCheckStartsANewLoadAndFailuresAreLogged) {
    start(false);
    step(1);
    EXPECT_TRUE(
        nw::Log::contains("HandleInterstitialFailedToLoad event received with message: No fill"));
    auto first = AdMob_Quellix::interstitial;
    EXPECT_FALSE(AdMob_Quellix::IsInterstitialReady());
    EXPECT_NE(AdMob_Quellix::interstitial, first);
}

TEST_F(AdMob, ABannerLogsItsLoadOnce) {
    fills({{Network::AdMob, AdKind::Banner}});
    start(false);
    AdMob_Quellix::HideBanner();  // before any banner: nothing to act on
    AdMob_Quellix::RequestBanner();
    step(3);
    int loaded = 0;
    for (const auto& l : nw::Log::lines()) loaded += l.text == "HandleAdLoaded event received.";
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(AdMob_Quellix::bannerView->visible());
    AdMob_Quellix::HideBanner();
    EXPECT_FALSE(AdMob_Quellix::bannerView->visible());
}

TEST_F(AdsTest, ALoadingPanelRemovesItselfShortlyAfterItShows) {
    build([](nw::Scene& s) { s.create("loading").addComponent<game::DestroyAdsLoadPannel>(); });
    step(15);
    EXPECT_TRUE(scene().findAny("loading"));
    step(10);
    EXPECT_FALSE(scene().findAny("loading"));
}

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
