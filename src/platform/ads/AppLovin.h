// The AppLovin client: SDK key and start, a rewarded interstitial, a preloaded interstitial,
// a banner, and the event texts it sends to the scene object registered by name:
//   "LOADEDREWARDED", "LOADFAILED"        a rewarded load filled or not
//   "LOADEDINTER", "LOADINTERFAILED"      an interstitial preload filled or not
//   "DISPLAYEDINTER", "HIDDENINTER"       an interstitial opened and closed
//   "VIDEOBEGAN", "VIDEOSTOPPED"          a rewarded video opened and closed
//   "REWARDAPPROVEDINFO|<amount>|<currency>"   a rewarded video watched to its end
#pragma once

#include <string>

namespace nw::applovin {

// What a receiving behaviour implements; the texts reach every one on the registered object.
class EventReceiver {
public:
    virtual ~EventReceiver() = default;
    virtual void onAppLovinEventReceived(const std::string& text) = 0;
};

// The banner's horizontal centre and bottom, as the plugin spells them.
inline constexpr float kCenter = -10000;
inline constexpr float kBottom = -50000;

void setSdkKey(const std::string& key);
const std::string& sdkKey();
void initializeSdk();
void setUnityAdListener(const std::string& objectName);

void loadRewardedInterstitial();
bool isRewardedInterstitialReady();
void showRewardedInterstitial();

void preloadInterstitial();
bool hasPreloadedInterstitial();
void showInterstitial();

void showAd(float x, float y);  // the banner
void hideAd();
bool bannerShown();

}  // namespace nw::applovin
