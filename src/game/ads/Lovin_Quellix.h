// The AppLovin receiver: starts AppLovin, and acts on its event texts: a reward approval
// pays through the reward routing, a shown ad mutes the game until it hides, and a failed
// rewarded load is retried (100 times in all, the allowance renewed whenever an event
// arrives while the main menu is the active scene).
#pragma once

#include <string>

#include "platform/ads/AppLovin.h"
#include "platform/core/Component.h"

namespace game {

class Lovin_Quellix final : public nw::Behaviour, public nw::applovin::EventReceiver {
public:
    static std::string sdkKey;
    std::string ActiveSceneName;  // the scene active at the last event
    int MenuSceneName = 1;        // the build index of the menu scene
    int count = 0;

    void start() override;
    void onAppLovinEventReceived(const std::string& text) override;
};

}  // namespace game
