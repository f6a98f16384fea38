// Pieces of a road as meshes, by distance along it and offset from its centre line: a flat
// ribbon between two offsets (a lane, a half of the road, a verge), a low wall standing at
// one offset (a barrier) and a skirt hanging from one offset down to a height (the flank of
// a raised road). All follow the road's height and banking; triangles face up or outward.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/world/RoadPath.h"

namespace nw {

struct RoadStretch {
    float from = 0, to = 0;  // distances along the road; a closed road wraps past its end
};

// From offset `left` to `right` (right of the centre line is positive), `lift` above the
// surface, in rows about `step` metres apart.
MeshPtr roadRibbon(const RoadPath& path, RoadStretch span, float left, float right, float lift = 0,
                   float step = 2);
// A ribbon striped across in blocks `period` metres long, alternately coloured `a` and `b`
// (vertex colours): a corner's kerb.
MeshPtr roadKerb(const RoadPath& path, RoadStretch span, float left, float right, float lift,
                 float period, Color a, Color b);
// A wall `height` tall and `thickness` thick whose middle stands `offset` from the centre line.
MeshPtr roadWall(const RoadPath& path, RoadStretch span, float offset, float height,
                 float thickness, float step = 2);
// From the surface at `offset` straight down to world height `bottom`.
MeshPtr roadSkirt(const RoadPath& path, RoadStretch span, float offset, float bottom,
                  float step = 4);

}  // namespace nw
