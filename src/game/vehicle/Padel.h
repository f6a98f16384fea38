// The bicycle's crank and pedals, turned every physics step in step with the bike's
// speed: forward in a forward gear, slower and backward when rolling back.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace nw {
class BikeControl;
}

namespace game {

class Padel final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::BikeControl> linkToBike;
    nw::Ref<nw::GameObject> pedalLeft, pedalRight;

    void fixedUpdate() override;
};

// Degrees the crank turns in one physics step at `speed` in `gear` (0 when standing).
float crankStep(float speed, int gear);

}  // namespace game
