// The settings' ghost-car switch: shows ON or OFF from the saved choice when the panel
// opens, and a press flips the choice ("GhostCar", on when unset).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class GhostSwitch final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    static constexpr const char* kSetting = "GhostCar";

    nw::Ref<nw::GameObject> onButton;
    nw::Ref<nw::GameObject> offButton;

    void onEnable() override;
    // 1 turns the ghost car on, 0 off.
    void Set(int on);

    static bool ghostsOn();

private:
    void show();
};

}  // namespace game
