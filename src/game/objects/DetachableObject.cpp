// Breakable parts: `GameoverOnce` makes the first break of the mission the only one.
#include "game/objects/DetachableObject.h"

#include "game/mission/GameManager.h"
#include "game/progress/SceneHelpers.h"

namespace game {

void DetachableObject::onJointBreak(float) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->GameoverOnce) return;
    gm->GameoverOnce = true;
    setActive(gm->gameplayPanel, false);
    gm->gameover = true;
    invoke(&DetachableObject::wait, 2);
}

void DetachableObject::wait() {
    GameManager* gm = GameManager::instance.get();
    if (gm && !gm->win) gm->failFor(FailCause::CrateLost);
}

}  // namespace game
