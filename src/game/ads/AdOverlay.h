// The desktop's stand-in for an ad network's own screen: while an ad shows, a full-screen
// panel names the network and the kind of ad and counts down its length; a rewarded video
// offers Skip while it counts and Close once it is over. Also draws the current toast.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Text.h"

namespace game {

class AdOverlay final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::GameObject> panel;
    nw::Ref<nw::Text> titleText;
    nw::Ref<nw::Text> countText;
    nw::Ref<nw::GameObject> skipButton;
    nw::Ref<nw::GameObject> closeButton;
    nw::Ref<nw::GameObject> toastPanel;
    nw::Ref<nw::Text> toastText;

    void update() override;
    void Skip();
    void Close();
};

}  // namespace game
