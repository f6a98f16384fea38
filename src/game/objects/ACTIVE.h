// On an opponent: its waypoint driver starts after a scene-set delay.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"

namespace game {

class ACTIVE final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    int time = 0;  // seconds

    void start() override;
    void wait();
};

}  // namespace game
