// A road lane as a chain of waypoint nodes for the arcade car's driver: a node at each of
// the lane's points, linked in driving order (a circuit's last back to its first), with
// the nodes where the lane is slower than `brakeBelow` marked as braking nodes.
#pragma once

#include <string>
#include <vector>

#include "game/racing/AINode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/world/RoadLanes.h"

namespace scenes {

struct LaneChain {
    std::vector<game::AINode*> nodes;  // in driving order; empty for a lane of no points
};

// The nodes are children of `parent`, named `<name><i>`. `brakeBelow` is in m/s.
LaneChain buildLaneNodes(nw::Scene& s, nw::GameObject& parent, const nw::Lane& lane,
                         const std::string& name, float brakeBelow);

}  // namespace scenes
