// The mission camera of the running level: the briefing's `camers[currentLevel]`.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class GameManager;

// Empty before a level is chosen, or when the briefing has no camera for it.
nw::Ref<nw::GameObject> levelCamera(const GameManager& gm);

}  // namespace game
