// Car meshes in code: a body lofted along the car from a side profile (bonnet, windscreen,
// roof, rear window, boot, arches over the wheels) and a plan shape (tapered nose and
// tail, narrower roof), split by what each face is (paint, glass, trim), with lamps,
// bumpers, mirrors and a spoiler; and wheels (a tyre and a spoked rim) turning about X.
// The car faces +Z and stands on y = 0.
#pragma once

#include "platform/render/CarLook.h"
#include "platform/render/Mesh.h"

namespace nw {

struct CarFrame {
    float length = 4.2f, width = 1.8f, height = 1.4f;
    float frontAxle = 1.34f, rearAxle = -1.34f;  // z of the axles
    float wheelRadius = 0.34f;
};

struct CarMeshes {
    MeshPtr paint, glass, trim;
    MeshPtr headLamps, tailLamps, reverseLamps;
    // Where the lamps sit (centres of the left and right lamp of each pair).
    Vec3 headLamp[2], tailLamp[2], reverseLamp[2];
};

// The body's outline at one place along the car (z from -length/2 to +length/2): the
// height of its underside and its top, and its half width at the belt line.
struct CarSection {
    float bottom = 0, belt = 0, top = 0, halfWidth = 0;
};
CarSection carSectionAt(const CarLook& look, const CarFrame& frame, float z);

CarMeshes buildCarMeshes(const CarLook& look, const CarFrame& frame);
// A tyre of the given outer radius and width, axle along X, centred on the origin: a
// closed tube. Vertex colours lighten the sidewalls.
MeshPtr buildTyreMesh(float radius, float width);
// The rim inside that tyre, its face towards +X: spokes raised, the gaps between them
// set back and darkened so a turning wheel shows it turns.
MeshPtr buildRimMesh(float tyreRadius, float width, int spokes);
// A soft dark patch on the ground under a car of that size (vertex alpha fading out to the
// edge), for where no shadow map is drawn.
MeshPtr buildShadowPatch(float length, float width);
// A nitro flame: a cone along -Z from the origin, `length` long, white-hot at its root and
// fading through orange to nothing at its tip (vertex colours and alpha).
MeshPtr buildFlameMesh(float radius, float length);

}  // namespace nw
