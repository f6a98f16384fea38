// The garage's cars as mission scene content: one hierarchy per vehicle, built from the
// vehicle table, named vehicles[n], inactive until the mission picks one.
#pragma once

#include "platform/core/Scene.h"
#include "scenes/DataFiles.h"

namespace scenes {
nw::GameObject& buildVehicle(nw::Scene& s, const VehicleSpec& entry, int n);
}  // namespace scenes
