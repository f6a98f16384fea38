// Registers the game's build scenes (0 splash, 1 main menu, 2 mission) with an engine.
#pragma once

namespace nw {
class Engine;
}

namespace scenes {
void registerGameScenes(nw::Engine& engine);
}  // namespace scenes
