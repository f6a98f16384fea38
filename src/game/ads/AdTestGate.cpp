// The test panels' gate.
#include "game/ads/AdTestGate.h"

#include <cstdlib>
#include <string>

#include "game/objects/SceneHelpers.h"

namespace game {

bool AdTestGate::enabled() {
#ifndef NDEBUG
    return true;
#else
    const char* v = std::getenv("NITROWAY_AD_TESTS");
    return v && std::string(v) == "1";
#endif
}

void AdTestGate::awake() {
    if (!enabled()) return;
    setActive(sceneSwitch, false);
    setActive(panels, true);
}

const nw::WiringTable& AdTestGate::wiring() {
    static const auto w = nw::Wiring<AdTestGate>()
                              .ref("panels", &AdTestGate::panels)
                              .ref("sceneSwitch", &AdTestGate::sceneSwitch);
    return w.table();
}

}  // namespace game
