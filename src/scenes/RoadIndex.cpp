// Pieces are filed under the bucket of their midpoint only, so none is visited twice; a
// query reaches one piece length further to make up for it.
#include "scenes/RoadIndex.h"

#include <algorithm>
#include <cmath>

namespace scenes {

// Cuts each road into equal pieces no longer than `step`: a 10 m road at step 4 gives three of
// 3.33 m. Null and zero-length roads are skipped.
RoadIndex::RoadIndex(const std::vector<const nw::RoadPath*>& roads, float step) {
    for (const nw::RoadPath* road : roads) {
        if (!road || road->length() <= 0) continue;
        const int n = std::max(1, static_cast<int>(std::ceil(road->length() / step)));
        const float along = road->length() / static_cast<float>(n);
        nw::RoadFrame prev = road->at(0);
        for (int k = 1; k <= n; ++k) {
            const nw::RoadFrame f = road->at(along * static_cast<float>(k));
            // The mean of the two end widths, halved: widths 10 and 12 give 5.5.
            RoadPiece p{prev.position, f.position, prev.right, f.right,
                        0.25f * (prev.width + f.width)};
            const nw::Vec3 mid = (p.a + p.b) * 0.5f;
            // The size is this piece's index only until the push below, so the two must stay in
            // this order.
            buckets_[key(bucket(mid.x), bucket(mid.z))].push_back(
                static_cast<uint32_t>(pieces_.size()));
            pieces_.push_back(p);
            // The largest value over all pieces, since near() widens its search by it without
            // knowing which piece it will meet.
            reach_ = std::max(reach_, 0.5f * along + p.halfWidth);
            prev = f;
        }
    }
}

RoadNear RoadIndex::measure(const RoadPiece& p, float x, float z) {
    const float abx = p.b.x - p.a.x, abz = p.b.z - p.a.z;
    const float len2 = abx * abx + abz * abz;
    // A piece with almost no ground length would divide by zero, so its start is used.
    float t = len2 > 1e-8f ? ((x - p.a.x) * abx + (z - p.a.z) * abz) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const nw::Vec3 c = p.a + (p.b - p.a) * t;
    const nw::Vec3 right = p.rightA + (p.rightB - p.rightA) * t;
    const float dx = x - c.x, dz = z - c.z;
    const float flat = std::max(std::hypot(right.x, right.z), 1e-4f);
    const float lateral = (dx * right.x + dz * right.z) / flat;
    const float clamped = std::clamp(lateral, -p.halfWidth, p.halfWidth);
    // Height follows the banking across the road but stops rising or falling at the edge, because
    // the lateral offset is clamped.
    return {std::hypot(dx, dz) - p.halfWidth, c.y + right.y / flat * clamped};
}

// Starting from `radius` caps the answer, and is what comes back when no piece is near.
float RoadIndex::edgeDistance(float x, float z, float radius) const {
    float best = radius;
    near(x, z, radius, [&](const RoadPiece&, RoadNear n) { best = std::min(best, n.edge); });
    return best;
}

}  // namespace scenes
