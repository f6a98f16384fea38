// Each cell is split along the same diagonal, from its (column, row) corner to the
// opposite one, by the mesh and by heightAt, and normals come from the field itself so
// that chunks drawn side by side shade as one surface.
#include "platform/world/Terrain.h"

#include <algorithm>
#include <cmath>

namespace nw {

namespace {

// Makes the hill noise and answers questions about a finished height field. hillNoise sums three
// layers of valueNoise, which blends lattice values hashed from whole coordinates and a seed, so
// no state is kept between calls. The HeightField methods read the stored heights: heightAt
// interpolates within one triangle, and mesh turns a range of cells into vertices and triangles.
// Only mesh looks at holes; heightAt still gives a height over an open cell.
uint32_t hash(int x, int z, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^
                 static_cast<uint32_t>(z) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float lattice(int x, int z, uint32_t seed) {
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(hash(x, z, seed) >> 8) / static_cast<float>(1u << 24);
}

// Value noise on a unit lattice, eased between points.
float valueNoise(float x, float z, uint32_t seed) {
    // Floor, not a plain cast, keeps negative coordinates right: -0.3 lies in cell -1 at 0.7.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    float u = x - fx, v = z - fz;
    u = u * u * (3 - 2 * u);
    v = v * v * (3 - 2 * v);
    const float a = lattice(ix, iz, seed), b = lattice(ix + 1, iz, seed);
    const float c = lattice(ix, iz + 1, seed), d = lattice(ix + 1, iz + 1, seed);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

}  // namespace

float hillNoise(float x, float z, float scale, uint32_t seed) {
    float sum = 0, weight = 0, amp = 1, f = 1 / std::max(scale, 1.0f);
    for (int octave = 0; octave < 3; ++octave) {
        sum += amp * valueNoise(x * f, z * f, seed + static_cast<uint32_t>(octave) * 7919u);
        weight += amp;
        amp *= 0.4f;
        f *= 2.3f;
    }
    // The weights are 1, 0.4 and 0.16, so dividing by 1.56 brings the sum back to 0 to 1.
    return sum / weight;
}

bool HeightField::contains(float x, float z) const {
    if (columns < 2 || rows < 2) return false;
    const float w = cell * static_cast<float>(columns - 1), d = cell * static_cast<float>(rows - 1);
    return x >= origin.x && z >= origin.y && x <= origin.x + w && z <= origin.y + d;
}

float HeightField::heightAt(float x, float z) const {
    if (columns < 2 || rows < 2) return heights.empty() ? 0 : heights[0];
    const float u = std::clamp((x - origin.x) / cell, 0.0f, static_cast<float>(columns - 1));
    const float v = std::clamp((z - origin.y) / cell, 0.0f, static_cast<float>(rows - 1));
    // On the far side `u` equals columns - 1, so step back a cell: with 5 columns, u = 4 gives c =
    // 3 and fu = 1.
    const int c = std::min(static_cast<int>(u), columns - 2);
    const int r = std::min(static_cast<int>(v), rows - 2);
    const float fu = u - static_cast<float>(c), fv = v - static_cast<float>(r);
    const float a = point(c, r), b = point(c + 1, r), cc = point(c, r + 1), d = point(c + 1, r + 1);
    if (fv >= fu) return a + fv * (cc - a) + fu * (d - cc);
    return a + fu * (b - a) + fv * (d - b);
}

MeshPtr HeightField::mesh(int c0, int r0, int c1, int r1, float tile) const {
    auto m = std::make_shared<Mesh>("terrain");
    c0 = std::max(c0, 0);
    r0 = std::max(r0, 0);
    c1 = std::min(c1, columns - 1);
    r1 = std::min(r1, rows - 1);
    // An empty range gives an empty mesh, not null.
    if (c1 <= c0 || r1 <= r0) return m;
    const int w = c1 - c0 + 1;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const Vec3 p = position(c, r);
            m->vertices.push_back(p);
            // Neighbours come from the whole field, not just this range, so chunks agree along
            // shared edges. At the field's border the difference spans one cell instead of two,
            // which `sx` and `sz` allow for.
            const float dx = point(std::min(c + 1, columns - 1), r) - point(std::max(c - 1, 0), r);
            const float dz = point(c, std::min(r + 1, rows - 1)) - point(c, std::max(r - 1, 0));
            const float sx =
                cell * static_cast<float>(std::min(c + 1, columns - 1) - std::max(c - 1, 0));
            const float sz =
                cell * static_cast<float>(std::min(r + 1, rows - 1) - std::max(r - 1, 0));
            m->normals.push_back(Vec3{-dx / sx, 1, -dz / sz}.normalized());
            m->uv.push_back({p.x / tile, p.z / tile});
        }
    for (int r = 0; r < r1 - r0; ++r)
        for (int c = 0; c < c1 - c0; ++c) {
            // A hole loses its triangles but keeps its vertices, so the index arithmetic below
            // still holds.
            if (hole(c0 + c, r0 + r)) continue;
            const int a = r * w + c, b = a + 1, cc = a + w, d = cc + 1;
            m->triangles.insert(m->triangles.end(), {a, cc, d, a, d, b});
        }
    m->recalculateBounds();
    return m;
}

}  // namespace nw
