// The terrain as a height field: a square grid of heights, triangulated the same way by
// its mesh and by `heightAt`, so a height read here is the height of the surface drawn and
// collided with. Hills are seeded noise; near a road the field takes the road's plane.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace nw {

struct HeightField {
    Vec2 origin;                 // x, z of point (0, 0)
    float cell = 4;              // metres between points
    int columns = 0, rows = 0;   // points along x and along z
    std::vector<float> heights;  // row by row (z), columns (x) within a row
    // Cells left open (a tunnel runs below them), one per cell row by row; empty: none.
    std::vector<uint8_t> holes;

    bool empty() const { return heights.empty(); }
    float point(int column, int row) const {
        return heights[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                       static_cast<size_t>(column)];
    }
    float& point(int column, int row) {
        return heights[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                       static_cast<size_t>(column)];
    }
    Vec3 position(int column, int row) const {
        return {origin.x + cell * static_cast<float>(column), point(column, row),
                origin.y + cell * static_cast<float>(row)};
    }
    bool contains(float x, float z) const;
    // The surface's height at (x, z), on the triangle that holds it (clamped at the sides).
    float heightAt(float x, float z) const;
    bool hole(int column, int row) const {
        return !holes.empty() && holes[static_cast<size_t>(row) * static_cast<size_t>(columns - 1) +
                                       static_cast<size_t>(column)];
    }
    // Cells [c0, c1) x [r0, r1) as one mesh, holes left out, u and v one repeat per `tile`
    // metres.
    MeshPtr mesh(int c0, int r0, int c1, int r1, float tile) const;
};

// Smooth noise from 0 to 1 with features about `scale` apart, the same for the same seed.
float hillNoise(float x, float z, float scale, uint32_t seed);

}  // namespace nw
