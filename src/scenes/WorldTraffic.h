// Traffic on a world's roads: each road the world file gives traffic lays its lanes as
// chains of waypoint nodes, and one traffic manager keeps cars from a pool on them round
// the player (at most twenty, in plain colours), as the world file's densities ask.
#pragma once

#include <vector>

#include "game/traffic/TrafficManager.h"
#include "platform/core/Scene.h"
#include "platform/world/RoadLanes.h"
#include "scenes/MissionProps.h"
#include "scenes/WorldCache.h"

namespace scenes {

// One road's lanes (as roadLanes gives them) for the manager: node chains under `root`
// named lane<named>, lane<named + 1>, ..., with their speeds and which lanes beside run
// the same way. Returns the next free number for a lane's name.
int addTrafficLanes(nw::Scene& s, nw::GameObject& root, game::TrafficManager& manager,
                    const std::vector<nw::Lane>& lanes, float perKm, int named = 0);

// Nothing when the world asks for no traffic. Returns the manager's object, or null.
nw::GameObject* addTraffic(nw::Scene& s, props::Kit& kit, const WorldPlan& plan);

}  // namespace scenes
