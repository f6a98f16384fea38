// The build scenes and their builders, and the engine systems every scene relies on.
#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void registerGameScenes(nw::Engine& engine) {
    nw::ensurePhysics(engine);
    // The mission's animals cross open ground: a coarse mesh of the 2 km world is enough
    // and keeps the bake at each mission load short.
    nw::ensureNavigation(engine).settings.maxCellsPerSide = 384;
    nw::ensureNavigation(engine);
    engine.registerScene(0, "Splash", buildSplash);
    engine.registerScene(1, "MainMenu", buildMainMenu);
    engine.registerScene(2, "Mission", buildMission);
}

}  // namespace scenes
