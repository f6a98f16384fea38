// Orbit camera.
#include "game/camera/camerroate.h"

#include "game/mission/GameManager.h"
#include "platform/core/Time.h"

namespace game {

// Turns the camera around the player each frame, scaled by frame time; without a player or game
// manager it stays put.
void camerroate::update() {
    if (!Player || !GameManager::instance) return;
    float rate = GameManager::instance->currentLevel == 5 ? 30.0f : 65.0f;
    transform().rotateAround(Player->position(), nw::Vec3::up(), nw::Time::deltaTime() * rate);
}

}  // namespace game
