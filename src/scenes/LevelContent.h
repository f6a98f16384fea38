// A level's props from its table entry, placed along the route that leaves its start
// marker, with the checkpoints linked in route order.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/DataFiles.h"
#include "scenes/MissionProps.h"
#include "scenes/RaceTrack.h"
#include "scenes/RoutePlacer.h"

namespace scenes {

// Builds `content` under `root`, with a RouteInfo on it; a prop that cannot be built
// is logged and skipped. A race level's props race on `track`.
void buildLevelContent(nw::Scene& s, nw::GameObject& root, props::Kit& kit,
                       const LevelContent& content, const RouteStart& start,
                       const RaceTrack* track = nullptr);

}  // namespace scenes
