// Scene 0, the splash, which moves on to the main menu: a screen file.
#include "platform/ui/ScreenLoader.h"
#include "scenes/BehaviourCatalog.h"
#include "scenes/DataFiles.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void buildSplash(nw::Scene& scene) {
    nw::loadScreen(scene, contentFile("screens/splash.json"), behaviourCatalog());
}

}  // namespace scenes
