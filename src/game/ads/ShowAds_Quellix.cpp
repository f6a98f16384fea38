// The facade's operations.
#include "game/ads/ShowAds_Quellix.h"

#include "game/ads/AdMob_Quellix.h"
#include "game/ads/Data_Quellix.h"
#include "game/progress/SceneHelpers.h"
#include "platform/ads/AppLovin.h"
#include "platform/ads/Chartboost.h"
#include "platform/ads/VideoNet.h"
#include "platform/core/Log.h"
#include "platform/services/Toast.h"

namespace game {

namespace cb = nw::chartboost;
using nw::ads::ShowResult;

// Turns button presses into calls on Chartboost, AdMob, AppLovin and VideoNet. start asks
// Chartboost to fill the locations that the later operations show from. Rewarded VideoNet videos
// end in HandleShowResult, which pays through the reward routing, whereas an AppLovin reward
// arrives through that network's own events.
nw::Ref<ShowAds_Quellix> ShowAds_Quellix::Instance;

namespace {
// With nothing cached, the press shows no ad and only requests one, which a later press can show
// once it has arrived.
void showOrCache(const char* location) {
    if (cb::hasInterstitial(location))
        cb::showInterstitial(location);
    else
        cb::cacheInterstitial(location);
}
}  // namespace

void ShowAds_Quellix::awake() {
    // The first facade awake becomes `Instance`; a later one does not replace it while that
    // reference holds.
    if (!Instance) Instance = *this;
}

void ShowAds_Quellix::start() {
    for (const char* loc : {"MainMenuEnd", "MainMenuStart", "Static", "GameLoopEnd"}) {
        // Only locations without an ad are requested, so the log line below is also skipped when
        // "MainMenuStart" is already filled.
        if (cb::hasInterstitial(loc)) continue;
        cb::cacheInterstitial(loc);
        // Converted to std::string because == between two const char pointers would compare
        // addresses, not text.
        if (std::string(loc) == "MainMenuStart") nw::Log::info("Cache ChartBoost MM Start");
    }
}

void ShowAds_Quellix::ChartBoostMMEnd() {
    showOrCache("MainMenuEnd");
}
void ShowAds_Quellix::ChartBoostGLEnd() {
    showOrCache("GameLoopEnd");
}
void ShowAds_Quellix::ChartBoostStatic() {
    showOrCache("Static");
}

// Makes the same choice as showOrCache, written out so that each outcome is logged.
void ShowAds_Quellix::ChartBoost() {
    nw::Log::info("ChartBoost MainMenuStart");
    if (cb::hasInterstitial("MainMenuStart")) {
        cb::showInterstitial("MainMenuStart");
        nw::Log::info("ChartBoost Shown MainMenuStart");
    } else {
        nw::Log::info("ChartBoost not available MainMenuStart");
        cb::cacheInterstitial("MainMenuStart");
    }
}

void ShowAds_Quellix::AdMobBanner() {
    AdMob_Quellix::RequestBanner();
}

void ShowAds_Quellix::AdMobInterstitial() {
    // Keeps a std::exception thrown by the AdMob calls from escaping into the button event; it is
    // logged instead. When no interstitial is ready, the press does nothing.
    try {
        if (AdMob_Quellix::IsInterstitialReady()) AdMob_Quellix::ShowInterstitial();
    } catch (const std::exception& e) {
        nw::Log::error(std::string("AdMob interstitial: ") + e.what());
    }
}

void ShowAds_Quellix::HideAdMobBanner() {
    AdMob_Quellix::HideBanner();
}
void ShowAds_Quellix::DestroyAdMobBanner() {
    AdMob_Quellix::DestroyBanner();
}

void ShowAds_Quellix::ShowAppLovin() {
    // Does not load an ad when none is there: Lovin_Quellix preloads one at start and another
    // whenever an ad appears.
    if (nw::applovin::hasPreloadedInterstitial()) nw::applovin::showInterstitial();
}

void ShowAds_Quellix::ShowVungle() {
    setActive(rewarded, false);
    setActive(simple, false);
}

void ShowAds_Quellix::ShowAppLovinRewarded() {
    // No result is handled here. The reward comes as an approval event to Lovin_Quellix, which
    // passes it to Data_Quellix::RewardedAdWatched.
    if (nw::applovin::isRewardedInterstitialReady()) nw::applovin::showRewardedInterstitial();
}

void ShowAds_Quellix::ShowAppLovinBanner() {
    nw::applovin::showAd(nw::applovin::kCenter, nw::applovin::kBottom);
}
void ShowAds_Quellix::HideAppLovinBanner() {
    nw::applovin::hideAd();
}
void ShowAds_Quellix::DestroyAppLovinBanner() {}

void ShowAds_Quellix::ShowVideoNet() {
    // Tested before `simple` is switched on, so that object does not appear for a press that shows
    // no video.
    if (!nw::videonet::isReady()) return;
    setActive(simple, true);
    // Shown without a result callback, so this video pays nothing however it ends.
    nw::videonet::show();
}

void ShowAds_Quellix::ShowVideoNetRewardedAd() {
    if (!nw::videonet::isReady("rewardedVideo")) return;
    // The callback runs later, when the facade may be gone. It holds a reference that it tests
    // first, rather than a bare `this`; if the reference is empty the result is dropped, reward
    // included.
    nw::Ref<ShowAds_Quellix> self = *this;
    nw::videonet::show("rewardedVideo", [self](ShowResult r) {
        if (self) self->HandleShowResult(r);
    });
}

// Tries AppLovin before VideoNet, the reverse of ads::requestRewardedVideo. Each successful branch
// returns, so one press leads to one video or, with neither network ready, to the toast.
void ShowAds_Quellix::ShowRewardedAd() {
    if (nw::applovin::isRewardedInterstitialReady()) {
        nw::applovin::showRewardedInterstitial();
        return;
    }
    if (nw::videonet::isReady("rewardedVideo")) {
        nw::Ref<ShowAds_Quellix> self = *this;
        nw::videonet::show("rewardedVideo", [self](ShowResult r) {
            if (self) self->HandleShowResult(r);
        });
        return;
    }
    nw::showToast("Video ad not available at this time");
}

// Called by the VideoNet callbacks above. Only Finished pays; a failed or skipped video gives the
// player a toast and leaves the reward routing alone.
void ShowAds_Quellix::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            nw::showToast("The ad failed to load");
            nw::Log::error("The ad failed to be shown.");
            break;
        case ShowResult::Skipped:
            nw::Log::info("The ad was skipped before reaching the end.");
            nw::showToast("try again to get reward");
            break;
        case ShowResult::Finished:
            nw::Log::info("The ad was successfully shown.");
            // Nothing here knows which screen the video was for, so the saved request keys decide
            // who is paid.
            Data_Quellix::RewardedAdWatched();
            nw::showToast("Reward hase added");
            break;
    }
}

