// Puts the AI driver of a waypoint car at the starting waypoint of the current level.
#pragma once

#include <vector>

#include "game/racing/LevelData.h"
#include "platform/core/Component.h"

namespace game {

class waypointno final : public nw::Behaviour {
public:
    std::vector<LevelData> leveldata;  // one entry per level index

    void start() override;
};

}  // namespace game
