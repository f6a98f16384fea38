// Every terrain point near a road learns its nearest road, and where along and across it
// it lies, by stamping: each sample of each road visits the points within its reach and
// keeps the ones it is nearer to than any road before. That costs the roads' length
// times the reach, not the terrain's points times the roads.
#include "platform/world/TerrainShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nw {

namespace {

float smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

struct Nearest {
    float key = std::numeric_limits<float>::infinity();  // metres across
    int road = -1;
    float along = 0;
};

bool inSpans(const WorldRoad& r, SpanKind kind, float d) {
    return std::any_of(r.spans.begin(), r.spans.end(), [&](const RoadSpan& s) {
        return s.kind == kind && d >= s.from && d <= s.to;
    });
}

constexpr int kMaxPointsPerSide = 1001;

// Opens the cells over each tunnel, as wide as its walls and a cell more each side, from a
// cell inside each portal (so no open cell reaches out past the roof): the roof covers them.
void openTunnels(HeightField& field, const WorldData& data, const std::vector<RoadPath>& roads) {
    for (size_t ri = 0; ri < roads.size(); ++ri)
        for (const RoadSpan& span : data.roads[ri].spans) {
            if (span.kind != SpanKind::Tunnel) continue;
            if (field.holes.empty())
                field.holes.assign(
                    static_cast<size_t>(field.columns - 1) * static_cast<size_t>(field.rows - 1),
                    0);
            const RoadPath& p = roads[ri];
            const float step = field.cell * 0.25f;
            for (float d = span.from + field.cell; d <= span.to - field.cell; d += step) {
                const RoadFrame f = p.at(d);
                Vec3 fwd{f.forward.x, 0, f.forward.z};
                fwd = fwd.sqrMagnitude() > 1e-8f ? fwd.normalized() : Vec3{0, 0, 1};
                const Vec3 right{fwd.z, 0, -fwd.x};
                const float reach = f.width * 0.5f + kTunnelWall + field.cell;
                for (float a = -reach; a <= reach; a += step) {
                    const Vec3 q = f.position + right * a;
                    const int c = static_cast<int>(std::floor((q.x - field.origin.x) / field.cell));
                    const int r = static_cast<int>(std::floor((q.z - field.origin.y) / field.cell));
                    if (c < 0 || r < 0 || c >= field.columns - 1 || r >= field.rows - 1) continue;
                    field.holes[static_cast<size_t>(r) * static_cast<size_t>(field.columns - 1) +
                                static_cast<size_t>(c)] = 1;
                }
            }
        }
}

}  // namespace

void digWater(HeightField& field, const std::vector<WaterBody>& water) {
    for (const WaterBody& w : water) {
        Vec2 lo = w.area[0], hi = w.area[0];
        for (Vec2 p : w.area) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const int c0 = std::max(0, static_cast<int>((lo.x - field.origin.x) / field.cell));
        const int c1 =
            std::min(field.columns - 1, static_cast<int>((hi.x - field.origin.x) / field.cell) + 1);
        const int r0 = std::max(0, static_cast<int>((lo.y - field.origin.y) / field.cell));
        const int r1 =
            std::min(field.rows - 1, static_cast<int>((hi.y - field.origin.y) / field.cell) + 1);
        const float bed = w.level - w.depth;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const float x = field.origin.x + field.cell * static_cast<float>(c);
                const float z = field.origin.y + field.cell * static_cast<float>(r);
                float& h = field.point(c, r);
                if (h <= bed || !w.contains(x, z)) continue;
                h += (bed - h) * smooth(w.border(x, z) / w.shore);
            }
    }
}

