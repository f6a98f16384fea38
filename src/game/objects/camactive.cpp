// The controller publishes itself in awake, so it is there by the first frame.
#include "game/objects/camactive.h"

#include "game/mission/GameManager.h"

namespace game {

void camactive::start() {
    if (GameManager::instance) GameManager::instance->camerroate = cam;
}

}  // namespace game
