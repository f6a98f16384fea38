// Scene 0, the splash, which moves on to the main menu; and scene 1, the main menu. Both
// are screen files; the menu adds the shared sound manager.
#include "platform/ui/ScreenLoader.h"
#include "scenes/BehaviourCatalog.h"
#include "scenes/DataFiles.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void buildSplash(nw::Scene& scene) {
    nw::loadScreen(scene, dataFolder() + "/screens/splash.json", behaviourCatalog());
}

void buildMainMenu(nw::Scene& scene) {
    addSoundManager(scene);
    nw::loadScreen(scene, dataFolder() + "/screens/mainmenu.json", behaviourCatalog());
}

}  // namespace scenes
