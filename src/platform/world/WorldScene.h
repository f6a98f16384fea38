// Putting a generated world into a scene: one object per piece (its mesh drawn with its
// look's material and, where it collides, static triangle-mesh colliders, one per 64 m
// square of ground, that cars drive on and the navigation mesh is baked from) and one per
// scenery item (its box collider grouped with its neighbours'), all under one root.
// Copies of a scenery shape share its mesh and one material, so they can be drawn together.
// Terrain chunks collide as height fields (nothing to build), except those a tunnel opens,
// which collide as their triangles. The sun, sky and fog stay the scene's to set
// (GeneratedWorld::hour gives the time of day when the file asks for one).
#pragma once

#include <string>

#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/world/WorldGen.h"

namespace nw {

class GameObject;

// The root object ("world: <name>"), with children "pieces", one "water: <name>" per water
// (tagged "water", its boxes triggers), "edges" (walls round the terrain's border, behind
// its rim, that nothing gets past) and "scenery".
GameObject& buildWorldObjects(Scene& scene, const GeneratedWorld& world,
                              GameObject* parent = nullptr);

// The material a piece of that look gets in a world of that theme.
MaterialPtr worldMaterial(WorldLook look, WorldTheme theme);

}  // namespace nw
