// Chartboost over the stand-in networks: one interstitial slot per location.
#include "platform/ads/Chartboost.h"

#include "platform/ads/AdNetworks.h"

namespace nw::chartboost {

using ads::AdKind;
using ads::Network;

namespace {
std::string& idStore() {
    static std::string s;
    return s;
}
std::string& signatureStore() {
    static std::string s;
    return s;
}
}  // namespace

// The location is part of the slot's key, so an ad cached at one location does not make another
// ready.
bool hasInterstitial(const std::string& location) {
    return ads::networks().isReady(Network::Chartboost, AdKind::Interstitial, location);
}

void cacheInterstitial(const std::string& location) {
    // Passes no handler, so the outcome of the load shows only through hasInterstitial().
    ads::networks().load(Network::Chartboost, AdKind::Interstitial, location);
}

void showInterstitial(const std::string& location) {
    // With nothing cached here, or another ad on screen, the refusal is dropped and nothing
    // happens. A shown ad has to be cached again.
    ads::networks().show(Network::Chartboost, AdKind::Interstitial, location);
}

void setAppId(const std::string& id) {
    idStore() = id;
}
void setAppSignature(const std::string& signature) {
    signatureStore() = signature;
}
const std::string& appId() {
    return idStore();
}
const std::string& appSignature() {
    return signatureStore();
}

}  // namespace nw::chartboost
