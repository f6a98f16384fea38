// Scene 1, the main menu: the shared sound manager and the menu's screen file.
#include "platform/ui/ScreenLoader.h"
#include "scenes/BehaviourCatalog.h"
#include "scenes/DataFiles.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void buildMainMenu(nw::Scene& scene) {
    addSoundManager(scene);
    nw::loadScreen(scene, contentFile("screens/mainmenu.json"), behaviourCatalog());
}

}  // namespace scenes
