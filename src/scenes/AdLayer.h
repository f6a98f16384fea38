// The ad layer every scene relies on: the ad and remote settings read at start-up, and the
// ad behaviours with the desktop's ad overlay built once into the persistent scene.
#pragma once

#include <string>

namespace nw {
class Engine;
class Scene;
}  // namespace nw

namespace scenes {

// --ads FILE, else ads.json in the content folder (a path with no file: no network fills).
std::string adSettingsPath();
// --remote-settings FILE, else remote-settings.json in the content folder.
std::string remoteSettingsPath();

void installAdServices();
// Unless the persistent scene has it already: reads the settings (installAdServices) and
// builds the ad layer into it.
void ensureAdLayer(nw::Engine& engine);

}  // namespace scenes
