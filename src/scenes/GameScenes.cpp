// The build scenes and their builders, and the engine systems every scene relies on.
#include "scenes/GameScenes.h"

#include "platform/core/Engine.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/AdLayer.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

namespace {
// Whichever scene a run starts in, the ad layer is there before its behaviours wake.
nw::SceneBuilder withAds(nw::SceneBuilder build) {
    return [build = std::move(build)](nw::Scene& scene) {
        ensureAdLayer(nw::Engine::current());
        build(scene);
    };
}
}  // namespace

void registerGameScenes(nw::Engine& engine) {
    nw::ensurePhysics(engine);
    nw::ensureNavigation(engine);
    engine.registerScene(0, "Splash", withAds(buildSplash));
    engine.registerScene(1, "MainMenu", withAds(buildMainMenu));
    engine.registerScene(2, "Mission", withAds(buildMission));
}

}  // namespace scenes
