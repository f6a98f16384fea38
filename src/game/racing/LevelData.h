// Per level: the waypoint at which a waypoint car's AI driver starts.
#pragma once

namespace game {

struct LevelData {
    int pointno = 0;
};

}  // namespace game
