// The garage car's second drivetrain: an arcade car on the same wheels with the
// lap-race controller and a lap counter, all switched off until a race level switches
// them on.
#pragma once

#include "platform/core/Scene.h"
#include "scenes/DataFiles.h"

namespace scenes {

// Players race a little faster than the opponents' flat-out pace, and must brake for it.
inline constexpr float kRaceTopSpeed = 110;  // km/h

void addArcadeDrivetrain(nw::Scene& s, nw::GameObject& vehicle, const VehicleSpec& entry);

}  // namespace scenes
