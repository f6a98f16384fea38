// A road lane as a chain of waypoint nodes for the arcade car's driver: a node at each of
// the lane's points, linked in driving order (a circuit's last back to its first), with
// the nodes where the lane is slower than `brakeBelow` marked as braking nodes; and the
// lane's brake zones as trigger volumes for the physics car's driver, which slows inside
// them, so both drivers slow where the lane does.
#pragma once

#include <string>
#include <vector>

#include "game/racing/AIBrakeZone.h"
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

// A box `width` metres wide and 3 m high over each leg of each of the lane's brake zones,
// children of `parent` named `<name><i>`, each an AIBrakeZone at its zone's slowest speed.
std::vector<game::AIBrakeZone*> buildBrakeZones(nw::Scene& s, nw::GameObject& parent,
                                                const nw::Lane& lane, const std::string& name,
                                                float width);

}  // namespace scenes
