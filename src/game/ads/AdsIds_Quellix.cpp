// Publishing the ad configuration.
#include "game/ads/AdsIds_Quellix.h"

#include "game/ads/AdMob_Quellix.h"
#include "game/ads/Lovin_Quellix.h"
#include "platform/ads/Chartboost.h"
#include "platform/ads/VideoNet.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteSettings.h"

namespace game {

// With AdsOn false, an ad place enabled before awake has read the settings returns at once. The
// priorities start in plain order, slot 0 holding code 0 and so on.
bool AdsIds_Quellix::CB_Promotion = false;
bool AdsIds_Quellix::AdsOn = false;
bool AdsIds_Quellix::StaticAds = false;
bool AdsIds_Quellix::BannerView = false;
int AdsIds_Quellix::adsCount = 0;
int AdsIds_Quellix::AdPriority0 = 0;
int AdsIds_Quellix::AdPriority1 = 1;
int AdsIds_Quellix::AdPriority2 = 2;
int AdsIds_Quellix::AdPriority3 = 3;
int AdsIds_Quellix::AdPriority4 = 4;

// The same defaults stand in the initial values, here and in both branches of awake, so a changed
// default has to be changed in each.
void AdsIds_Quellix::resetStatics() {
    CB_Promotion = AdsOn = StaticAds = BannerView = false;
    adsCount = 0;
    AdPriority0 = 0;
    AdPriority1 = 1;
    AdPriority2 = 2;
    AdPriority3 = 3;
    AdPriority4 = 4;
}

void AdsIds_Quellix::awake() {
    if (nw::internetReachability() != nw::NetworkReachability::NotReachable) {
        // The second argument is the value to use when the remote settings have none, which keeps
        // the built-in order.
        AdPriority0 = nw::remote::getInt("AdPriority0", 0);
        AdPriority1 = nw::remote::getInt("AdPriority1", 1);
        AdPriority2 = nw::remote::getInt("AdPriority2", 2);
        AdPriority3 = nw::remote::getInt("AdPriority3", 3);
        AdPriority4 = nw::remote::getInt("AdPriority4", 4);
        CB_Promotion = nw::remote::getBool("CB_promotion", false);
        AdsOn = nw::remote::getBool("AdsOn", false);
        StaticAds = nw::remote::getBool("StaticAds", false);
        BannerView = nw::remote::getBool("BannerView", false);
    } else {
        // Without a network the order goes back to the built-in one, so priorities read by an
        // earlier awake do not linger.
        AdPriority0 = 0;
        AdPriority1 = 1;
        AdPriority2 = 2;
        AdPriority3 = 3;
        AdPriority4 = 4;
        CB_Promotion = false;
    }
    // From here on the wired values are handed to the static fields of the network classes. They
    // must be in place before AdMob_Quellix::start, which reads the app id and the banner layout
    // once.
    AdMob_Quellix::bannerPosition = bannerPosition;
    AdMob_Quellix::bannerSize = bannerSize;
    nw::videonet::initialize(videoNetAdsId, false);
    AdMob_Quellix::bannerID = adMobBanner;
    AdMob_Quellix::interstitialID = adMobInterstitial;
    AdMob_Quellix::appId = adAppId;
    Lovin_Quellix::sdkKey = applovinSdkKey;
}

// Chartboost gets its identifiers here and not in awake, so the two methods together cover the
// networks configured by this component.
void AdsIds_Quellix::onValidate() {
    nw::chartboost::setAppId(chartboostId);
    nw::chartboost::setAppSignature(chartboostSignature);
}

namespace {
// Shared by both banner enums. N comes from the table itself, so the loop cannot run past it, and
// the index found becomes the enum value; the names must therefore stand in enum order.
template <class E, size_t N>
bool byName(const nw::WireValue& v, E& out, const char* const (&names)[N], std::string& why) {
    for (size_t i = 0; i < N; ++i) {
        const auto* s = std::get_if<std::string>(&v);
        const auto* d = std::get_if<double>(&v);
        // The number is compared as a double, so 1 matches the second name while 1.5 or -1 matches
        // none. On failure out keeps its value and why lists the accepted names.
        if ((s && *s == names[i]) || (d && *d == static_cast<double>(i))) {
            out = static_cast<E>(i);
            return true;
        }
    }
    why = "expected one of";
    for (const char* n : names) why += std::string(" ") + n;
    return false;
}
}  // namespace

bool wireConvert(const nw::WireValue& v, BannerPosition& out, std::string& why) {
    // AdMob_Quellix::start indexes its own position table with these values, so a name added or
    // moved here must be added or moved there, and its range test widened.
    static const char* const kNames[] = {"Bottom",     "Top",         "TopLeft", "TopRight",
                                         "BottomLeft", "BottomRight", "Center"};
    return byName(v, out, kNames, why);
}

bool wireConvert(const nw::WireValue& v, BannerSize& out, std::string& why) {
    // Tied in the same way to the size table in AdMob_Quellix::start.
    static const char* const kNames[] = {"Banner", "SmartBanner", "MediumRectangle", "IABBanner",
                                         "Leaderboard"};
    return byName(v, out, kNames, why);
}

const nw::WiringTable& AdsIds_Quellix::wiring() {
    using A = AdsIds_Quellix;
    // Only instance fields are wired; the static switches and priorities come from the remote
    // settings in awake.
    static const auto w = nw::Wiring<A>()
                              .value(NW_NAMED(A, bannerPosition))
                              .value(NW_NAMED(A, bannerSize))
                              .value(NW_NAMED(A, chartboostId))
                              .value(NW_NAMED(A, chartboostSignature))
                              .value(NW_NAMED(A, adAppId))
                              .value(NW_NAMED(A, adMobBanner))
                              .value(NW_NAMED(A, adMobInterstitial))
                              .value(NW_NAMED(A, applovinSdkKey))
                              .value(NW_NAMED(A, videoNetAdsId));
    return w.table();
}

}  // namespace game
