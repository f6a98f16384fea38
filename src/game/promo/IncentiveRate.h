// The rating prompt's button: opens this app's store page, remembers the rating and adds
// to the separate rating bonus counter (not to the coin balance).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"

namespace game {

class IncentiveRate final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    void Clicked();
};

}  // namespace game