void sinkUnderJunctions(HeightField& field, const std::vector<JunctionLayout>& junctions,
                        const std::vector<RoadPath>& roads) {
    const float cell = field.cell;
    for (const JunctionLayout& j : junctions) {
        const float reach = j.radius + 2 * cell;
        const int c0 = std::max(0, static_cast<int>((j.centre.x - reach - field.origin.x) / cell));
        const int c1 = std::min(field.columns - 1,
                                static_cast<int>((j.centre.x + reach - field.origin.x) / cell) + 1);
        const int r0 = std::max(0, static_cast<int>((j.centre.z - reach - field.origin.y) / cell));
        const int r1 = std::min(field.rows - 1,
                                static_cast<int>((j.centre.z + reach - field.origin.y) / cell) + 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const Vec3 p = field.position(c, r);
                if (std::hypot(p.x - j.centre.x, p.z - j.centre.z) > reach) continue;
                float lowest = std::numeric_limits<float>::infinity();
                for (int dz = -1; dz <= 1; ++dz)
                    for (int dx = -1; dx <= 1; ++dx)
                        lowest = std::min(
                            lowest, junctionHeight(j, roads, p.x + cell * dx, p.z + cell * dz));
                field.point(c, r) = std::min(p.y, lowest - kTerrainSink);
            }
    }
}

float tunnelRoofReach(const HeightField& field) {
    return kTunnelWall + 2.5f * field.cell;
}

