// Marks a vehicle as the player's; it does nothing itself, other code looks for it.
#pragma once

#include "platform/core/Component.h"

namespace game {

class PlayerCar final : public nw::Behaviour {
public:
    bool isplayercar = false;
};

}  // namespace game
