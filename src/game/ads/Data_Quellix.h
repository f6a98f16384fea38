// The reward routing: a video whose asker is not known at its end (every AppLovin reward,
// every coin-store video) is paid to the screen that the saved request keys point at.
#pragma once

#include "platform/core/Component.h"

namespace game {

class Data_Quellix final : public nw::Behaviour {
public:
    void awake() override;
    // Pays the reward of the latest request: the first matching rule's target, the first
    // active one of its kind; nothing when it is not there.
    static void RewardedAdWatched();
};

}  // namespace game