HeightField shapeTerrain(const WorldData& data, const std::vector<RoadPath>& roads) {
    const TerrainSettings& t = data.terrain;
    HeightField field;
    // The roads' box with room for the hills round it, or the size asked for about its centre.
    Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
    for (const RoadPath& p : roads)
        for (float d = 0; d <= p.length(); d += 5) {
            const Vec3 q = p.at(d).position;
            lo = {std::min(lo.x, q.x), 0, std::min(lo.z, q.z)};
            hi = {std::max(hi.x, q.x), 0, std::max(hi.z, q.z)};
        }
    if (lo.x > hi.x) lo = hi = Vec3{};
    const Vec3 mid = (lo + hi) * 0.5f;
    const float size = t.size > 0 ? t.size : std::max(hi.x - lo.x, hi.z - lo.z) + 400;
    field.cell = std::max(t.cell, size / static_cast<float>(kMaxPointsPerSide - 1));
    field.columns = field.rows = static_cast<int>(std::ceil(size / field.cell)) + 1;
    const float span = field.cell * static_cast<float>(field.columns - 1);
    field.origin = {mid.x - span * 0.5f, mid.z - span * 0.5f};
    field.heights.resize(static_cast<size_t>(field.columns) * static_cast<size_t>(field.rows));
    const uint32_t seed = static_cast<uint32_t>(data.seed);
    for (int r = 0; r < field.rows; ++r)
        for (int c = 0; c < field.columns; ++c) {
            const float x = field.origin.x + field.cell * static_cast<float>(c);
            const float z = field.origin.y + field.cell * static_cast<float>(r);
            field.point(c, r) = t.base + t.hills * hillNoise(x, z, t.scale, seed);
        }
    digWater(field, data.water);
    // The rim over everything, water too: the world's edge stays where it is.
    for (int r = 0; r < field.rows; ++r)
        for (int c = 0; c < field.columns; ++c) {
            const float x = field.origin.x + field.cell * static_cast<float>(c);
            const float z = field.origin.y + field.cell * static_cast<float>(r);
            // Metres from the nearest side of the field.
            const float inside = std::min({x - field.origin.x, field.origin.x + span - x,
                                           z - field.origin.y, field.origin.y + span - z});
            field.point(c, r) += t.rim * smooth(1 - inside / kRimWidth);
        }

    std::vector<Nearest> nearest(field.heights.size());
    const float step = std::min(2.0f, field.cell * 0.5f);
    for (size_t ri = 0; ri < roads.size(); ++ri) {
        const RoadPath& p = roads[ri];
        const WorldRoad& wr = data.roads[ri];
        const int samples = std::max(1, static_cast<int>(std::ceil(p.length() / step)));
        const float along = p.length() / static_cast<float>(samples);
        for (int s = 0; s <= samples; ++s) {
            const float d = along * static_cast<float>(s);
            if (inSpans(wr, SpanKind::Bridge, d)) continue;
            const RoadFrame f = p.at(d);
            Vec3 fwd{f.forward.x, 0, f.forward.z};
            fwd = fwd.sqrMagnitude() > 1e-8f ? fwd.normalized() : Vec3{0, 0, 1};
            const Vec3 right{fwd.z, 0, -fwd.x};
            const float reach = f.width * 0.5f + vergeWidth(wr) + t.flat + t.blend;
            const bool first = !p.closed() && s == 0, last = !p.closed() && s == samples;
            const int c0 = std::max(
                0,
                static_cast<int>(std::floor((f.position.x - reach - field.origin.x) / field.cell)));
            const int c1 = std::min(
                field.columns - 1,
                static_cast<int>(std::ceil((f.position.x + reach - field.origin.x) / field.cell)));
            const int r0 = std::max(
                0,
                static_cast<int>(std::floor((f.position.z - reach - field.origin.y) / field.cell)));
            const int r1 = std::min(
                field.rows - 1,
                static_cast<int>(std::ceil((f.position.z + reach - field.origin.y) / field.cell)));
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) {
                    const float x =
                        field.origin.x + field.cell * static_cast<float>(c) - f.position.x;
                    const float z =
                        field.origin.y + field.cell * static_cast<float>(r) - f.position.z;
                    float fa = x * fwd.x + z * fwd.z;
                    const float across = x * right.x + z * right.z;
                    // Each sample owns the stretch half a step either side of it, widening
                    // away from the road so that no point outside a bend falls between two
                    // (the nearest across wins where they overlap); past an open road's
                    // ends the first and last own everything beyond.
                    float key = std::fabs(across);
                    if ((first && fa < 0) || (last && fa > 0)) {
                        key = std::hypot(across, fa);
                        fa = 0;
                    } else if (std::fabs(fa) > along * 0.5f + 0.15f * key + 1e-3f) {
                        continue;
                    }
                    if (key > reach) continue;
                    Nearest& n =
                        nearest[static_cast<size_t>(r) * static_cast<size_t>(field.columns) +
                                static_cast<size_t>(c)];
                    if (key < n.key) n = {key, static_cast<int>(ri), d + fa};
                }
        }
    }
    for (int r = 0; r < field.rows; ++r)
        for (int c = 0; c < field.columns; ++c) {
            const Nearest& n = nearest[static_cast<size_t>(r) * static_cast<size_t>(field.columns) +
                                       static_cast<size_t>(c)];
            if (n.road < 0) continue;
            const RoadFrame f = roads[static_cast<size_t>(n.road)].at(n.along);
            const float x = field.origin.x + field.cell * static_cast<float>(c);
            const float z = field.origin.y + field.cell * static_cast<float>(r);
            // The road's plane there, carried on across the verge and the flat.
            const float upY = std::max(f.up.y, 0.2f);
            const float plane =
                f.position.y - (f.up.x * (x - f.position.x) + f.up.z * (z - f.position.z)) / upY;
            const WorldRoad& wr = data.roads[static_cast<size_t>(n.road)];
            float& h = field.point(c, r);
            // Two cells in from each portal the ground is over the tunnel's roof: the slope
            // up from the road's level lies in the open cells under the roof there, so
            // nothing stands in the way in.
            const float inset = 2 * field.cell;
            if (std::any_of(wr.spans.begin(), wr.spans.end(), [&](const RoadSpan& s) {
                    return s.kind == SpanKind::Tunnel && n.along >= s.from + inset &&
                           n.along <= s.to - inset;
                })) {
                // Level over the roof and a cell past its edge (so the ground under that
                // edge is level too), then into the hills, up or down.
                const float top = plane + kTunnelTop;
                const float level = f.width * 0.5f + tunnelRoofReach(field) + field.cell;
                h = top + (h - top) * smooth((n.key - level) / t.blend);
                continue;
            }
            const float covered = f.width * 0.5f + vergeWidth(wr);
            const float out = smooth((n.key - covered - t.flat) / t.blend);
            const float sink = kTerrainSink * (1 - smooth((n.key - covered) / 1.5f));
            h = plane + (h - plane) * out - sink;
        }
    openTunnels(field, data, roads);
    return field;
}

}  // namespace nw
