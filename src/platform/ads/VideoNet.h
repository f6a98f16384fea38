// The VideoNet client: initialisation with a game id, the default placement (an
// interstitial video) and named placements ("rewardedVideo" is the rewarded one), each
// shown with a callback that says how it ended. Placements fetch in the background once
// the client is initialised, and again whenever one is asked about and has nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdSettings.h"

namespace nw::videonet {

using ads::ShowResult;

void initialize(const std::string& gameId, bool testMode);
bool isInitialized();
bool isReady();
void show();
bool isReady(const std::string& placement);
void show(const std::string& placement, std::function<void(ShowResult)> resultCallback);

}  // namespace nw::videonet
