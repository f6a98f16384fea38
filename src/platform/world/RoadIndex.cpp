// Roads as discs a metre apart along their centre lines (each as wide as the road and its
// verges there), and junctions as one disc each.
#include "platform/world/RoadIndex.h"

#include <algorithm>
#include <cmath>

namespace nw {

RoadIndex::RoadIndex(const std::vector<RoadPath>& roads, const std::vector<float>& verges,
                     const std::vector<JunctionLayout>& junctions, float reach)
    : reach_(reach) {
    for (size_t r = 0; r < roads.size(); ++r) {
        const RoadPath& p = roads[r];
        const float verge = r < verges.size() ? verges[r] : 0;
        const int n = std::max(1, static_cast<int>(std::ceil(p.length())));
        for (int i = 0; i <= n; ++i) {
            const RoadFrame f = p.at(p.length() * static_cast<float>(i) / static_cast<float>(n));
            // A few centimetres more than the half width cover the chord between two discs.
            insert({f.position.x, f.position.z, f.width * 0.5f + verge + 0.05f, r});
        }
    }
    for (const JunctionLayout& j : junctions)
        insert({j.centre.x, j.centre.z, j.radius, static_cast<size_t>(-1)});
}

void RoadIndex::insert(const Disc& d) {
    const size_t id = discs_.size();
    discs_.push_back(d);
    const float r = d.radius + reach_;
    const int x0 = static_cast<int>(std::floor((d.x - r) / bucket_));
    const int x1 = static_cast<int>(std::floor((d.x + r) / bucket_));
    const int z0 = static_cast<int>(std::floor((d.z - r) / bucket_));
    const int z1 = static_cast<int>(std::floor((d.z + r) / bucket_));
    for (int cx = x0; cx <= x1; ++cx)
        for (int cz = z0; cz <= z1; ++cz) buckets_[key(cx, cz)].push_back(id);
}

float RoadIndex::clearance(Vec3 p, size_t except) const {
    const int cx = static_cast<int>(std::floor(p.x / bucket_));
    const int cz = static_cast<int>(std::floor(p.z / bucket_));
    auto it = buckets_.find(key(cx, cz));
    float best = reach_;
    if (it == buckets_.end()) return best;
    for (size_t id : it->second) {
        const Disc& d = discs_[id];
        if (d.road == except && except != static_cast<size_t>(-1)) continue;
        best = std::min(best, std::hypot(p.x - d.x, p.z - d.z) - d.radius);
    }
    return best;
}

}  // namespace nw
