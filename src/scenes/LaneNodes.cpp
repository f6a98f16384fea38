// Waypoint nodes along a lane.
#include "scenes/LaneNodes.h"

#include "platform/physics/Collider.h"

namespace scenes {

// Turns a lane's points into scene objects for two kinds of driver, in two builders that share no
// state. The waypoint builder works in two passes, creating every node before linking any, because
// a node's link points at a neighbour's transform that must already exist. The brake-zone builder
// instead walks the legs between points and lays a trigger box along each leg inside a zone.
LaneChain buildLaneNodes(nw::Scene& s, nw::GameObject& parent, const nw::Lane& lane,
                         const std::string& name, float brakeBelow) {
    LaneChain chain;
    for (size_t i = 0; i < lane.points.size(); ++i) {
        const nw::LanePoint& p = lane.points[i];
        nw::GameObject& o = s.create(name + std::to_string(i), &parent);
        o.transform().setPosition(p.position);
        auto& node = o.addComponent<game::AINode>();
        // The test is strict, so a point whose speed equals the limit is not marked.
        node.nodeSetting.brakeing = p.speed < brakeBelow;
        chain.nodes.push_back(&node);
    }
    const size_t n = chain.nodes.size();
    for (size_t i = 0; i < n; ++i) {
        const bool last = i + 1 == n, first = i == 0;
        // An open lane leaves its last node without a next and its first without a previous. With
        // four nodes on a closed lane, node 3 leads to node 0 and node 0 looks back to node 3.
        if (!last || lane.closed)
            chain.nodes[i]->nextNode = chain.nodes[last ? 0 : i + 1]->transform();
        if (!first || lane.closed)
            chain.nodes[i]->previousNode = chain.nodes[first ? n - 1 : i - 1]->transform();
    }
    return chain;
}

std::vector<game::AIBrakeZone*> buildBrakeZones(nw::Scene& s, nw::GameObject& parent,
                                                const nw::Lane& lane, const std::string& name,
                                                float width) {
    std::vector<game::AIBrakeZone*> out;
    const size_t n = lane.points.size();
    if (n < 2) return out;
    for (const nw::BrakeZone& zone : lane.zones)
        for (size_t k = zone.first; k <= zone.last; ++k) {
            // The leg from point k on; the last point of an open lane has none.
            const size_t next = k + 1 < n ? k + 1 : lane.closed ? 0 : n;
            // Here n stands for no next point: with five points, k = 4 gives 0 on a closed lane
            // but 5 on an open one, which ends the zone.
            if (next == n) break;
            const nw::Vec3 a = lane.points[k].position, b = lane.points[next].position;
            const float leg = nw::distance(a, b);
            // Points that nearly coincide give no usable direction for the rotation. Names count
            // the boxes made, so a skipped leg leaves no gap in the numbering.
            if (leg < 1e-3f) continue;
            nw::GameObject& o = s.create(name + std::to_string(out.size()), &parent);
            // Raising the centre by half the box's height of 3 rests a level box on the lane.
            o.transform().setPositionAndRotation((a + b) * 0.5f + nw::Vec3{0, 1.5f, 0},
                                                 nw::Quat::lookRotation(b - a));
            auto& box = o.addComponent<nw::BoxCollider>();
            box.isTrigger = true;
            // Half a metre over each end, so no gap opens between the legs of a bend.
            box.size = {width, 3, leg + 1};
            auto& marker = o.addComponent<game::AIBrakeZone>();
            // Lane speeds are in m/s and the marker takes km/h, so 10 becomes 36.
            marker.targetSpeed = zone.speed * 3.6f;
            out.push_back(&marker);
        }
    return out;
}

}  // namespace scenes
