// The shared sound manager every scene carries (the first one made survives; later
// copies remove themselves), with its two sources and its interface clips.
#pragma once

#include "platform/core/Scene.h"

namespace scenes {
void addSoundManager(nw::Scene& s);
}  // namespace scenes
