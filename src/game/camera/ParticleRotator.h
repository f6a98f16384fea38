// Turns its object (an emitter, so its particles leave in a spiral) by a fixed amount per
// frame about its own axes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"
#include "platform/math/Math.h"

namespace game {

class ParticleRotator final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Vec3 rot;  // degrees per frame

    void start() override;
    void update() override;

private:
    nw::Ref<nw::Transform> self_;
};

}  // namespace game
