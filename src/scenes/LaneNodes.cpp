// Waypoint nodes along a lane.
#include "scenes/LaneNodes.h"

namespace scenes {

LaneChain buildLaneNodes(nw::Scene& s, nw::GameObject& parent, const nw::Lane& lane,
                         const std::string& name, float brakeBelow) {
    LaneChain chain;
    for (size_t i = 0; i < lane.points.size(); ++i) {
        const nw::LanePoint& p = lane.points[i];
        nw::GameObject& o = s.create(name + std::to_string(i), &parent);
        o.transform().setPosition(p.position);
        auto& node = o.addComponent<game::AINode>();
        node.nodeSetting.brakeing = p.speed < brakeBelow;
        chain.nodes.push_back(&node);
    }
    const size_t n = chain.nodes.size();
    for (size_t i = 0; i < n; ++i) {
        const bool last = i + 1 == n, first = i == 0;
        if (!last || lane.closed)
            chain.nodes[i]->nextNode = chain.nodes[last ? 0 : i + 1]->transform();
        if (!first || lane.closed)
            chain.nodes[i]->previousNode = chain.nodes[first ? n - 1 : i - 1]->transform();
    }
    return chain;
}

}  // namespace scenes
