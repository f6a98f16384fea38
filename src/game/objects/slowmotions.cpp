// The slow-motion view of "Slow" zones. The time scale stays as it is.
#include "game/objects/slowmotions.h"

#include "game/camera/camerroate.h"
#include "game/mission/GameManager.h"
#include "platform/physics/Collider.h"

namespace game {

// Shows the orbit camera for 2.75 s when a "Slow" trigger is entered, then destroys it in `wait`.
// The camera gets its target before it is activated, with this object's own transform standing in
// when the manager has no vehicle.
void slowmotions::onTriggerEnter(nw::Collider& other) {
    if (other.gameObject().tag() != "Slow") return;
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->camerroate) {
        if (auto* c = gm->camerroate->getComponent<camerroate>())
            c->Player = gm->vehicleObj ? &gm->vehicleObj->transform() : &transform();
        gm->camerroate->setActive(true);
    }
    slowmotion = true;
    invoke(&slowmotions::wait, 2.75f);
}

void slowmotions::wait() {
    slowmotion = false;
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->camerroate) nw::destroy(*gm->camerroate);
    setEnabled(false);
}

}  // namespace game
