// The build scenes and their builders, and the engine systems every scene relies on.
#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void registerGameScenes(nw::Engine& engine) {
    nw::ensurePhysics(engine);
    nw::ensureNavigation(engine);
    engine.registerScene(0, "Splash", buildSplash);
    engine.registerScene(1, "MainMenu", buildMainMenu);
    engine.registerScene(2, "Mission", buildMission);
}

}  // namespace scenes
