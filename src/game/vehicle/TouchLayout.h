// The touch controls' layout, the player's choice: the pedals and the wheel at their size
// ("TouchSize", per cent, 60 to 160) and, for the left hand, mirrored side to side
// ("TouchLeftHand"). Kept in the store; the controls take it each time they are shown, and
// the pause panel's buttons change it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"
#include "platform/ui/UiRect.h"

namespace game {

class TouchLayout final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    static constexpr const char* kSizeKey = "TouchSize";
    static constexpr const char* kLeftHandKey = "TouchLeftHand";
    static constexpr int kMinSize = 60, kMaxSize = 160, kSizeStep = 20;

    void awake() override;
    void onEnable() override;

    // Buttons of the pause panel.
    void Mirror();
    void Bigger();
    void Smaller();

    // Where a control laid out at `r` (in a parent `width` wide) goes: scaled about its
    // centre by `size` per cent, mirrored when `leftHand`, kept inside the parent.
    static nw::Rect place(nw::Rect r, float width, float height, int size, bool leftHand);

private:
    void apply();
    void collect();
    bool collected_ = false;
    std::vector<std::pair<nw::UiRect*, nw::Rect>> designed_;  // the screen file's own places
};

}  // namespace game
