// The orbit camera of crash and stunt effects: circles the player's vehicle about the
// vertical axis (30 degrees per second in level 5, 65 elsewhere).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace game {

class camerroate final : public nw::Behaviour {
public:
    nw::Ref<nw::Transform> Player;
    void update() override;
};

}  // namespace game
