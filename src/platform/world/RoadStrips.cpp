// Strips and span stretches, shared by the road's pieces and its structures.
#include "platform/world/RoadStrips.h"

#include <algorithm>

namespace nw {

// `b` and `v` must be as long as `a`, whose length sets the rows. Strips of one mesh should all
// have a colour or all have none, or the colours fall out of step with the vertices.
void addStrip(Mesh& m, const Strip& s, const Color* color) {
    // The mesh may already hold other strips, so indices start after their vertices.
    const int base = static_cast<int>(m.vertices.size());
    for (size_t k = 0; k < s.a.size(); ++k) {
        m.vertices.insert(m.vertices.end(), {s.a[k], s.b[k]});
        m.uv.insert(m.uv.end(), {Vec2{0, s.v[k]}, Vec2{1, s.v[k]}});
        if (color) m.colors.insert(m.colors.end(), {*color, *color});
        if (k == 0) continue;
        const int l0 = base + 2 * static_cast<int>(k - 1), r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        m.triangles.insert(m.triangles.end(), {l0, r1, r0, l0, l1, r1});
    }
}

Vec3 levelRight(const RoadFrame& f) {
    Vec3 r{f.right.x, 0, f.right.z};
    // A road tilted almost fully on its side has no usable level direction; +X stands in rather
    // than dividing by nearly zero.
    return r.sqrMagnitude() > 1e-8f ? r.normalized() : Vec3{1, 0, 0};
}

// Inside parts are clipped but not merged. For a run 0 to 100 with spans 20 to 40 and 30 to 50,
// the outside is 0 to 20 and 50 to 100.
std::vector<Vec2> spanParts(Vec2 run, const std::vector<RoadSpan>& spans, SpanKind kind,
                            bool inside) {
    std::vector<Vec2> in;
    for (const RoadSpan& s : spans)
        if (s.kind == kind && s.to > run.x && s.from < run.y)
            in.push_back({std::max(s.from, run.x), std::min(s.to, run.y)});
    std::sort(in.begin(), in.end(), [](Vec2 p, Vec2 q) { return p.x < q.x; });
    if (inside) return in;
    std::vector<Vec2> out;
    float cur = run.x;
    for (Vec2 s : in) {
        if (s.x > cur + 0.01f) out.push_back({cur, s.x});
        // A span lying within an earlier one must not pull the position back.
        cur = std::max(cur, s.y);
    }
    if (run.y > cur + 0.01f) out.push_back({cur, run.y});
    return out;
}

MeshPtr stripMesh(const std::string& name) {
    return std::make_shared<Mesh>(name);
}

void finishPiece(std::vector<WorldPiece>& out, const std::string& name, WorldLook look, MeshPtr m,
                 bool collide, const std::string& tag) {
    if (m->triangles.empty()) return;
    m->recalculateNormals();
    m->recalculateBounds();
    out.push_back({name, look, std::move(m), collide, tag});
}

}  // namespace nw
