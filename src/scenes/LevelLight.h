// Dusk and night on the levels that ask for them: a low sun or a moon, a darker sky and
// fog, dimmer ambient light, and the scene marked dark, so the cars' headlights and the
// lamps made for the dark come on.
#pragma once

#include "platform/core/Scene.h"
#include "scenes/DataFiles.h"

namespace scenes {

// Relights the world buildWorld made in `s` (its "sun" and its surroundings); day leaves
// it as built.
void applyLevelLight(nw::Scene& s, LevelLight light);

}  // namespace scenes
