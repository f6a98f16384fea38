// A node of a waypoint chain for the arcade driver: the chain's links, and whether the
// driver should brake here. Nothing runs at play time; the driver reads the links.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/packages/DriverMarkers.h"

namespace game {

class AINode final : public nw::Behaviour, public nw::DriveNode {
public:
    struct NodeSetting {
        bool brakeing = false;
    };

    nw::Ref<nw::Transform> nextNode;
    nw::Ref<nw::Transform> previousNode;
    NodeSetting nodeSetting;
    // Colour of the links in editor drawings; not a scene setting.
    nw::Color GizmosColor = nw::Color::green();

    nw::Transform* nextDriveNode() const override { return nextNode.get(); }
    bool brakeAtDriveNode() const override { return nodeSetting.brakeing; }
};

using NodeSetting = AINode::NodeSetting;

}  // namespace game
