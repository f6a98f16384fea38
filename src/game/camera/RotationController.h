// Turns its object about its own x, y and z axes at set rates (degrees per second).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace game {

class RotationController final : public nw::Behaviour {
public:
    float speedX = 20;
    float speedY = 40;
    float speedZ = 80;

    void awake() override;
    void update() override;

private:
    nw::Ref<nw::Transform> self_;
};

}  // namespace game
