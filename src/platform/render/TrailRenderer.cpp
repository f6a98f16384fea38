// Trail points follow the object in scaled time; the mesh is a strip of quads.
#include "platform/render/TrailRenderer.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace nw {

// Keeps a list of timed points and turns it into a strip of quads facing the eye. lateUpdate drops
// expired points and appends new ones at the back, so the list runs from oldest to newest, and
// buildMesh relies on that order to join neighbours. The mesh is rebuilt on each call, since ages
// and the eye change even when the points do not.
void TrailRenderer::lateUpdate() {
    double now = Time::timeAsDouble();
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    // Expiry has already run, so a trail that stops emitting still shrinks away.
    if (!emitting) return;
    Vec3 here = transform().position();
    if (points_.empty() || distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

const Material& TrailRenderer::drawMaterial() {
    if (!material) {
        material = std::make_shared<Material>("trail");
        material->transparent = true;
        material->unlit = true;
    }
    return *material;
}

const Mesh& TrailRenderer::buildMesh(Vec3 eye) {
    mesh_.vertices.clear();
    mesh_.normals.clear();
    mesh_.colors.clear();
    mesh_.uv.clear();
    mesh_.triangles.clear();
    double now = Time::timeAsDouble();
    size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) {
        const Point& p = points_[i];
        // Towards the next point; the last one reuses the direction from its predecessor, and a
        // lone point takes a fixed one.
        Vec3 along = i + 1 < n ? points_[i + 1].position - p.position
                               : (i > 0 ? p.position - points_[i - 1].position : Vec3::forward());
        Vec3 side = cross(along, eye - p.position).normalized();
        // 0 when new, 1 at expiry; a time of 0 must not divide. With the default time and widths,
        // a point 0.25 s old has age 0.5, half its alpha and w = 0.075.
        float age = time > 0 ? static_cast<float>((now - p.born) / time) : 1;
        float w = (startWidth + (endWidth - startWidth) * age) * 0.5f;
        Color c = color;
        c.a *= 1 - age;
        mesh_.vertices.insert(mesh_.vertices.end(), {p.position - side * w, p.position + side * w});
        mesh_.normals.insert(mesh_.normals.end(), {Vec3::up(), Vec3::up()});
        mesh_.colors.insert(mesh_.colors.end(), {c, c});
        float u = static_cast<float>(i) / static_cast<float>(std::max<size_t>(1, n - 1));
        mesh_.uv.insert(mesh_.uv.end(), {Vec2{u, 0}, Vec2{u, 1}});
        if (i > 0) {
            // Each point adds two vertices. For i = 1, a is 0, so the quad is triangles 0, 1, 3
            // and 0, 3, 2.
            int a = static_cast<int>(i * 2) - 2;
            mesh_.triangles.insert(mesh_.triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    mesh_.markChanged();
    return mesh_;
}

}  // namespace nw
