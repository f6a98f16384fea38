// The builders of the build scenes.
#pragma once

#include "platform/core/Scene.h"

namespace scenes {
void buildSplash(nw::Scene& scene);
void buildMainMenu(nw::Scene& scene);
void buildMission(nw::Scene& scene);
void buildLapRace(nw::Scene& scene);
void buildCarMover(nw::Scene& scene);
void buildGallery(nw::Scene& scene);
void buildCircuitView(nw::Scene& scene);
}  // namespace scenes
