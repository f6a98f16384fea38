// The continue offer after a hurdle crash past a save point: five seconds in which one
// tap asks for a rewarded video that puts the car back at the save point; when the time
// runs out the mission fails.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class watchadtocontiou final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::Text> timerText;
    float totalTime = 5;
    nw::Ref<nw::Image> fillingbar;

    // Asks the ad layer to show a rewarded video whose reward continues the mission
    // (GameManager::RestGame). True when a network was ready and the video is on its way;
    // empty until an ad layer is present, which counts as no network ready.
    std::function<bool()> showRewardedVideo;

    void onEnable() override;
    void update() override;
    bool waitingForVideo() const { return once; }

private:
    bool once = false;
};

}  // namespace game
