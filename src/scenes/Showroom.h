// The main menu's 3D content: the showroom's floor, back wall and sun (prefabs/showroom)
// with its ambient light and sky, the menu camera, the garage row with one display model per
// garage vehicle 20 units apart (named vehicles[n] under objpar) and the menu's mascot, Dino
// (prefabs/dino); and the stage the shown car stands on (prefabs/garageStage).
#pragma once

#include <vector>

#include "platform/core/Scene.h"
#include "scenes/DataFiles.h"

namespace scenes {

inline constexpr float kGarageSpacing = 20;  // the garage glides by -20 x n to show vehicle n

void buildShowroom(nw::Scene& s, const std::vector<VehicleSpec>& vehicles);

// Once the menu's screens are built: a copy of the stage under each panel that shows a car,
// where that panel's car stands (the main panel's on the menu's spot, the garage's and the
// mode panel's on the turntable), so the stage is under the car and comes and goes with it.
void placeStages(nw::Scene& s);

}  // namespace scenes
