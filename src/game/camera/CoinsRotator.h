// Spins each child of its object (a group of coins) about the child's own vertical axis at
// 100 degrees per second.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace game {

class CoinsRotator final : public nw::Behaviour {
public:
    void start() override;
    void update() override;

private:
    std::vector<nw::Ref<nw::Transform>> coins_;  // the children as they were at start
};

}  // namespace game
