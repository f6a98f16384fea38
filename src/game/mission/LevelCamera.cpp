// The running level's mission camera.
#include "game/mission/LevelCamera.h"

#include "game/mission/GameManager.h"
#include "game/mission/objective.h"

namespace game {

// Looks up the running level's camera in the briefing's list, checking for a negative index before
// the unsigned cast and size comparison.
nw::Ref<nw::GameObject> levelCamera(const GameManager& gm) {
    if (!gm.obj || gm.currentLevel < 0) return {};
    const auto& camers = gm.obj->camers;
    if (static_cast<size_t>(gm.currentLevel) >= camers.size()) return {};
    return camers[static_cast<size_t>(gm.currentLevel)];
}

}  // namespace game
