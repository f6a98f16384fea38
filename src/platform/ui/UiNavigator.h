// Keyboard and gamepad control of a screen's buttons. The menu actions' keys (by default
// arrows, or the pad's d-pad) move the focus to the nearest button in that direction, Tab and
// Shift+Tab through them in reading order; Enter or Space (the pad's A) presses the focused
// button; Escape or Backspace (the pad's B and Start) presses the frontmost button marked as
// the way back. Only buttons a
// click could reach count: active, interactable and not under a later-drawn element, so a
// dialog over a panel keeps the focus to itself. With several navigators active (one on each
// panel of a mission, say), the one enabled last answers the keys.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace nw {

class UiNavigator final : public Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void update() override;
    Button* focus() const { return focus_.get(); }
    // While held (its panel is taking a key), it answers no key and no other navigator does.
    bool held = false;
    // The buttons a key may reach now, in reading order (top to bottom, left to right).
    std::vector<Button*> reachable() const;

private:
    std::vector<Button*> reachableInDrawOrder() const;
    void setFocus(Button* b);
    Ref<Button> focus_;
    static std::vector<UiNavigator*> enabled_;  // in the order they were enabled
    // The frame a navigator last answered a key in: a panel closed by it hands the keys to
    // the one under it, which must not answer the same press.
    static long answered_;
};

}  // namespace nw
