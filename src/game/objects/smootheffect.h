// Blasts: `smootheffect` throws everything nearby and fails the mission 3 s later unless
// it was won; `ExplosionForce` only throws.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"
#include "platform/math/Math.h"

namespace game {

// Pushes every body with a collider within `radius` of `centre` away from it.
void blast(nw::Vec3 centre, float radius, float power, float upwardsModifier);

class smootheffect final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    float radius = 5;
    float power = 10;

    void start() override;
    void wait();
    void ok();
    void ok1();
};

class ExplosionForce final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    float radius = 5;
    float power = 10;

    void start() override;
};

}  // namespace game
