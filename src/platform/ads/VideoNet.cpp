// VideoNet over the stand-in networks.
#include "platform/ads/VideoNet.h"

#include <memory>

#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"

namespace nw::videonet {

using ads::AdKind;
using ads::Network;

namespace {
const char* const kDefault = "video";
const char* const kRewarded = "rewardedVideo";

// Only the exact rewarded name is a rewarded video; any other placement counts as an interstitial
// with a slot of its own.
AdKind kindOf(const std::string& placement) {
    return placement == kRewarded ? AdKind::Rewarded : AdKind::Interstitial;
}

// Does nothing while an ad is ready or loading, so it can be called repeatedly. A slot left empty
// by a failed load is tried again.
void fetch(const std::string& placement) {
    ads::AdNetworks& n = ads::networks();
    AdKind k = kindOf(placement);
    if (!n.isReady(Network::VideoNet, k, placement) &&
        !n.isLoading(Network::VideoNet, k, placement))
        n.load(Network::VideoNet, k, placement);
}
}  // namespace

// Both arguments are ignored.
void initialize(const std::string&, bool) {
    ads::networks().markStarted(Network::VideoNet);
    fetch(kDefault);
    fetch(kRewarded);
}

bool isInitialized() {
    // The engine is tested first because networks() needs a current one.
    return Engine::hasCurrent() && ads::networks().started(Network::VideoNet);
}

bool isReady() {
    return isReady(kDefault);
}

void show() {
    show(kDefault, {});
}

bool isReady(const std::string& placement) {
    if (!isInitialized()) return false;
    if (ads::networks().isReady(Network::VideoNet, kindOf(placement), placement)) return true;
    // Asking also starts the missing load, so polling this keeps retrying after a failure.
    fetch(placement);
    return false;
}

void show(const std::string& placement, std::function<void(ShowResult)> resultCallback) {
    std::string p = placement;
    // The answer is copied into more than one function object; the shared pointer lets the copies
    // use a single callback.
    auto cb = std::make_shared<std::function<void(ShowResult)>>(std::move(resultCallback));
    auto answer = [p, cb](ShowResult r) {
        // The next fetch starts before the callback runs, and the placement name is a copy because
        // the caller's string may be gone by then.
        fetch(p);
        if (*cb) (*cb)(r);
    };
    ads::AdNetworks& n = ads::networks();
    // Shown with nothing ready, the video fails; its callback still gets the answer.
    if (!isInitialized() || !n.show(Network::VideoNet, kindOf(p), p, answer))
        n.post([answer] { answer(ShowResult::Failed); });
}

}  // namespace nw::videonet
