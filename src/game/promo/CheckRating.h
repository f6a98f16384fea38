// Shows the rating prompt when the stored popup switch is exactly "YES".
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Wiring.h"

namespace game {

class CheckRating final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::GameObject> incentiveRating;
    void start() override;
};

}  // namespace game
