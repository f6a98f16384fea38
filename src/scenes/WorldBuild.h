// The mission scene's static world: ground, roads and scenery the levels share.
#pragma once

#include "platform/core/Scene.h"

namespace scenes {
// Builds the world into `s`; returns its root.
nw::GameObject& buildWorld(nw::Scene& s);
}  // namespace scenes
