// Scene glue of the mission: once the controller has picked the vehicle, points the
// chase camera (sized to the car) and the level cameras at it.
#pragma once

#include "platform/core/Component.h"

namespace scenes {

class PlayerHookup final : public nw::Behaviour {
public:
    void start() override;
};

}  // namespace scenes
