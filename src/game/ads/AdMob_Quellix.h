// The game's AdMob layer: the one banner and the current interstitial, the requests that
// make them (each replacing the last) and a log line for every AdMob event. Only static
// state; the behaviour's start-up derives the banner layout and asks for the first
// interstitial. A refused interstitial load is retried by the behaviour after a wait that
// doubles with each refusal in a row (5 s up to 5 minutes); requests within the wait start
// nothing, and the refusal is logged once, not again until a load succeeds.
#pragma once

#include <memory>
#include <string>

#include "game/ads/AdsIds_Quellix.h"
#include "platform/ads/AdMob.h"
#include "platform/core/Component.h"

namespace game {

class AdMob_Quellix final : public nw::Behaviour {
public:
    static std::shared_ptr<nw::admob::BannerView> bannerView;
    static std::shared_ptr<nw::admob::InterstitialAd> interstitial;
    static std::string bannerID;
    static std::string interstitialID;
    static std::string appId;
    static BannerSize bannerSize;
    static BannerPosition bannerPosition;
    static std::optional<nw::admob::AdSize> adSize;
    static nw::admob::AdPosition adPosition;

    // The fixed test device every request names.
    static constexpr const char* kTestDevice = "358240051111110";

    void start() override;
    // Starts the retry of a refused interstitial load once its wait is over.
    void update() override;

    // Refusals in a row, and the unscaled time before which no new load starts.
    static int refusals;
    static float retryAt;
    static bool loading;
    static float retryWait(int refusals);

    static void RequestBanner();
    static void RequestInterstitial();
    static nw::admob::AdRequest createAdRequest();
    // Throws when there has never been an interstitial (the adapter started with the banner
    // view on): the callers catch and log it.
    static bool IsInterstitialReady();
    static void ShowInterstitial();
    static void HideBanner();
    static void DestroyBanner();

    static void HandleAdLoaded();
    static void HandleAdFailedToLoad(const std::string& message);
    static void HandleAdOpened();
    static void HandleAdClosed();
    static void HandleAdLeftApplication();
    static void HandleInterstitialLoaded();
    static void HandleInterstitialFailedToLoad(const std::string& message);
    static void HandleInterstitialOpened();
    static void HandleInterstitialClosed();
    static void HandleInterstitialLeftApplication();

    static void resetStatics();
};

}  // namespace game
