// Primitive shapes. Flat faces get their own vertices so edges stay sharp.
#include "platform/render/Primitives.h"

#include <cmath>

namespace nw::primitives {
namespace {

// Builds each shape by appending positions, normals, uvs and triangle indices in step, then passes
// the mesh through finish(). Flat shapes are put together from quad() and tri(), which read the
// vertex count first so that their indices point at the corners they add. Round shapes lay out a
// grid or fan of vertices and compute the indices from row and column. One uv per vertex is a rule
// here, since computeTangents() gives up on a mesh where the counts differ.
void quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    int base = static_cast<int>(m.vertices.size());
    for (Vec3 v : {a, b, c, d}) {
        m.vertices.push_back(v);
        m.normals.push_back(n);
    }
    m.uv.insert(m.uv.end(), {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}});
    m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// The uvs cover half the texture square, so the triangle has area in uv space and
// computeTangents() can find a direction for it.
void tri(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
    int base = static_cast<int>(m.vertices.size());
    for (Vec3 v : {a, b, c}) {
        m.vertices.push_back(v);
        m.normals.push_back(n);
    }
    m.uv.insert(m.uv.end(), {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
}

// Comes last in every builder: tangents need the final uvs and triangles, and the bounds need all
// the positions.
MeshPtr finish(std::shared_ptr<Mesh> m) {
    computeTangents(*m);
    m->recalculateBounds();
    m->markChanged();
    return m;
}

}  // namespace

// Six faces of four corners make 24 vertices, not 8, because a corner needs a different normal on
// each of its three faces.
MeshPtr box() {
    auto m = std::make_shared<Mesh>("Cube");
    const float h = 0.5f;
    // Each face: corners counter-clockwise seen from outside (bottom-left first).
    quad(*m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    quad(*m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    quad(*m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    quad(*m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    quad(*m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    quad(*m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    return finish(m);
}

MeshPtr cylinder(int segments) {
    auto m = std::make_shared<Mesh>("Cylinder");
    // Fewer than three segments would enclose no volume.
    segments = std::max(3, segments);
    const float r = 0.5f, h = 1.0f;
    // Runs to segments inclusive: the last column repeats the first one's position with u = 1.
    // Without it the closing strip would squeeze the whole texture backwards from near 1 to 0.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 n{std::cos(a), 0, std::sin(a)};
        float u = static_cast<float>(i) / static_cast<float>(segments);
        m->vertices.insert(m->vertices.end(),
                           {Vec3{n.x * r, -h, n.z * r}, Vec3{n.x * r, h, n.z * r}});
        m->normals.insert(m->normals.end(), {n, n});
        m->uv.insert(m->uv.end(), {Vec2{u, 0}, Vec2{u, 1}});
    }
    for (int i = 0; i < segments; ++i) {
        // Even indices are bottom vertices and odd ones top, so i = 1 joins 2, 3, 4 and 5. This
        // relies on the side being the first thing in the mesh.
        int a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        m->triangles.insert(m->triangles.end(), {a, b, c, c, b, d});
    }
    for (float y : {-h, h}) {
        // The caps get vertices of their own, as their normals point along Y and the side's point
        // outward. With 24 segments that is 50 for the side and 26 for each cap.
        int centre = static_cast<int>(m->vertices.size());
        Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        m->vertices.push_back({0, y, 0});
        m->normals.push_back(n);
        m->uv.push_back({0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            m->vertices.push_back({std::cos(a) * r, y, std::sin(a) * r});
            m->normals.push_back(n);
            m->uv.push_back({0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
        }
        for (int i = 0; i < segments; ++i)
            m->triangles.insert(m->triangles.end(), {centre, centre + 1 + i, centre + 2 + i});
    }
    return finish(m);
}

MeshPtr sphere(int segments, int rings) {
    auto m = std::make_shared<Mesh>("Sphere");
    segments = std::max(3, segments);
    // Two rings are the least that leave a row of vertices between the poles.
    rings = std::max(2, rings);
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / static_cast<float>(rings);
        float phi = kPi * v;
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float th = 2 * kPi * u;
            // phi goes from 0 to pi, so row 0 is the bottom pole (y = -1) and v grows upward. The
            // vector has unit length and serves as the normal, and half of it is the position.
            Vec3 n{std::sin(phi) * std::cos(th), -std::cos(phi), std::sin(phi) * std::sin(th)};
            m->vertices.push_back(n * 0.5f);
            m->normals.push_back(n);
            m->uv.push_back({u, v});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // A row holds segments + 1 vertices because of the repeated seam: with 24 segments, r
            // = 1 and s = 0 give a = 25 and b = 50, the vertex straight above.
            int a = r * (segments + 1) + s, b = a + segments + 1;
            m->triangles.insert(m->triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return finish(m);
}

MeshPtr torus(float majorRadius, float minorRadius, int segments, int sides) {
    auto m = std::make_shared<Mesh>("Torus");
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    for (int i = 0; i <= segments; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(segments);
        float a = 2 * kPi * u;
        // dir leads from the centre of the ring to the middle of the tube; n then turns round the
        // tube in the plane of dir and Z. With radii 1 and 0.15, the outermost vertices lie at
        // 1.15 and the innermost at 0.85.
        Vec3 dir{std::cos(a), std::sin(a), 0};
        for (int j = 0; j <= sides; ++j) {
            float v = static_cast<float>(j) / static_cast<float>(sides);
            float b = 2 * kPi * v;
            Vec3 n = dir * std::cos(b) + Vec3{0, 0, std::sin(b)};
            m->vertices.push_back(dir * majorRadius + n * minorRadius);
            m->normals.push_back(n);
            m->uv.push_back({u, v});
        }
    }
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            // Both directions repeat their first vertex at the end, so a row is sides + 1 long:
            // with 12 sides, i = 1 and j = 0 give a = 13 and b = 26.
            int a = i * (sides + 1) + j, b = a + sides + 1;
            m->triangles.insert(m->triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    return finish(m);
}

MeshPtr plane(float tiles) {
    auto m = std::make_shared<Mesh>("Plane");
    quad(*m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    // Done before finish(), which derives the tangents from the uvs. With tiles = 4 they run from
    // 0 to 4.
    for (Vec2& t : m->uv) t = t * tiles;
    return finish(m);
}

MeshPtr wedge() {
    auto m = std::make_shared<Mesh>("Wedge");
    const float h = 0.5f;
    // The ramp climbs along (0, 1, 1), and (0, 1, -1) is at right angles to that, pointing up and
    // back towards the low end.
    Vec3 slope = Vec3{0, 1, -1}.normalized();
    quad(*m, {-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, slope);
    quad(*m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    quad(*m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    tri(*m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {1, 0, 0});
    tri(*m, {-h, -h, h}, {-h, -h, -h}, {-h, h, h}, {-1, 0, 0});
    return finish(m);
}

// Finds for each triangle the direction in which u grows, adds it up at the three corners and
// normalises the sums, so that triangles sharing a vertex blend. Tangents already in the mesh are
// replaced; without matching uvs, all stay at the default.
void computeTangents(Mesh& mesh) {
    mesh.tangents.assign(mesh.vertices.size(), Tangent{});
    if (mesh.uv.size() != mesh.vertices.size()) return;
    std::vector<Vec3> acc(mesh.vertices.size());
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        auto a = static_cast<size_t>(mesh.triangles[i]),
             b = static_cast<size_t>(mesh.triangles[i + 1]),
             c = static_cast<size_t>(mesh.triangles[i + 2]);
        // A negative index became a huge size_t in the cast, so this test catches it too.
        if (a >= acc.size() || b >= acc.size() || c >= acc.size()) continue;
        Vec3 e1 = mesh.vertices[b] - mesh.vertices[a], e2 = mesh.vertices[c] - mesh.vertices[a];
        Vec2 d1 = mesh.uv[b] - mesh.uv[a], d2 = mesh.uv[c] - mesh.uv[a];
        float det = d1.x * d2.y - d2.x * d1.y;
        // det is twice the triangle's signed area in uv space. Near zero, u has no usable
        // direction and the division would blow up.
        if (std::fabs(det) < 1e-8f) continue;
        // For the first triangle of plane(1), e1 = (10, 0, 10), e2 = (10, 0, 0), d1 = (1, 1) and
        // d2 = (1, 0), so det = -1 and t = (10, 0, 0), which is along +X.
        Vec3 t = (e1 * d2.y - e2 * d1.y) / det;
        acc[a] += t;
        acc[b] += t;
        acc[c] += t;
    }
    for (size_t i = 0; i < acc.size(); ++i) {
        Vec3 t = acc[i].normalized();
        // A vertex that no usable triangle touched, or whose sums cancelled out, keeps the default
        // tangent.
        if (t.sqrMagnitude() > 0) mesh.tangents[i] = {t.x, t.y, t.z, 1};
    }
}

}  // namespace nw::primitives
