// AdMob over the stand-in networks: one interstitial slot and one banner slot.
#include "platform/ads/AdMob.h"

#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"

namespace nw::admob {

using ads::AdKind;
using ads::Network;

namespace {
// Offers AdMob's interstitial and banner objects on top of the shared ad networks and turns their
// replies into the events the game has set. A reply to loadAd() first updates the object's state
// and then fires loaded or failedToLoad. Each object owns an alive_ flag that load callbacks hold
// weakly, so a reply arriving after the object is gone is dropped.
std::string& appIdStore() {
    static std::string id;
    return id;
}
void fire(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

// Only stores the id; nothing is loaded here.
void initialize(const std::string& appId) {
    appIdStore() = appId;
}

const std::string& initializedAppId() {
    return appIdStore();
}

InterstitialAd::InterstitialAd(std::string unitId)
    : unitId_(std::move(unitId)), alive_(std::make_shared<bool>(true)) {}

InterstitialAd::~InterstitialAd() {
    *alive_ = false;
}

void InterstitialAd::loadAd(const AdRequest&) {
    std::weak_ptr<bool> alive = alive_;
    ads::networks().load(Network::AdMob, AdKind::Interstitial, "",
                         [this, alive](bool filled, const std::string& message) {
                             auto a = alive.lock();
                             // Must come before any member is touched, since the captured this may
                             // no longer exist.
                             if (!a || !*a) return;
                             // Set before the events, so a handler asking isLoaded() sees the new
                             // state. A failed load also clears an earlier success.
                             loaded_ = filled;
                             if (filled)
                                 fire(events.loaded);
                             else if (events.failedToLoad)
                                 events.failedToLoad(message);
                         });
}

bool InterstitialAd::isLoaded() const {
    return loaded_ && ads::networks().isReady(Network::AdMob, AdKind::Interstitial, "");
}

void InterstitialAd::show() {
    if (!isLoaded()) return;
    std::weak_ptr<bool> alive = alive_;
    // The handlers belong to this object even after the game has replaced it.
    AdEvents ev = events;
    if (!ads::networks().show(Network::AdMob, AdKind::Interstitial, "",
                              [ev](ads::ShowResult) { fire(ev.closed); }))
        return;
    // Reached only when the network accepted the show, so a refused one leaves the ad loaded.
    loaded_ = false;
    fire(ev.opening);
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)),
      size_(size),
      position_(position),
      alive_(std::make_shared<bool>(true)) {}

BannerView::~BannerView() {
    *alive_ = false;
}

void BannerView::loadAd(const AdRequest&) {
    std::weak_ptr<bool> alive = alive_;
    ads::networks().load(Network::AdMob, AdKind::Banner, unitId_,
                         [this, alive](bool filled, const std::string& message) {
                             auto a = alive.lock();
                             if (!a || !*a) return;
                             visible_ = filled;
                             if (filled)
                                 fire(events.loaded);
                             else if (events.failedToLoad)
                                 events.failedToLoad(message);
                         });
}

// A later filled load makes the banner visible again.
void BannerView::hide() {
    visible_ = false;
}

// Also clears alive_, so replies still on their way, and those to later loads, are ignored.
void BannerView::destroy() {
    visible_ = false;
    *alive_ = false;
}

}  // namespace nw::admob
