// The ground of a world as a height field that meets its roads: under a road and along its
// verge and flat the ground lies just below the road's surface (banking included), and
// away from the roads it eases over the blend into the world's plain and hills, so a road
// climbing a pass has a mountainside round it and never floats.
#pragma once

#include <vector>

#include "platform/render/Mesh.h"
#include "platform/world/RoadPath.h"
#include "platform/world/WorldData.h"
#include "scenes/WorldFile.h"

namespace scenes {

// How far below a road's surface the ground beside it lies: low enough that the coarse
// field never shows through the road, a kerb's height for a wheel leaving it.
inline constexpr float kGroundBelowRoad = 0.06f;

struct GroundField {
    float x0 = 0, z0 = 0, cell = 1;
    int nx = 0, nz = 0;          // points across x and z
    std::vector<float> heights;  // nx * nz, x fastest

    float point(int i, int j) const { return heights[static_cast<size_t>(j * nx + i)]; }
    // The height of the triangle under (x, z), as the mesh and its collider have it.
    float heightAt(float x, float z) const;
};

// The coarsest spacing the field is built with, whatever the file asks: finer costs more
// to build, collide with and bake than it shows.
inline constexpr float kFinestGroundCell = 8;

// The field over `extent` for roads `roads`, its hills from `seed`.
GroundField buildGround(const nw::TerrainSettings& terrain, int seed, const Area& extent,
                        const std::vector<const nw::RoadPath*>& roads);

// The field as a mesh (wound as the engine's primitives are), texture repeating every
// `tile` metres.
nw::MeshPtr groundMesh(const GroundField& field, float tile = 8);

}  // namespace scenes
