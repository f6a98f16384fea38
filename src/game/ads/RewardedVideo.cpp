// The request pattern and the result handler shape.
#include "game/ads/RewardedVideo.h"

#include <memory>

#include "game/progress/Keys.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AppLovin.h"
#include "platform/ads/VideoNet.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace game::ads {

using nw::ads::ShowResult;

// Asks for a rewarded video and reports how it ended. requestRewardedVideo refuses while an ad is
// showing, then tries VideoNet, then AppLovin, and returns false when neither is ready. With
// VideoNet the request's own `reward` runs from the show callback, directly or through
// HandleShowResult; with AppLovin that `reward` is not called and only `unpaid` is used. The
// shorter forms fill in a VideoRequest and pass it on.
void HandleShowResult(ShowResult result, const Reward& reward) {
    switch (result) {
        case ShowResult::Failed:
            nw::Log::error("The ad failed to be shown.");
            break;
        case ShowResult::Skipped:
            nw::Log::info("The ad was skipped before reaching the end.");
            break;
        case ShowResult::Finished:
            nw::Log::info("The ad was successfully shown.");
            if (reward) reward();
            break;
    }
}

bool requestRewardedVideo(VideoRequest request) {
    // One ad at a time: a tap on another ad's screen asks for nothing.
    if (nw::ads::networks().showing()) return false;
    // The callbacks run after this function has returned, so they share ownership of the request
    // instead of referring to the parameter.
    auto shared = std::make_shared<VideoRequest>(std::move(request));
    if (nw::videonet::isReady("rewardedVideo")) {
        if (shared->logShows) nw::Log::info("The ad was successfully shown.");
        nw::videonet::show("rewardedVideo", [shared](ShowResult r) {
            // A reward that logs for itself bypasses HandleShowResult, which would log the
            // finished video a second time. Failed and skipped videos go through it either way.
            if (r == ShowResult::Finished && shared->rewardLogs) {
                if (shared->reward) shared->reward();
            } else {
                HandleShowResult(r, shared->reward);
            }
            // Finished never reaches `unpaid`, so one video runs at most one of `reward` and
            // `unpaid`.
            if (r != ShowResult::Finished && shared->unpaid) shared->unpaid();
        });
        return true;
    }
    if (nw::applovin::isRewardedInterstitialReady()) {
        if (shared->logShows) nw::Log::info("The ad was successfully shown App Lovin");
        // The show call comes first because the close handler below is attached to the ad that is
        // showing, and only when that ad is AppLovin's.
        nw::applovin::showRewardedInterstitial();
        // The reward itself comes through the routing; only an unpaid end is ours to see.
        if (const nw::ads::ShowingAd* ad = nw::ads::networks().showing();
            ad && ad->network == nw::ads::Network::AppLovin)
            nw::ads::networks().whenClosed([shared](ShowResult r) {
                if (r != ShowResult::Finished && shared->unpaid) shared->unpaid();
            });
        return true;
    }
    return false;
}

bool requestRewardedVideo(Reward reward) {
    // The fields are filled by position: `reward`, `unpaid`, `logShows`, `rewardLogs`. The last
    // two are both bool, so reordering them in the struct would swap their meaning without an
    // error.
    return requestRewardedVideo(VideoRequest{std::move(reward), {}, false, false});
}

bool garageVideoRequest(Reward reward) {
    bool unlock = nw::prefs().getInt(game::keys::watchadvehicle) == 1;
    return requestRewardedVideo(VideoRequest{std::move(reward), {}, unlock, true});
}

}  // namespace game::ads
