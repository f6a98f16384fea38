// A world's roads as short straight pieces in buckets on the ground, so that the ground and
// the scenery can ask what road is near a point without walking every road.
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/world/RoadPath.h"

namespace scenes {

struct RoadPiece {
    nw::Vec3 a, b;            // centre line, from a to b
    nw::Vec3 rightA, rightB;  // across the road, banking included
    float halfWidth = 5;
};

// Where a point lies against one piece.
struct RoadNear {
    float edge = 0;     // metres past the road's edge (negative: on the road)
    float surface = 0;  // the road's surface height at the point, or at its edge when past it
};

class RoadIndex {
public:
    explicit RoadIndex(const std::vector<const nw::RoadPath*>& roads, float step = 4);

    // Every piece within `radius` of (x, z) across the ground (some a little further).
    template <class F>
    void near(float x, float z, float radius, F&& visit) const {
        radius += reach_;
        const int lo_i = bucket(x - radius), hi_i = bucket(x + radius);
        const int lo_j = bucket(z - radius), hi_j = bucket(z + radius);
        for (int i = lo_i; i <= hi_i; ++i)
            for (int j = lo_j; j <= hi_j; ++j) {
                auto it = buckets_.find(key(i, j));
                if (it == buckets_.end()) continue;
                for (uint32_t p : it->second) visit(pieces_[p], measure(pieces_[p], x, z));
            }
    }
    // Metres from (x, z) to the nearest road edge, at most `radius` (negative on a road).
    float edgeDistance(float x, float z, float radius = 200) const;
    bool empty() const { return pieces_.empty(); }

    static RoadNear measure(const RoadPiece& p, float x, float z);

private:
    static constexpr float kBucket = 32;
    static int bucket(float v) { return static_cast<int>(std::floor(v / kBucket)); }
    static int64_t key(int i, int j) {
        return (static_cast<int64_t>(i) << 32) ^ (j & 0xffffffffll);
    }
    float reach_ = 0;  // a piece's length and half width: how far a piece's midpoint may be
    std::vector<RoadPiece> pieces_;
    std::unordered_map<int64_t, std::vector<uint32_t>> buckets_;
};

}  // namespace scenes
