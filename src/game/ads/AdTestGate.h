// Opens the ad test panels on the splash when they are asked for (--ad-tests on the
// command line), holding back the switch to the menu; otherwise
// the panels stay hidden and out of a player's way.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class AdTestGate final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::GameObject> panels;
    nw::Ref<nw::GameObject> sceneSwitch;
    void awake() override;
    static bool enabled();
};

}  // namespace game
