// A popup that hides itself: every time its object is shown, it deactivates it again after
// `time` scaled seconds.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"

namespace game {

class objdisable final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    int time = 0;

    void onEnable() override;
    void wait();
};

}  // namespace game
