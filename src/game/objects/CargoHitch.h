// On a cargo level's crate: ties it onto the roof of whichever car the mission picked,
// with a joint that breaks on a hard knock.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"

namespace game {

class CargoHitch final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    float breakForce = 60000;  // newtons
    void start() override;
};

}  // namespace game
