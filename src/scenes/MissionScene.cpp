// Scene 2: the mission.
#include "scenes/SceneBuilders.h"

namespace scenes {
void buildMission(nw::Scene& scene) { scene.create("GameManager"); }
}  // namespace scenes
