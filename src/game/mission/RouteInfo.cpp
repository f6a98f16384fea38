// A level's route as the mission controller sees it: its checkpoint count and the next
// checkpoint for the guide arrow.
#include "game/mission/RouteInfo.h"

#include "game/mission/GameManager.h"
#include "platform/physics/Collider.h"

namespace game {

void RouteInfo::start() {
    if (auto* gm = GameManager::instance.get()) gm->totalcheckpoint = totalcheckpoint;
}

void RouteInfo::update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->followcheckpoint) return;
    // The next checkpoint is the first shown one that still has its trigger.
    for (auto& cp : route) {
        if (cp && cp->activeInHierarchy() && cp->getComponent<nw::BoxCollider>()) {
            gm->followcheckpoint->transform().setPosition(cp->transform().position());
            return;
        }
    }
}

}  // namespace game
