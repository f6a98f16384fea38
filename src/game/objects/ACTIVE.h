// On an opponent: its waypoint driver starts after a scene-set delay.
#pragma once

#include "platform/core/Component.h"

namespace game {

class ACTIVE final : public nw::Behaviour {
public:
    int time = 0;  // seconds

    void start() override;
    void wait();
};

}  // namespace game
