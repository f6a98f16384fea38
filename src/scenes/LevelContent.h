// A level's props from its table entry, placed along the route that leaves its start
// marker, with the checkpoints linked in route order.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "scenes/DataFiles.h"
#include "scenes/MissionProps.h"

namespace scenes {

// On a level's root: hands the route's checkpoint count to the mission controller when
// the level comes into play, and keeps the guide arrow's target on the next checkpoint.
class RouteInfo final : public nw::Behaviour {
public:
    int totalcheckpoint = 0;
    std::vector<nw::Ref<nw::GameObject>> route;
    void start() override;
    void update() override;
};

// Builds `content` under `root`; unknown prop types are logged and skipped.
void buildLevelContent(nw::Scene& s, nw::GameObject& root, props::Kit& kit,
                       const LevelContent& content, props::Pose start);

}  // namespace scenes
