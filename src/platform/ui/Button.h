// A button: click listeners run when the player presses and releases on it while it is
// interactable and active. Scripts and tests click it the same way through click().
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace nw {

class Button final : public Behaviour {
public:
    bool interactable = true;
    bool cancel = false;  // the screen's way back: Escape or the pad's B presses it
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    // Runs the listeners if the button can be clicked now; true if it was.
    bool click();
    bool clickable() const { return interactable && isActiveAndEnabled(); }

    // Look of the moment, kept by the interface layer.
    bool hovered = false;
    bool pressed = false;
    bool focused = false;  // keyboard or gamepad focus (UiNavigator)

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace nw
