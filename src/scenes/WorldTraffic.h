// Traffic on a world's roads: each road the world file gives traffic lays its lanes as
// chains of waypoint nodes, and one traffic manager keeps cars from a pool on them round
// the player (at most twenty, in plain colours), as the world file's densities ask.
#pragma once

#include "platform/core/Scene.h"
#include "scenes/MissionProps.h"
#include "scenes/WorldCache.h"

namespace scenes {

// Nothing when the world asks for no traffic. Returns the manager's object, or null.
nw::GameObject* addTraffic(nw::Scene& s, props::Kit& kit, const WorldPlan& plan);

}  // namespace scenes
