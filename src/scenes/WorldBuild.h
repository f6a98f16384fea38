// The mission scene's world, built from a world file (WorldFile.h) through the memory of
// generated worlds (WorldCache.h): the ground tagged by the file ("Grass", "Sand",
// "Snow"), every road surface tagged "Road", the scenery, water, sky and the edge ridge.
#pragma once

#include "platform/core/Scene.h"
#include "scenes/MissionProps.h"
#include "scenes/WorldCache.h"

namespace scenes {

// The world a level that names none is driven in (the lap races on their track).
inline constexpr const char* kDefaultWorld = "town";

// Builds `world` into `s` (the road-side prefabs through `kit`); returns its root.
nw::GameObject& buildWorld(nw::Scene& s, props::Kit& kit, const GeneratedWorld& world);

}  // namespace scenes