const nw::WiringTable& ShowAds_Quellix::wiring() {
    using S = ShowAds_Quellix;
    // Built on the first call and reused after that. HandleShowResult is not listed: it needs a
    // result argument and is reached from code, not from a button.
    static const auto w = nw::Wiring<S>()
                              .ref(NW_NAMED(S, simple))
                              .ref(NW_NAMED(S, rewarded))
                              .op(NW_NAMED(S, ChartBoostMMEnd))
                              .op(NW_NAMED(S, ChartBoostGLEnd))
                              .op(NW_NAMED(S, ChartBoostStatic))
                              .op(NW_NAMED(S, ChartBoost))
                              .op(NW_NAMED(S, AdMobBanner))
                              .op(NW_NAMED(S, AdMobInterstitial))
                              .op(NW_NAMED(S, HideAdMobBanner))
                              .op(NW_NAMED(S, DestroyAdMobBanner))
                              .op(NW_NAMED(S, ShowAppLovin))
                              .op(NW_NAMED(S, ShowVungle))
                              .op(NW_NAMED(S, ShowAppLovinRewarded))
                              .op(NW_NAMED(S, ShowAppLovinBanner))
                              .op(NW_NAMED(S, HideAppLovinBanner))
                              .op(NW_NAMED(S, DestroyAppLovinBanner))
                              .op(NW_NAMED(S, ShowVideoNet))
                              .op(NW_NAMED(S, ShowVideoNetRewardedAd))
                              .op(NW_NAMED(S, ShowRewardedAd));
    return w.table();
}

}  // namespace game
