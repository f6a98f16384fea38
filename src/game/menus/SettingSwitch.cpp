// A settings switch over one saved choice.
#include "game/menus/SettingSwitch.h"

#include "game/progress/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace game {

// Keeps one on/off choice in the preferences, where a key that was never saved reads as on. Set()
// stores any nonzero value as 1 and must save before it calls show(), because show() takes the
// state from the preferences and not from the argument.
bool SettingSwitch::isOn(const std::string& key) {
    return nw::prefs().getInt(key, 1) != 0;
}

void SettingSwitch::onEnable() {
    show();
}

void SettingSwitch::Set(int on) {
    nw::prefs().setInt(setting, on != 0 ? 1 : 0);
    playClick();
    show();
}

void SettingSwitch::show() {
    bool on = isOn(setting);
    if (onButton) onButton->setActive(on);
    if (offButton) offButton->setActive(!on);
}

const nw::WiringTable& SettingSwitch::wiring() {
    static const auto w = nw::Wiring<SettingSwitch>()
                              .value(NW_NAMED(SettingSwitch, setting))
                              .ref(NW_NAMED(SettingSwitch, onButton))
                              .ref(NW_NAMED(SettingSwitch, offButton))
                              .op(NW_NAMED(SettingSwitch, Set));
    return w.table();
}

}  // namespace game
