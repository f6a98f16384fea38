// How far a point is from the nearest road: every road's surface and verges, and every
// junction's patch, in a grid of buckets, so scenery and pillars can be kept off them.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/world/Junctions.h"
#include "platform/world/RoadPath.h"

namespace nw {

class RoadIndex {
public:
    // `verges[i]`: metres of verge each side of road i. Queries see roads up to `reach`
    // metres away; anything farther counts as `reach` away.
    RoadIndex(const std::vector<RoadPath>& roads, const std::vector<float>& verges,
              const std::vector<JunctionLayout>& junctions, float reach = 30);

    // Keeps a disc clear as a junction is (the ground over a tunnel).
    void keepClear(Vec3 centre, float radius) {
        insert({centre.x, centre.z, radius, static_cast<size_t>(-1)});
    }

    // Metres across x and z from `p` to the nearest road or junction (negative inside
    // one), leaving road `except` out (npos: none).
    float clearance(Vec3 p, size_t except = static_cast<size_t>(-1)) const;

private:
    struct Disc {
        float x, z, radius;
        size_t road;  // npos for a junction
    };
    long long key(int cx, int cz) const {
        return (static_cast<long long>(cx) << 32) ^ (cz & 0xffffffffll);
    }
    void insert(const Disc& d);

    float reach_;
    float bucket_ = 16;
    std::vector<Disc> discs_;
    std::unordered_map<long long, std::vector<size_t>> buckets_;
};

}  // namespace nw
