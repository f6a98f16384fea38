// The Chartboost client: interstitials cached and shown at named locations, and the app id
// and signature of its settings.
#pragma once

#include <string>

namespace nw::chartboost {

bool hasInterstitial(const std::string& location);
void cacheInterstitial(const std::string& location);
void showInterstitial(const std::string& location);

void setAppId(const std::string& id);
void setAppSignature(const std::string& signature);
const std::string& appId();
const std::string& appSignature();

}  // namespace nw::chartboost
