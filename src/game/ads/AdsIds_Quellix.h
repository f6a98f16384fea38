// The game's whole ad configuration: the networks' identifiers and the banner layout set
// on the behaviour, the ad switches and priority slots read from remote settings. When
// created it publishes them into process-wide fields that every other ad component reads,
// and hands the identifiers to the network adapters.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"

namespace game {

enum class BannerPosition : int {
    Bottom = 0,
    Top = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
enum class BannerSize : int { Banner = 0, SmartBanner, MediumRectangle, IABBanner, Leaderboard };

// Network codes held by the priority slots; any other value ends a sequence.
namespace adcode {
inline constexpr int Chartboost = 0;
inline constexpr int AdMob = 1;
inline constexpr int VideoNet = 2;
inline constexpr int AppLovin = 3;
}  // namespace adcode

class AdsIds_Quellix final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();

    static bool CB_Promotion;
    static bool AdsOn;
    static bool StaticAds;
    static bool BannerView;
    static int adsCount;
    static int AdPriority0;
    static int AdPriority1;
    static int AdPriority2;
    static int AdPriority3;
    static int AdPriority4;

    BannerPosition bannerPosition = BannerPosition::Bottom;
    BannerSize bannerSize = BannerSize::Banner;
    std::string chartboostId;
    std::string chartboostSignature;
    std::string adAppId;
    std::string adMobBanner;
    std::string adMobInterstitial;
    std::string applovinSdkKey;
    std::string videoNetAdsId;

    void awake() override;
    // Design-time edit of the identifiers: the Chartboost pair goes to its SDK settings.
    void onValidate();

    // A fresh process's values (tests start from here).
    static void resetStatics();
};

// Scene data names the banner layout by name or number.
bool wireConvert(const nw::WireValue& v, BannerPosition& out, std::string& why);
bool wireConvert(const nw::WireValue& v, BannerSize& out, std::string& why);

}  // namespace game
