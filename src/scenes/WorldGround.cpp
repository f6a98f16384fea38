// On a road, its verge or the flat beside it, a point of the field takes the nearest road's
// surface. Past that it is a weighted mean of what every road piece near it asks for and
// of the open ground's own height, a piece's weight growing without bound towards its
// flat, so the ground eases out of the road's plane and between two roads blends from one
// to the other.
#include "scenes/WorldGround.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Primitives.h"
#include "scenes/RoadIndex.h"

namespace scenes {
namespace {

float smooth(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

// Seeded rolling hills from 0 to 1: a few crossed waves with phases from the seed.
struct Hills {
    float phase[6];
    explicit Hills(uint32_t seed) {
        uint32_t s = seed * 2654435761u + 12345u;
        for (float& p : phase) {
            s = s * 1664525u + 1013904223u;
            p = static_cast<float>(s >> 8) / static_cast<float>(1u << 24) * 2 * nw::kPi;
        }
    }
    float at(float x, float z, float wavelength) const {
        const float k = 2 * nw::kPi / wavelength;
        float h = std::sin(x * k + phase[0]) * std::sin(z * k * 0.83f + phase[1]);
        h += 0.5f * std::sin((x * 0.6f + z * 0.8f) * k * 1.9f + phase[2]) *
             std::sin((x * 0.8f - z * 0.6f) * k * 2.3f + phase[3]);
        h += 0.25f * std::sin(x * k * 4.1f + phase[4]) * std::sin(z * k * 3.7f + phase[5]);
        return 0.5f + 0.5f * h / 1.75f;
    }
};

}  // namespace

float GroundField::heightAt(float x, float z) const {
    if (nx < 2 || nz < 2) return heights.empty() ? 0 : heights.front();
    const float fx = std::clamp((x - x0) / cell, 0.0f, static_cast<float>(nx - 1) - 1e-4f);
    const float fz = std::clamp((z - z0) / cell, 0.0f, static_cast<float>(nz - 1) - 1e-4f);
    const int i = static_cast<int>(fx), j = static_cast<int>(fz);
    const float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
    const float a = point(i, j), b = point(i + 1, j), c = point(i, j + 1), e = point(i + 1, j + 1);
    // The quad's two triangles share the diagonal from (i, j) to (i + 1, j + 1).
    if (u >= v) return a + (b - a) * u + (e - b) * v;
    return a + (e - c) * u + (c - a) * v;
}

GroundField buildGround(const nw::TerrainSettings& terrain, int seed, const Area& extent,
                        const std::vector<const nw::RoadPath*>& roads) {
    GroundField f;
    f.cell = std::max(terrain.cell, kFinestGroundCell);
    f.x0 = extent.x0;
    f.z0 = extent.z0;
    f.nx = static_cast<int>(std::ceil((extent.x1 - extent.x0) / f.cell)) + 1;
    f.nz = static_cast<int>(std::ceil((extent.z1 - extent.z0) / f.cell)) + 1;
    f.heights.resize(static_cast<size_t>(f.nx) * static_cast<size_t>(f.nz));
    const RoadIndex index(roads);
    const Hills hills(static_cast<uint32_t>(seed));
    // The verge and the flat beside it keep the road's height, then the blend eases out.
    const float shoulder = 2 + terrain.flat;
    const float reach = shoulder + terrain.blend;
    for (int j = 0; j < f.nz; ++j)
        for (int i = 0; i < f.nx; ++i) {
            const float x = f.x0 + static_cast<float>(i) * f.cell;
            const float z = f.z0 + static_cast<float>(j) * f.cell;
            const float open = terrain.base + terrain.hills * hills.at(x, z, terrain.scale);
            double sum = 0, weight = 0;
            float nearest = 1e9f, onRoad = 0;  // the nearest road whose verge or flat this is
            index.near(x, z, reach, [&](const RoadPiece&, RoadNear n) {
                if (n.edge <= shoulder) {
                    if (n.edge < nearest) nearest = n.edge, onRoad = n.surface;
                    return;
                }
                const float u = smooth((n.edge - shoulder) / terrain.blend);
                if (u >= 1) return;
                const double w = std::pow((1 - u) / u, 2.0f);
                sum += w * (n.surface - kGroundBelowRoad);
                weight += w;
            });
            f.heights[static_cast<size_t>(j * f.nx + i)] =
                nearest < 1e9f ? onRoad - kGroundBelowRoad
                               : static_cast<float>((sum + open) / (weight + 1));
        }
    return f;
}

nw::MeshPtr groundMesh(const GroundField& f, float tile) {
    auto m = std::make_shared<nw::Mesh>("ground");
    m->vertices.reserve(f.heights.size());
    for (int j = 0; j < f.nz; ++j)
        for (int i = 0; i < f.nx; ++i) {
            const float x = f.x0 + static_cast<float>(i) * f.cell;
            const float z = f.z0 + static_cast<float>(j) * f.cell;
            m->vertices.push_back({x, f.point(i, j), z});
            const float hl = f.point(std::max(i - 1, 0), j),
                        hr = f.point(std::min(i + 1, f.nx - 1), j);
            const float hd = f.point(i, std::max(j - 1, 0)),
                        hu = f.point(i, std::min(j + 1, f.nz - 1));
            m->normals.push_back(nw::Vec3{hl - hr, 2 * f.cell, hd - hu}.normalized());
            m->uv.push_back({x / tile, z / tile});
        }
    for (int j = 0; j + 1 < f.nz; ++j)
        for (int i = 0; i + 1 < f.nx; ++i) {
            const int a = j * f.nx + i, b = a + 1, c = a + f.nx, e = c + 1;
            m->triangles.insert(m->triangles.end(), {a, e, b, a, c, e});
        }
    nw::primitives::computeTangents(*m);
    m->recalculateBounds();
    m->markChanged();
    return m;
}

}  // namespace scenes
