// A text on screen that names the keys the player has bound: its pattern's "{Action}" parts
// ("{Reset}", "{MenuConfirm}") become the first key bound to that action each time it is
// shown. It writes its own object's text, or a button's caption.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"
#include "platform/input/Bindings.h"

namespace game {

class KeyPrompt final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    std::string pattern;

    void onEnable() override;

    // `pattern` with each "{Action}" filled in from `b`; an unknown name is left as written.
    static std::string fill(const std::string& pattern, const nw::Bindings& b);
};

}  // namespace game
