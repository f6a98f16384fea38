// Free ride ends through the failure panel, which counts up the ring coins of the ride.
#include "game/objects/ending.h"

#include "game/mission/GameManager.h"
#include "game/progress/Keys.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefStore.h"

namespace game {

void ending::onTriggerEnter(nw::Collider& other) {
    if (other.gameObject().tag() != "EndPoint") return;
    if (nw::prefs().getInt(keys::Mode) != 1) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->failFor(FailCause::RideOver);
    gm->gameover = true;
}

}  // namespace game
