// On the player vehicle: the end of the free-ride road closes the ride.
#pragma once

#include "platform/core/Component.h"

namespace game {

class ending final : public nw::Behaviour {
public:
    void onTriggerEnter(nw::Collider& other) override;
};

}  // namespace game
