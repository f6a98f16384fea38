// Scene 0: the splash, which moves on to the main menu.
#include "scenes/SceneBuilders.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace scenes {
namespace {

// Loads the main menu a moment after the splash appears.
class SplashSwitch final : public nw::Behaviour {
public:
    float delay = 1.5f;
    void start() override { invoke(&SplashSwitch::next, delay); }
    void next() { nw::Engine::current().loadScene(1); }
};

}  // namespace

void buildSplash(nw::Scene& scene) {
    auto& root = scene.create("SceneSwitch");
    root.addComponent<SplashSwitch>();
}

void buildMainMenu(nw::Scene& scene) { scene.create("MainMenu"); }

}  // namespace scenes
