// The scenery's shapes, made in code: one mesh per kind, look (theme) and variant, coloured
// by its vertices so that every item of a world shares one plain material and the renderer
// can draw the copies of a mesh together. Each stands on its origin, +Z its front.
#pragma once

#include "platform/math/Bounds.h"
#include "platform/render/Mesh.h"
#include "platform/world/WorldData.h"

namespace nw {

// The same mesh object for the same arguments for as long as the program runs.
MeshPtr sceneryMesh(SceneryKind kind, WorldTheme theme, int variant);

// The solid part, in the mesh's space, that cars hit (a tree's trunk, a lamp's pole);
// an empty size for nothing solid.
Bounds sceneryBlock(SceneryKind kind, WorldTheme theme, int variant);

// Metres round an item's origin that must stay clear of roads, at scale 1.
float sceneryFootprint(SceneryKind kind);

}  // namespace nw
