// Chase-mission props: the enemy car that drives the level's road ahead of the player and
// must be rammed into a wreck.
#pragma once

#include "platform/core/Scene.h"

namespace scenes {

struct PropBuild;
struct ContentItem;

// "enemyCar": the prefab of that name (an arcade car with its health and ramming damage)
// on a closed waypoint loop along the level's road from the item's place.
nw::GameObject* enemyCar(PropBuild& b, const ContentItem& item);

}  // namespace scenes
