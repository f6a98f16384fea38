// The ad facade: one button operation per network's show, cache, hide or destroy, and a
// rewarded video with toasts, for buttons and other scene events (no game code calls it).
#pragma once

#include "platform/ads/AdSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class ShowAds_Quellix final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    static nw::Ref<ShowAds_Quellix> Instance;
    nw::Ref<nw::GameObject> simple;
    nw::Ref<nw::GameObject> rewarded;

    void awake() override;
    void start() override;

    void ChartBoostMMEnd();
    void ChartBoostGLEnd();
    void ChartBoostStatic();
    void ChartBoost();
    void AdMobBanner();
    void AdMobInterstitial();
    void HideAdMobBanner();
    void DestroyAdMobBanner();
    void ShowAppLovin();
    void ShowVungle();
    void ShowAppLovinRewarded();
    void ShowAppLovinBanner();
    void HideAppLovinBanner();
    void DestroyAppLovinBanner();
    void ShowVideoNet();
    void ShowVideoNetRewardedAd();
    void ShowRewardedAd();
    void HandleShowResult(nw::ads::ShowResult result);
};

}  // namespace game
