// Writes a screenshot at twice the screen resolution, named `str` + ".png", each time
// F12 goes down (A, a steering key, would write one on every left turn).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"

namespace game {

class screenshot final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    std::string str;

    void update() override;
};

}  // namespace game
