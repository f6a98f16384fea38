// AppLovin over the stand-in networks; event texts go out at the start of a frame.
#include "platform/ads/AppLovin.h"

#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace nw::applovin {

using ads::AdKind;
using ads::Network;

namespace {
std::string& keyStore() {
    static std::string k;
    return k;
}
// Stays empty until a listener is set, and send() drops its texts until then.
std::string& listenerName() {
    static std::string n;
    return n;
}
bool& bannerFlag() {
    static bool on = false;
    return on;
}

// Delivers to every receiver on the first object of the registered name, active or not,
// as the plugin's message reaches a scene object by name.
void send(const std::string& text) {
    if (listenerName().empty()) return;
    for (GameObject* obj : Engine::current().allObjects()) {
        // The list may hold null entries, which are skipped before the name is read.
        if (!obj || obj->name() != listenerName()) continue;
        for (EventReceiver* r : obj->getComponents<EventReceiver>())
            r->onAppLovinEventReceived(text);
        // The search stops at the first object with the name, even if it has no receiver, so
        // others sharing the name get nothing.
        return;
    }
}

// Queues the text for the next tick. The listener is looked up when the text goes out, so a name
// changed in between takes effect.
void post(std::string text) {
    ads::networks().post([text = std::move(text)] { send(text); });
}
}  // namespace

void setSdkKey(const std::string& key) {
    keyStore() = key;
}
const std::string& sdkKey() {
    return keyStore();
}

void initializeSdk() {
    ads::networks().markStarted(Network::AppLovin);
}

void setUnityAdListener(const std::string& objectName) {
    listenerName() = objectName;
}

void loadRewardedInterstitial() {
    // If an ad is already there, load() answers at once and the text is sent inside this call. Two
    // calls during one load register two handlers and so send the text twice.
    ads::networks().load(
        Network::AppLovin, AdKind::Rewarded, "",
        [](bool filled, const std::string&) { send(filled ? "LOADEDREWARDED" : "LOADFAILED"); });
}

bool isRewardedInterstitialReady() {
    return ads::networks().isReady(Network::AppLovin, AdKind::Rewarded, "");
}

void showRewardedInterstitial() {
    bool shown =
        ads::networks().show(Network::AppLovin, AdKind::Rewarded, "", [](ads::ShowResult r) {
            // The reward text goes out before the stop text. A skipped or failed video sends
            // VIDEOSTOPPED alone.
            if (r == ads::ShowResult::Finished) send("REWARDAPPROVEDINFO|1|coins");
            send("VIDEOSTOPPED");
        });
    // A refused show sends nothing. tick() runs posted functions before it ends an ad, so after a
    // show made between frames this text precedes the VIDEOSTOPPED of a video that runs out.
    if (shown) post("VIDEOBEGAN");
}

void preloadInterstitial() {
    ads::networks().load(
        Network::AppLovin, AdKind::Interstitial, "",
        [](bool filled, const std::string&) { send(filled ? "LOADEDINTER" : "LOADINTERFAILED"); });
}

bool hasPreloadedInterstitial() {
    return ads::networks().isReady(Network::AppLovin, AdKind::Interstitial, "");
}

void showInterstitial() {
    // The result is ignored, so HIDDENINTER is sent however the ad ended.
    bool shown = ads::networks().show(Network::AppLovin, AdKind::Interstitial, "",
                                      [](ads::ShowResult) { send("HIDDENINTER"); });
    if (shown) post("DISPLAYEDINTER");
}

// Sets a flag and logs the position; no ad slot is used and the game is not paused.
void showAd(float x, float y) {
    bannerFlag() = true;
    Log::info("AppLovin banner at " + std::to_string(x) + ", " + std::to_string(y));
}

void hideAd() {
    bannerFlag() = false;
}

bool bannerShown() {
    return bannerFlag();
}

}  // namespace nw::applovin
