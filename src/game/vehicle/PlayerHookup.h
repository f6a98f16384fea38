// Once the mission controller has picked the player's vehicle, points the chase camera
// (sized to the car), the level cameras and the on-screen pedals at it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/packages/PedalButton.h"
#include "platform/packages/SteeringWheel.h"

namespace game {

class PlayerHookup final : public nw::Behaviour {
public:
    nw::Ref<nw::PedalButton> left, right, brake, gas, nitro;  // the on-screen controls
    nw::Ref<nw::SteeringWheel> wheel;
    void start() override;
};

}  // namespace game
