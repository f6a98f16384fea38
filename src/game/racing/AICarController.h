// Body bounce for a waypoint car: its visible body (the car's first child) breathes up and
// down on its vertical scale, endlessly. Waypoint cars count no laps.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace game {

class AICarController final : public nw::Behaviour {
public:
    nw::Ref<nw::Transform> body;
    nw::Wait wait{0.04f};

    void start() override;
    nw::Routine<> BodyBounce();
};

}  // namespace game
