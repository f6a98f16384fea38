// The parked police car, flashing and wailing: built around a car of the vehicle package,
// so it stays in code while the other effect props (pond, beacon, screenshot spot) are
// prefab files.
#pragma once

#include "platform/core/Scene.h"
#include "scenes/MissionProps.h"

namespace scenes::props {

nw::GameObject& policeCar(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
}  // namespace scenes::props
