// A trigger volume inside which the physics car's AI driver slows to `targetSpeed` (km/h).
#pragma once

#include "platform/core/Component.h"
#include "platform/packages/DriverMarkers.h"

namespace game {

class AIBrakeZone final : public nw::Behaviour, public nw::BrakeZoneInfo {
public:
    float targetSpeed = 50;

    float zoneTargetSpeed() const override { return targetSpeed; }
};

}  // namespace game
