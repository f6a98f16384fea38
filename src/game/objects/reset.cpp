// Save points: the trigger's pose restores the vehicle, its first child the chaser.
#include "game/objects/reset.h"

#include "game/mission/GameManager.h"
#include "game/progress/SceneHelpers.h"
#include "platform/physics/Collider.h"

namespace game {

void reset::onTriggerEnter(nw::Collider& other) {
    nw::GameObject& point = other.gameObject();
    if (point.tag() != "Reset") return;
    playAudio(nw::Ref<nw::GameObject>(point));
    setActive(Savepoint, true);
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->Savepoint = true;
    gm->resetpos = point;
    if (point.transform().childCount() > 0) gm->animalpos = point.transform().child(0).gameObject();
}

}  // namespace game
