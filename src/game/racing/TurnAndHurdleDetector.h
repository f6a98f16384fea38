// A hurdle that throws the player's arcade car into a spin, once.
#pragma once

#include "platform/core/Component.h"

namespace game {

class TurnAndHurdleDetector final : public nw::Behaviour {
public:
    bool TurnMode = false;  // spin direction handed to the car: true turns it to the right
    float Steer_Angle = 0;  // scene data; nothing reads it

    void onTriggerEnter(nw::Collider& other) override;
};

}  // namespace game
