// A button's way to show or hide one panel that no menu operation opens (the achievements
// list, the store's close button).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Wiring.h"

namespace game {

class PanelSwitch final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::GameObject> panel;
    void Show();
    void Hide();
};

}  // namespace game
