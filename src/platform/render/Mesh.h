// A triangle mesh that code builds or rewrites: vertices, normals, tangents, colours,
// texture coordinates and triangles, with bounds. Renderers upload it again whenever its
// version changes, so a mesh rewritten every frame (skid marks) just works.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Math.h"

namespace nw {

struct Tangent {
    float x = 1, y = 0, z = 0, w = 1;
};

class Mesh {
public:
    explicit Mesh(std::string name = "mesh") : name(std::move(name)) {}
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;      // empty or one per vertex
    std::vector<Tangent> tangents;  // empty or one per vertex
    std::vector<Color> colors;      // empty (white) or one per vertex; alpha is opacity
    std::vector<Vec2> uv;           // empty or one per vertex
    std::vector<int> triangles;     // three vertex indices per triangle
    Bounds bounds;

    void clear();
    // Smooth normals from the triangles (area weighted).
    void recalculateNormals();
    void recalculateBounds();
    // Call after rewriting the arrays so renderers upload them again.
    void markChanged() { ++version_; }
    uint64_t version() const { return version_; }
    // Indices that point past the vertices are dropped when drawing; this says if any do.
    bool valid() const;

private:
    uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace nw
