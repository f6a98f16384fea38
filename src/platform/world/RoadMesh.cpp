// Rows at even distances, each two vertices; quads between rows wound as the engine's
// primitives are (clockwise seen from above).
#include "platform/world/RoadMesh.h"

#include <algorithm>
#include <cmath>

namespace nw {

MeshPtr roadSurface(const RoadPath& path, float step) {
    auto m = std::make_shared<Mesh>("road");
    if (path.length() <= 0 || !(step > 0)) return m;
    const int rows = std::max(1, static_cast<int>(std::ceil(path.length() / step)));
    const float along = path.length() / static_cast<float>(rows);
    for (int r = 0; r <= rows; ++r) {
        // The closing row of a circuit is the first one again, exactly.
        const float d = path.closed() && r == rows ? 0 : along * static_cast<float>(r);
        const RoadFrame f = path.at(d);
        const float v = along * static_cast<float>(r) / std::max(f.width, 0.01f);
        m->vertices.push_back(roadEdge(f, -1));
        m->vertices.push_back(roadEdge(f, 1));
        m->normals.insert(m->normals.end(), {f.up, f.up});
        m->uv.insert(m->uv.end(), {Vec2{0, v}, Vec2{1, v}});
        if (r == 0) continue;
        const int l0 = 2 * (r - 1), r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        m->triangles.insert(m->triangles.end(), {l0, r1, r0, l0, l1, r1});
    }
    m->recalculateBounds();
    return m;
}

}  // namespace nw
