// The test panels' gate.
#include "game/ads/AdTestGate.h"

#include "game/progress/SceneHelpers.h"
#include "platform/core/Engine.h"

namespace game {

bool AdTestGate::enabled() {
    // Asked for on the command line only: a debug build must play like a player's.
    return nw::Engine::current().adTests;
}

void AdTestGate::awake() {
    if (!enabled()) return;
    setActive(sceneSwitch, false);
    setActive(panels, true);
}

const nw::WiringTable& AdTestGate::wiring() {
    static const auto w = nw::Wiring<AdTestGate>()
                              .ref(NW_NAMED(AdTestGate, panels))
                              .ref(NW_NAMED(AdTestGate, sceneSwitch));
    return w.table();
}

}  // namespace game
