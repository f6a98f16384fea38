// The level list of the main menu: one button per level of the chosen mode, playable up to
// the mode's unlock value and locked (with its lock overlay) above it, popping in with a
// short grow-shrink-settle animation each time the list opens.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Button.h"

namespace game {

class LevelSelection final : public nw::Behaviour {
public:
    nw::Ref<nw::GameObject> vehicleSelectionPanel;
    nw::Ref<nw::GameObject> loadingPanel;
    // In level order; each button's second child is its lock overlay.
    std::vector<nw::Ref<nw::Button>> levelButtons;

private:
    // One 0.01-s wait of scaled time, reused by every step of the pop-in.
    const nw::Wait wait{0.01f};

public:
    void onEnable() override;

    // Button operations.
    void SelectLevel(int i);
    void Back();

    bool popInRunning() const { return popIn_.running(); }

    static const nw::WiringTable& wiring();

private:
    nw::Routine<> PopIn();
    void applyScale(nw::Vec3 s);
    nw::RoutineHandle popIn_;
};

}  // namespace game
