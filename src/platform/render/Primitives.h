// Meshes built from primitives in code, sized as mainstream engines' built-in shapes.
#pragma once

#include "platform/render/Mesh.h"

namespace nw::primitives {

// Unit cube centred on the origin.
MeshPtr box();
// Radius 0.5, height 2, along Y, centred.
MeshPtr cylinder(int segments = 24);
// Radius 0.5, centred.
MeshPtr sphere(int segments = 24, int rings = 16);
// A ring in the XY plane (a car drives through it along Z).
MeshPtr torus(float majorRadius = 1.0f, float minorRadius = 0.15f, int segments = 32,
              int sides = 12);
// 10 by 10 on XZ, facing up, with `tiles` texture repeats.
MeshPtr plane(float tiles = 1);
// A ramp in the unit cube: height 0 at z = -0.5 rising to 1 at z = +0.5, base at y = -0.5.
MeshPtr wedge();

// Tangents along +U from the uv layout (for meshes built with uvs).
void computeTangents(Mesh& mesh);

}  // namespace nw::primitives
