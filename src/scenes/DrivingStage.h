// A plain place to drive for the small scenes (splash backdrop, lap race, car mover):
// flat grass of `tiles` x `tiles` 100 m tiles around the origin, a sun and a sky.
#pragma once

#include "platform/core/Scene.h"
#include "scenes/MissionProps.h"

namespace scenes {

nw::GameObject& buildDrivingStage(nw::Scene& s, props::Kit& kit, int tiles = 6);

}  // namespace scenes
