// The enemy runs slower than the garage cars, so a player can catch and ram it.
#include "scenes/ChaseProps.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/racing/AINode.h"
#include "game/racing/EnemyRam.h"
#include "game/racing/enemyhealth.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/ArcadeCarAI.h"
#include "platform/packages/ArcadeCarTemplate.h"
#include "scenes/MissionProps.h"
#include "scenes/PropRegistry.h"
#include "scenes/RoutePlacer.h"
#include "scenes/WorldBuild.h"

namespace scenes {

nw::GameObject* enemyCar(PropBuild& b, const ContentItem& item) {
    nw::ArcadeCarSpec design;
    design.name = "enemyCar";
    design.colour = {0.15f, 0.15f, 0.15f, 1};
    design.look = nw::carLookFor(nw::CarStyle::Coupe);
    design.look.rims = {0.8f, 0.1f, 0.1f, 1};
    design.driver = true;
    design.LimitForwardSpeed = 60;
    nw::GameObject& car = nw::buildArcadeCar(b.s, design);
    car.transform().setParent(&b.root.transform(), false);
    props::Pose at = b.route.at(item);
    car.transform().setPositionAndRotation(at.position + nw::Vec3{0, 0.1f, 0},
                                           nw::Quat::euler(0, at.yaw, 0));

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
    auto& driver = car.addComponent<nw::ArcadeCarAI>();
    driver.topSpeed = 42;
    if (!nodes.empty()) driver.currentNode = nodes.front()->transform();

    auto& health = car.addComponent<game::enemyhealth>();
    health.fireparticles = props::effect(b.s, &car, "fireparticles", {1, 0.4f, 0.1f, 1}, 80);
    health.watersplash = props::effect(b.s, &car, "watersplash", {0.6f, 0.8f, 1, 1});
    car.addComponent<game::EnemyRam>();
    return &car;
}

}  // namespace scenes
