// The player's control bindings in the store ("ControlBindings", as the bindings' text):
// read at start and at every mission start, written when the Controls panel changes them.
// Bindings that cannot be read are logged once and the defaults stand; the text is kept.
#pragma once

#include "platform/input/Bindings.h"

namespace nw {
class PrefStore;
}

namespace game {

inline constexpr const char* kControlBindingsKey = "ControlBindings";

nw::Bindings savedBindings(const nw::PrefStore& store);
void saveBindings(nw::PrefStore& store, const nw::Bindings& b);

}  // namespace game
