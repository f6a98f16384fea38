// Scrolls a water material's texture with the game clock, so the surface stops while the
// game is paused.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"
#include "platform/render/Material.h"

namespace game {

class WaterMove final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    float scrollSpeed = 0.9f;
    float scrollSpeed2 = 0.9f;
    float offset = 0;
    float offset2 = 0;
    nw::MaterialPtr material;

    void fixedUpdate() override;
};

}  // namespace game
