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
    // empty counts as no network ready.
    std::function<bool()> showRewardedVideo = [this] { return askForVideo(); };

    void onEnable() override;
    void update() override;
    bool waitingForVideo() const { return once; }
    // A requested video ended without paying (skipped or failed): the countdown goes on
    // where it stood, so the offer can be taken again or run out.
    void videoEndedUnpaid();

private:
    bool askForVideo();
    bool once = false;
    long unpaidFrame = -1;  // the tap that skipped the video does not ask again
};

}  // namespace game
