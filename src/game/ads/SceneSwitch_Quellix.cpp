// Splash switcher.
#include "game/ads/SceneSwitch_Quellix.h"

#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace game {

// Clears a saved key and leaves the scene for build index 1 after a delay. start schedules Switch
// through invoke; Switch is also wired as an operation, so a scene event can load at once without
// the wait.
void SceneSwitch_Quellix::start() {
    nw::Engine::current().prefs().setInt("Reset", 0);
    invoke(&SceneSwitch_Quellix::Switch, static_cast<float>(time));
}

void SceneSwitch_Quellix::Switch() {
    nw::Engine::current().loadScene(1);
}

const nw::WiringTable& SceneSwitch_Quellix::wiring() {
    static const auto w = nw::Wiring<SceneSwitch_Quellix>()
                              .value(NW_NAMED(SceneSwitch_Quellix, time))
                              .op(NW_NAMED(SceneSwitch_Quellix, Switch));
    return w.table();
}

}  // namespace game
