// Mesh bookkeeping: normals, bounds and a validity check of the triangle list.
#include "platform/render/Mesh.h"

namespace nw {

// Empties a mesh, or derives its normals and bounds from the vertex and triangle arrays. Nothing
// here runs by itself when those arrays change, so callers fill them first. Clearing and
// recomputing normals also raise the version.
void Mesh::clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
    bounds = {};
    markChanged();
}

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), Vec3{});
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        auto a = static_cast<size_t>(triangles[i]), b = static_cast<size_t>(triangles[i + 1]),
             c = static_cast<size_t>(triangles[i + 2]);
        // A negative index became a huge size_t in the casts above, so this check rejects it too.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        Vec3 n = cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // Vertices in no triangle, or only in ones without area, sum to zero and have no direction to
    // normalize, so they get up.
    for (Vec3& n : normals) n = n.sqrMagnitude() > 0 ? n.normalized() : Vec3::up();
    markChanged();
}

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    Vec3 lo = vertices[0], hi = vertices[0];
    for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds = {(lo + hi) * 0.5f, hi - lo};
}

bool Mesh::valid() const {
    if (triangles.size() % 3) return false;
    for (int i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    return true;
}

}  // namespace nw
