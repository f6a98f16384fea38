// The mission scene's world, built from a world file (WorldFile.h) through the memory of
// generated worlds (WorldCache.h): the generator's pieces (road surfaces tagged "Road",
// the ground "Grass", "Sand" or "Snow" by theme), scenery and the walls behind the
// terrain's rim, then the scene's own sea, far hills, road-side prefabs and sky.
#pragma once

#include "platform/core/Scene.h"
#include "scenes/MissionProps.h"
#include "scenes/WorldCache.h"

namespace scenes {

// The world a level that names none is driven in (a race: a park round its circuit).
inline constexpr const char* kDefaultWorld = "town";

// Builds `world` into `s` (the road-side prefabs through `kit`); returns its root.
nw::GameObject& buildWorld(nw::Scene& s, props::Kit& kit, const GeneratedWorld& world);

}  // namespace scenes
