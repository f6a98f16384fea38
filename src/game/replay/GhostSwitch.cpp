// The ghost-car switch.
#include "game/replay/GhostSwitch.h"

#include "game/progress/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace game {

// Keeps the ghost-car choice in the preference store and makes the two button objects mirror it:
// opening the panel and setting the choice both end by reading the stored value back, so the
// display follows what was saved.
bool GhostSwitch::ghostsOn() {
    return nw::prefs().getInt(kSetting, 1) != 0;
}

void GhostSwitch::onEnable() {
    show();
}

void GhostSwitch::Set(int on) {
    // A non-zero argument of whatever size is stored as 1.
    nw::prefs().setInt(kSetting, on != 0 ? 1 : 0);
    playClick();
    show();
}

void GhostSwitch::show() {
    bool on = ghostsOn();
    if (onButton) onButton->setActive(on);
    if (offButton) offButton->setActive(!on);
}

const nw::WiringTable& GhostSwitch::wiring() {
    static const auto w = nw::Wiring<GhostSwitch>()
                              .ref("onButton", &GhostSwitch::onButton)
                              .ref("offButton", &GhostSwitch::offButton)
                              .op("Set", &GhostSwitch::Set);
    return w.table();
}

}  // namespace game
