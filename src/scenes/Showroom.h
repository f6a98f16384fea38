// The main menu's 3D content: a showroom floor, its light, the menu camera, the garage row
// with one display model per garage vehicle 20 units apart (named vehicles[n] under objpar)
// and the menu's mascot, Dino.
#pragma once

#include <vector>

#include "platform/core/Scene.h"
#include "scenes/DataFiles.h"

namespace scenes {

inline constexpr float kGarageSpacing = 20;  // the garage glides by -20 x n to show vehicle n

void buildShowroom(nw::Scene& s, const std::vector<VehicleSpec>& vehicles);

}  // namespace scenes
