// The hurdle's own collider goes off at once, so it works once even when several
// colliders reach it in the same physics step.
#include "game/racing/TurnAndHurdleDetector.h"

#include "platform/core/GameObject.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/physics/Collider.h"

namespace game {

void TurnAndHurdleDetector::onTriggerEnter(nw::Collider& other) {
    if (!other.gameObject().compareTag("Player") || !gameObject().compareTag("Hurdle")) return;
    auto* own = getComponent<nw::Collider>();
    if (own && !own->enabled()) return;
    if (own) own->setEnabled(false);
    if (auto* car = other.transform().root().gameObject().getComponent<nw::ArcadeCar>())
        car->startSpin(TurnMode);
}

}  // namespace game
