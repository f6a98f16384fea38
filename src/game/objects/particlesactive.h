// End-of-mission effects: celebration or mourning particles when a breakable part fails,
// and, on success, the two scene cars brought to a stop a second later.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class particlesactive final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    std::vector<nw::Ref<nw::GameObject>> particles;  // 2 effects
    std::vector<nw::Ref<nw::GameObject>> cars;       // 2 vehicles; the second drives itself

    void update() override;
    void wait();

private:
    bool once = false;
};

}  // namespace game
