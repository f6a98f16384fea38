// AdMob requests and their events.
#include "game/ads/AdMob_Quellix.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

using nw::admob::AdPosition;
using nw::admob::AdSize;

// All of this is static, so the ad places, the event handlers and the configuration share one
// banner and one interstitial without holding a reference to the behaviour. AdsIds_Quellix::awake
// fills in the ids and the layout, start turns the layout into AdMob's own types, and the load
// handlers keep refusals, retryAt and loading in step for update.
std::shared_ptr<nw::admob::BannerView> AdMob_Quellix::bannerView;
std::shared_ptr<nw::admob::InterstitialAd> AdMob_Quellix::interstitial;
std::string AdMob_Quellix::bannerID;
std::string AdMob_Quellix::interstitialID;
std::string AdMob_Quellix::appId;
BannerSize AdMob_Quellix::bannerSize = BannerSize::Banner;
BannerPosition AdMob_Quellix::bannerPosition = BannerPosition::Bottom;
std::optional<AdSize> AdMob_Quellix::adSize;
AdPosition AdMob_Quellix::adPosition = AdPosition::Top;
int AdMob_Quellix::refusals = 0;
float AdMob_Quellix::retryAt = 0;
bool AdMob_Quellix::loading = false;

// Doubles from 5 s for each refusal after the first: n = 1 gives 5, n = 3 gives 20, n = 6 gives
// 160, and n = 7 reaches 320, which is cut to 300. The loop stops once the limit is passed, so a
// long run of refusals cannot overflow the wait.
float AdMob_Quellix::retryWait(int n) {
    constexpr float kFirst = 5, kLongest = 300;
    float wait = kFirst;
    for (int i = 1; i < n && wait < kLongest; ++i) wait *= 2;
    return std::min(wait, kLongest);
}

// Must repeat the initial values above; a static added there needs a line here too, or it carries
// over a reset.
void AdMob_Quellix::resetStatics() {
    bannerView.reset();
    interstitial.reset();
    bannerID.clear();
    interstitialID.clear();
    appId.clear();
    bannerSize = BannerSize::Banner;
    bannerPosition = BannerPosition::Bottom;
    adSize.reset();
    adPosition = AdPosition::Top;
    refusals = 0;
    retryAt = 0;
    loading = false;
}

void AdMob_Quellix::start() {
    if (!appId.empty()) nw::admob::initialize(appId);
    // Only a root object is marked to survive scene loads; a child shares the fate of its parent.
    if (!transform().parent()) nw::dontDestroyOnLoad(gameObject());
    // Indexed by the BannerPosition value, so the order must match the names in that type's
    // wireConvert: 1 is Top in both. A value outside the table leaves adPosition as it was.
    static const AdPosition kPositions[] = {
        AdPosition::Bottom,     AdPosition::Top,         AdPosition::TopLeft, AdPosition::TopRight,
        AdPosition::BottomLeft, AdPosition::BottomRight, AdPosition::Center};
    static const AdSize kSizes[] = {AdSize::Banner, AdSize::SmartBanner, AdSize::MediumRectangle,
                                    AdSize::IABBanner, AdSize::Leaderboard};
    int p = static_cast<int>(bannerPosition);
    if (p >= 0 && p <= 6) adPosition = kPositions[p];
    int s = static_cast<int>(bannerSize);
    if (s >= 0 && s <= 4) adSize = kSizes[s];
    // With the banner view on, start ends here and asks for no interstitial.
    if (AdsIds_Quellix::BannerView) {
        nw::Log::info("Create");
        return;
    }
    RequestInterstitial();
}

nw::admob::AdRequest AdMob_Quellix::createAdRequest() {
    return nw::admob::RequestBuilder().addTestDevice(kTestDevice).build();
}

void AdMob_Quellix::RequestBanner() {
    bannerView = std::make_shared<nw::admob::BannerView>(bannerID, adSize.value_or(AdSize::Banner),
                                                         adPosition);
    // The handlers are matched by position, and are set before loadAd so that no answer can arrive
    // without one.
    bannerView->events = {HandleAdLoaded, HandleAdFailedToLoad, HandleAdOpened, HandleAdClosed,
                          HandleAdLeftApplication};
    bannerView->loadAd(createAdRequest());
}

void AdMob_Quellix::update() {
    // Unscaled time keeps the retry running while a pause holds the time scale at 0. The loading
    // test stops a new request on each frame until the network answers.
    if (refusals > 0 && !loading && nw::Time::unscaledTime() >= retryAt) RequestInterstitial();
}

void AdMob_Quellix::RequestInterstitial() {
    // After a refusal the network is left alone until the wait is over.
    if (refusals > 0 && nw::Time::unscaledTime() < retryAt) return;
    // Set before loadAd: if the answer came within that call, setting it afterwards would undo the
    // handler's reset and block the retry in update.
    loading = true;
    interstitial = std::make_shared<nw::admob::InterstitialAd>(interstitialID);
    interstitial->events = {HandleInterstitialLoaded, HandleInterstitialFailedToLoad,
                            HandleInterstitialOpened, HandleInterstitialClosed,
                            HandleInterstitialLeftApplication};
    interstitial->loadAd(createAdRequest());
}

// More than a query: a false answer also asks for a new ad, unless a refusal's wait is still
// running.
bool AdMob_Quellix::IsInterstitialReady() {
    if (!interstitial) throw std::runtime_error("no AdMob interstitial has been requested");
    if (interstitial->isLoaded()) return true;
    RequestInterstitial();
    return false;
}

void AdMob_Quellix::ShowInterstitial() {
    if (!interstitial) throw std::runtime_error("no AdMob interstitial has been requested");
    interstitial->show();
    // Comes after show because the request replaces the shared pointer with an ad that has yet to
    // load.
    RequestInterstitial();
}

void AdMob_Quellix::HideBanner() {
    if (bannerView) bannerView->hide();
}

void AdMob_Quellix::DestroyBanner() {
    if (bannerView) bannerView->destroy();
}

void AdMob_Quellix::HandleAdLoaded() {
    nw::Log::info("HandleAdLoaded event received.");
}
void AdMob_Quellix::HandleAdFailedToLoad(const std::string& message) {
    nw::Log::info("HandleFailedToReceiveAd event received with message: " + message);
}
void AdMob_Quellix::HandleAdOpened() {
    nw::Log::info("HandleAdOpened event received");
}
void AdMob_Quellix::HandleAdClosed() {
    nw::Log::info("HandleAdClosed event received");
}
void AdMob_Quellix::HandleAdLeftApplication() {
    nw::Log::info("HandleAdLeftApplication event received");
}
void AdMob_Quellix::HandleInterstitialLoaded() {
    loading = false;
    // Ends the run of refusals, so the next one waits 5 s again and is logged again.
    refusals = 0;
    nw::Log::info("HandleInterstitialLoaded event received.");
}
void AdMob_Quellix::HandleInterstitialFailedToLoad(const std::string& message) {
    loading = false;
    ++refusals;
    // Counted before the wait is worked out: a third refusal at 100 s gives 20 s, so retryAt is
    // 120.
    retryAt = nw::Time::unscaledTime() + retryWait(refusals);
    if (refusals == 1)
        nw::Log::info("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdMob_Quellix::HandleInterstitialOpened() {
    nw::Log::info("HandleInterstitialOpened event received");
}
void AdMob_Quellix::HandleInterstitialClosed() {
    RequestInterstitial();
    nw::Log::info("HandleInterstitialClosed event received");
}
void AdMob_Quellix::HandleInterstitialLeftApplication() {
    nw::Log::info("HandleInterstitialLeftApplication event received");
}

}  // namespace game
