// What the Controls panel and the prompts call actions and keys: "Steer left", "Up", "Esc",
// "Left Shift", "-" for no key.
#pragma once

#include <string>

#include "platform/input/Bindings.h"

namespace game {

std::string actionLabel(nw::Action a);
std::string keyLabel(nw::Key k);
// The first key bound to `a`, as a prompt names it.
std::string boundKeyLabel(const nw::Bindings& b, nw::Action a);
// "Steer: Left stick", "Brake: none".
std::string axisLabel(nw::DriveAxis a, const nw::Bindings& b);

}  // namespace game
