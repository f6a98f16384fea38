// An on/off switch of the settings panel over one saved choice (`setting`, on when unset):
// shows ON or OFF from the saved choice when the panel opens, and a press flips it. The
// ghost car ("GhostCar") and the traffic ("Traffic") each have one.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class SettingSwitch final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();

    std::string setting = "GhostCar";
    nw::Ref<nw::GameObject> onButton;
    nw::Ref<nw::GameObject> offButton;

    void onEnable() override;
    // 1 turns the choice on, 0 off.
    void Set(int on);

    static bool isOn(const std::string& setting);

private:
    void show();
};

}  // namespace game
