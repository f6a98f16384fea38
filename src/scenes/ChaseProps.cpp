// The "enemyCar" prefab, joined to a loop of nodes round the ring road.
#include "scenes/ChaseProps.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/racing/AINode.h"
#include "platform/packages/ArcadeCarAI.h"
#include "scenes/MissionProps.h"
#include "scenes/PropRegistry.h"
#include "scenes/RoutePlacer.h"

namespace scenes {

nw::GameObject* enemyCar(PropBuild& b, const ContentItem& item) {
    nw::GameObject* car = b.kit.place(b.s, b.root, "enemyCar", b.route.at(item));
    auto* driver = car ? car->getComponent<nw::ArcadeCarAI>() : nullptr;
    if (!driver) return nullptr;

    // Nodes every 15 m once round a closed road, the last leading back to the first; on an
    // open road (or a straight route) out 600 m and back in the other lane.
    nw::GameObject& route = b.s.create("enemyRoute", &b.root);
    std::vector<game::AINode*> nodes;
    auto node = [&](float z, float lane) {
        ContentItem ahead = item;
        ahead.at.z = item.at.z + z;
        ahead.at.x = lane;
        nw::GameObject& n = b.s.create("enemyNode" + std::to_string(nodes.size()), &route);
        n.transform().setPosition(b.route.at(ahead).position);
        nodes.push_back(&n.addComponent<game::AINode>());
    };
    const nw::RoadPath* road = b.route.straight ? nullptr : b.route.start.road;
    if (road && road->closed()) {
        for (float z = 15; z < road->length() / b.route.squeeze; z += 15) node(z, item.at.x);
    } else {
        const float out =
            road ? (road->length() - b.route.along(item.at.z)) / b.route.squeeze - 15 : 600.0f;
        for (float z = 15; z < out; z += 15) node(z, item.at.x);
        for (float z = out; z > 0; z -= 15) node(z, -item.at.x - 3);
    }
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->nextNode = nodes[(i + 1) % nodes.size()]->transform();
    if (!nodes.empty()) driver->currentNode = nodes.front()->transform();
    return car;
}

}  // namespace scenes
