// Registers the game's build scenes (0 splash, 1 main menu, 2 mission, then the driving
// test scenes 3 lap race and 4 car mover) with an engine, and finds them by name.
#pragma once

#include <string_view>

namespace nw {
class Engine;
}

namespace scenes {
void registerGameScenes(nw::Engine& engine);
// The build index of the scene called `name` (any letter case), or -1.
int sceneIndex(std::string_view name);
// Once the store is open: the saved graphics tier, so a run that starts in a mission draws
// as the settings say and not only after the settings panel has opened.
void applySavedSettings(nw::Engine& engine);
}  // namespace scenes
