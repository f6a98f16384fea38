// Every piece is a run of cross-sections at even distances, joined into quads; one helper
// joins two rows of a section, wound clockwise seen from the side the quad faces, as the
// engine's primitives are.
#include "platform/world/RoadBands.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nw {

namespace {

// Row distances from `from` to `to` inclusive, about `step` apart.
std::vector<float> rows(RoadStretch span, float step) {
    const float len = span.to - span.from;
    if (!(len > 0) || !(step > 0)) return {};
    const int n = std::max(1, static_cast<int>(std::ceil(len / step)));
    std::vector<float> out;
    for (int i = 0; i <= n; ++i)
        out.push_back(span.from + len * static_cast<float>(i) / static_cast<float>(n));
    return out;
}

// Quads between consecutive rows of `perRow` vertices laid out row after row; `faces`
// lists the pairs (a, b) of a row's vertices whose edge sweeps a quad.
void join(Mesh& m, size_t rowCount, int perRow, std::initializer_list<std::pair<int, int>> faces) {
    for (size_t r = 1; r < rowCount; ++r) {
        const int base0 = static_cast<int>(r - 1) * perRow, base1 = static_cast<int>(r) * perRow;
        for (auto [a, b] : faces)
            m.triangles.insert(m.triangles.end(),
                               {base0 + a, base1 + b, base0 + b, base0 + a, base1 + a, base1 + b});
    }
}

}  // namespace

MeshPtr roadRibbon(const RoadPath& path, RoadStretch span, float left, float right, float lift,
                   float step) {
    auto m = std::make_shared<Mesh>("roadRibbon");
    const std::vector<float> at = rows(span, step);
    const float across = std::max(right - left, 0.01f);
    for (float d : at) {
        const RoadFrame f = path.at(d);
        const Vec3 base = f.position + f.up * lift;
        const float v = (d - span.from) / across;
        m->vertices.push_back(base + f.right * left);
        m->vertices.push_back(base + f.right * right);
        m->normals.insert(m->normals.end(), {f.up, f.up});
        m->uv.insert(m->uv.end(), {Vec2{0, v}, Vec2{1, v}});
    }
    join(*m, at.size(), 2, {{0, 1}});
    m->recalculateBounds();
    return m;
}

MeshPtr roadKerb(const RoadPath& path, RoadStretch span, float left, float right, float lift,
                 float period, Color a, Color b) {
    auto m = std::make_shared<Mesh>("roadKerb");
    if (!(period > 0)) return m;
    int block = 0;
    for (float d = span.from; d < span.to - 0.01f; d += period, ++block) {
        // Each block its own rows, so the colour changes sharply between blocks.
        MeshPtr piece =
            roadRibbon(path, {d, std::min(d + period, span.to)}, left, right, lift, period / 2);
        const int base = static_cast<int>(m->vertices.size());
        m->vertices.insert(m->vertices.end(), piece->vertices.begin(), piece->vertices.end());
        m->normals.insert(m->normals.end(), piece->normals.begin(), piece->normals.end());
        m->uv.insert(m->uv.end(), piece->uv.begin(), piece->uv.end());
        m->colors.insert(m->colors.end(), piece->vertices.size(), block % 2 ? b : a);
        for (int t : piece->triangles) m->triangles.push_back(base + t);
    }
    m->recalculateBounds();
    return m;
}

MeshPtr roadWall(const RoadPath& path, RoadStretch span, float offset, float height,
                 float thickness, float step) {
    auto m = std::make_shared<Mesh>("roadWall");
    const std::vector<float> at = rows(span, step);
    const float h = thickness / 2;
    for (float d : at) {
        const RoadFrame f = path.at(d);
        // Upright whatever the banking: a wall on a banked road still stands vertical.
        const Vec3 foot = f.position + f.right * offset;
        const Vec3 across = cross(Vec3::up(), f.forward).normalized();
        const Vec3 top{0, height, 0};
        // Inner foot, inner top, outer top, outer foot.
        m->vertices.insert(m->vertices.end(), {foot - across * h, foot - across * h + top,
                                               foot + across * h + top, foot + across * h});
        m->normals.insert(m->normals.end(), {-across, Vec3::up(), Vec3::up(), across});
        m->uv.insert(m->uv.end(), {Vec2{0, d}, Vec2{0.3f, d}, Vec2{0.7f, d}, Vec2{1, d}});
    }
    join(*m, at.size(), 4, {{0, 1}, {1, 2}, {2, 3}});
    m->recalculateBounds();
    return m;
}

MeshPtr roadSkirt(const RoadPath& path, RoadStretch span, float offset, float bottom, float step) {
    auto m = std::make_shared<Mesh>("roadSkirt");
    const std::vector<float> at = rows(span, step);
    const bool rightSide = offset >= 0;
    for (float d : at) {
        const RoadFrame f = path.at(d);
        const Vec3 edge = f.position + f.right * offset;
        const Vec3 out = cross(Vec3::up(), f.forward).normalized() * (rightSide ? 1.0f : -1.0f);
        m->vertices.insert(m->vertices.end(), {edge, Vec3{edge.x, bottom, edge.z}});
        m->normals.insert(m->normals.end(), {out, out});
        m->uv.insert(m->uv.end(), {Vec2{0, d}, Vec2{1, d}});
    }
    if (rightSide)
        join(*m, at.size(), 2, {{0, 1}});
    else
        join(*m, at.size(), 2, {{1, 0}});
    m->recalculateBounds();
    return m;
}

}  // namespace nw
