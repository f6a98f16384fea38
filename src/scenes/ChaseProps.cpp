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
#include "scenes/WorldBuild.h"

namespace scenes {

nw::GameObject* enemyCar(PropBuild& b, const ContentItem& item) {
    nw::GameObject* car = b.kit.place(b.s, b.root, "enemyCar", b.route.at(item));
    auto* driver = car ? car->getComponent<nw::ArcadeCarAI>() : nullptr;
    if (!driver) return nullptr;

    // Nodes every 15 m once round the ring, the last leading back to the first.
    nw::GameObject& route = b.s.create("enemyRoute", &b.root);
    std::vector<game::AINode*> nodes;
    const float lap = 2 * nw::kPi * kRingRadius;
    for (float z = 15; z < lap; z += 15) {
        ContentItem ahead = item;
        ahead.at.z = item.at.z + z;
        nw::GameObject& n = b.s.create("enemyNode" + std::to_string(nodes.size()), &route);
        n.transform().setPosition(b.route.at(ahead).position);
        nodes.push_back(&n.addComponent<game::AINode>());
    }
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->nextNode = nodes[(i + 1) % nodes.size()]->transform();
    if (!nodes.empty()) driver->currentNode = nodes.front()->transform();
    return car;
}

}  // namespace scenes
