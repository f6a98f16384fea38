// Showing and hiding a panel, with the click every menu button plays.
#include "game/menus/PanelSwitch.h"

#include "game/progress/SoundManager.h"

namespace game {

void PanelSwitch::Show() {
    if (panel) panel->setActive(true);
    playClick();
}

void PanelSwitch::Hide() {
    if (panel) panel->setActive(false);
    playClick();
}

const nw::WiringTable& PanelSwitch::wiring() {
    static const auto w = nw::Wiring<PanelSwitch>()
                              .ref(NW_NAMED(PanelSwitch, panel))
                              .op(NW_NAMED(PanelSwitch, Show))
                              .op(NW_NAMED(PanelSwitch, Hide));
    return w.table();
}

}  // namespace game
