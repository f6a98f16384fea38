// The build scenes and their builders.
#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void registerGameScenes(nw::Engine& engine) {
    engine.registerScene(0, "Splash", buildSplash);
    engine.registerScene(1, "MainMenu", buildMainMenu);
    engine.registerScene(2, "Mission", buildMission);
}

}  // namespace scenes
