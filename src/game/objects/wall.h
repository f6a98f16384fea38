// A breakable wall: its loose pieces, each with a body, which the player vehicle's
// contact handler sets free.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class wall final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring() {
        static const auto w = nw::Wiring<wall>().list(NW_NAMED(wall, walls));
        return w.table();
    }
    std::vector<nw::Ref<nw::GameObject>> walls;
};

}  // namespace game
