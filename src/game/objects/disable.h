// Content that does not belong to a coin hunt: its object switches itself off when created
// in one.
#pragma once

#include "platform/core/Component.h"

namespace game {

class disable final : public nw::Behaviour {
public:
    void awake() override;
};

}  // namespace game
