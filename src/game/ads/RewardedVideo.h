// How a screen asks for a rewarded video: VideoNet's "rewardedVideo" first, with the
// screen's result handler; else AppLovin's rewarded interstitial, whose reward comes back
// through the reward routing; else nothing. The result handlers all have one shape.
#pragma once

#include <functional>

#include "platform/ads/AdSettings.h"

namespace game::ads {

using Reward = std::function<void()>;

// Failed: error "The ad failed to be shown."; Skipped: "The ad was skipped before reaching
// the end."; Finished: "The ad was successfully shown." and then the reward.
void HandleShowResult(nw::ads::ShowResult result, const Reward& reward);

struct VideoRequest {
    Reward reward;            // a finished VideoNet video
    Reward unpaid;            // a video of either network that ended without paying
    bool logShows = false;    // the garage's unlock video logs which network it shows
    bool rewardLogs = false;  // the reward logs the finished video itself
};

// True when a video is on its way.
bool requestRewardedVideo(VideoRequest request);
bool requestRewardedVideo(Reward reward);
// The garage's request: its reward runs its own result handler, which logs the finished
// video; the unlock video (asked for with "watchadvehicle" 1) logs the network it shows.
bool garageVideoRequest(Reward reward);

}  // namespace game::ads
