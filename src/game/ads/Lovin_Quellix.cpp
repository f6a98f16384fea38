// AppLovin start-up and event texts.
#include "game/ads/Lovin_Quellix.h"

#include <charconv>

#include "game/ads/Data_Quellix.h"
#include "game/progress/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Reachability.h"
#include "platform/store/PrefStore.h"

namespace game {

// Starts AppLovin and turns its event texts into rewards, volume changes and further ad loads.
// start hands over `sdkKey`, initialises the SDK and registers this object as listener, so the key
// has to be set before start runs. A rewarded interstitial is loaded at start and again after each
// approval that pays, while failed loads draw on the allowance counted in `count`.
std::string Lovin_Quellix::sdkKey;

namespace {
// Empty fields are kept and there is at least one field: "a||b" gives "a", "" and "b", and an
// empty text gives one empty field.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == sep)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// A whole decimal number, sign and fraction allowed, nothing else around it.
bool isDecimal(const std::string& s) {
    double v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    // Parsing stops at the first character that does not fit, so the test against `end` is what
    // rejects a text such as "5x".
    return ec == std::errc() && p == end && !s.empty();
}
}  // namespace

void Lovin_Quellix::start() {
    if (!transform().parent()) nw::dontDestroyOnLoad(gameObject());
    nw::applovin::setSdkKey(sdkKey);
    nw::applovin::initializeSdk();
    nw::applovin::loadRewardedInterstitial();
    nw::applovin::setUnityAdListener(gameObject().name());
    nw::applovin::preloadInterstitial();
}

void Lovin_Quellix::onAppLovinEventReceived(const std::string& text) {
    if (nw::internetReachability() == nw::NetworkReachability::NotReachable) return;
    nw::Scene& active = nw::Engine::current().activeScene();
    ActiveSceneName = active.name();
    // Done before the failure branch below, so a LOADFAILED in the menu sets `count` to 0 and then
    // 1, and retries there do not run out.
    if (active.buildIndex() == MenuSceneName) count = 0;
    if (text.find("REWARDAPPROVEDINFO") != std::string::npos) {
        nw::prefs().setString(keys::a, "rewarded ad is called");
        // "REWARDAPPROVEDINFO|10|x" splits into three fields and pays. "REWARDAPPROVEDINFO|10" has
        // a valid amount, so the volume is restored, but with the third field absent it is logged
        // as malformed and grants nothing.
        std::vector<std::string> fields = split(text, '|');
        // The amount and the third field are required but not used.
        bool amount = fields.size() >= 2 && isDecimal(fields[1]);
        if (amount) nw::AudioListener::setVolume(1);
        if (amount && fields.size() >= 3) {
            Data_Quellix::RewardedAdWatched();
            nw::applovin::loadRewardedInterstitial();
        } else {
            nw::Log::error("malformed AppLovin reward approval, nothing granted: " + text);
        }
    }
    // The next interstitial is requested as soon as an ad appears, to have one ready for the
    // following show.
    if (text == "DISPLAYEDINTER" || text == "VIDEOBEGAN") {
        nw::applovin::preloadInterstitial();
        nw::AudioListener::setVolume(0);
    }
    if (text == "HIDDENINTER" || text == "VIDEOSTOPPED") nw::AudioListener::setVolume(1);
    // A failure with `count` at 99 is still retried; at 100 it is not.
    if (text == "LOADFAILED" && count < 100) {
        ++count;
        nw::applovin::loadRewardedInterstitial();
    }
}

}  // namespace game
