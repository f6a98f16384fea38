// The generator's order: centre lines, then junctions (which cut the roads), then the
// terrain (which needs the roads' planes), then each road's pieces and the junctions'
// patches (whose verges need the terrain), the terrain's chunks, and last the scenery
// (which needs to know where everything else is). The water lies in the finished terrain.
#include "platform/world/WorldGen.h"

#include <algorithm>

#include "platform/world/Junctions.h"
#include "platform/world/RoadIndex.h"
#include "platform/world/RoadPieces.h"
#include "platform/world/Scenery.h"
#include "platform/world/TerrainShape.h"
#include "platform/world/Water.h"

namespace nw {

namespace {

// Terrain chunks this many cells a side: small enough to cull, big enough to keep the
// object count low.
constexpr int kChunkCells = 64;

std::string groundTag(WorldTheme t) {
    return t == WorldTheme::Desert ? "Sand" : t == WorldTheme::Mountain ? "Snow" : "Grass";
}

Vec3 level(Vec3 v) {
    v.y = 0;
    return v.sqrMagnitude() > 1e-8f ? v.normalized() : Vec3{1, 0, 0};
}

// The patches, and verges along their open sides: from one arm's edge to the next arm's,
// out and down onto the terrain, meeting those arms' own verges at their first rows.
void addJunctions(const std::vector<JunctionLayout>& layouts, const WorldData& data,
                  const std::vector<RoadPath>& paths, const HeightField& terrain,
                  std::vector<WorldPiece>& out) {
    auto patches = std::make_shared<Mesh>("junctions");
    auto verges = std::make_shared<Mesh>("junctions:verge");
    for (const JunctionLayout& j : layouts) {
        const MeshPtr p = junctionPatch(j, paths);
        const int base = static_cast<int>(patches->vertices.size());
        patches->vertices.insert(patches->vertices.end(), p->vertices.begin(), p->vertices.end());
        patches->uv.insert(patches->uv.end(), p->uv.begin(), p->uv.end());
        for (int t : p->triangles) patches->triangles.push_back(base + t);
        const std::vector<RimPoint> rim = junctionRim(j, paths);
        const size_t n = rim.size();
        for (size_t i = 0; i < n; ++i) {
            const RimPoint& a = rim[i];
            const RimPoint& b = rim[(i + 1) % n];
            if (a.arm == b.arm) continue;  // a cut row: the road goes on from there
            auto outer = [&](const RimPoint& r) {
                const JunctionArm& arm = j.arms[r.arm];
                const RoadFrame f = paths[arm.road].at(arm.cut);
                const float side = dot(r.position - f.position, f.right) > 0 ? 1.0f : -1.0f;
                Vec3 o = r.position + level(f.right) * (side * vergeWidth(data.roads[arm.road]));
                o.y = terrain.heightAt(o.x, o.z);
                return o;
            };
            // Along the patch's open side point by point, at its height; round the centre
            // clockwise the outside lies on the left: outer first.
            const Vec3 oa = outer(a), ob = outer(b);
            for (int k = 0; k < kJunctionRows; ++k) {
                const float u0 = static_cast<float>(k) / kJunctionRows,
                            u1 = static_cast<float>(k + 1) / kJunctionRows;
                Vec3 i0 = a.position + (b.position - a.position) * u0,
                     i1 = a.position + (b.position - a.position) * u1;
                i0.y = junctionHeight(j, paths, i0.x, i0.z);
                i1.y = junctionHeight(j, paths, i1.x, i1.z);
                Vec3 o0 = oa + (ob - oa) * u0, o1 = oa + (ob - oa) * u1;
                o0.y = terrain.heightAt(o0.x, o0.z);
                o1.y = terrain.heightAt(o1.x, o1.z);
                const int v = static_cast<int>(verges->vertices.size());
                verges->vertices.insert(verges->vertices.end(), {o0, i0, o1, i1});
                verges->uv.insert(verges->uv.end(),
                                  {Vec2{0, u0}, Vec2{1, u0}, Vec2{0, u1}, Vec2{1, u1}});
                verges->triangles.insert(verges->triangles.end(),
                                         {v, v + 3, v + 1, v, v + 2, v + 3});
            }
        }
    }
    for (const MeshPtr& m : {patches, verges}) {
        m->recalculateNormals();
        m->recalculateBounds();
    }
    if (!patches->triangles.empty())
        out.push_back({"junctions", WorldLook::Asphalt, patches, true, "Road"});
    if (!verges->triangles.empty())
        out.push_back({"junctions:verge", WorldLook::Verge, verges, true, groundTag(data.theme)});
}

}  // namespace

const RoadPath* GeneratedWorld::road(const std::string& n) const {
    for (size_t i = 0; i < roadNames.size(); ++i)
        if (roadNames[i] == n) return &roads[i];
    return nullptr;
}

size_t GeneratedWorld::triangleCount() const {
    size_t n = 0;
    for (const WorldPiece& p : pieces) n += p.mesh->triangles.size() / 3;
    return n;
}

GeneratedWorld generateWorld(const WorldData& data) {
    GeneratedWorld w;
    w.name = data.name;
    w.theme = data.theme;
    w.hasSky = data.hasSky;
    w.hour = data.hour;
    for (const WorldRoad& r : data.roads) {
        w.roadNames.push_back(r.name);
        w.roads.emplace_back(r.road);
    }
    std::vector<JunctionLayout> layouts;
    std::vector<std::vector<Vec2>> cuts(w.roads.size());
    std::vector<std::vector<JunctionArm>> arms(w.roads.size());
    for (const Junction& j : data.junctions) {
        JunctionLayout layout;
        if (!layoutJunction(j, data, w.roads, data.name, layout)) continue;
        for (size_t a = 0; a < layout.arms.size(); ++a) {
            cuts[layout.arms[a].road].push_back(layout.cuts[a]);
            arms[layout.arms[a].road].push_back(layout.arms[a]);
        }
        layouts.push_back(std::move(layout));
    }
    w.terrain = shapeTerrain(data, w.roads);
    sinkUnderJunctions(w.terrain, layouts, w.roads);
    std::vector<float> verges;
    for (const WorldRoad& r : data.roads) verges.push_back(vergeWidth(r));
    RoadIndex index(w.roads, verges, layouts);
    // Nothing stands on a tunnel's roof.
    for (size_t r = 0; r < w.roads.size(); ++r)
        for (const RoadSpan& s : data.roads[r].spans) {
            if (s.kind != SpanKind::Tunnel) continue;
            for (float d = s.from; d <= s.to; d += 2) {
                const RoadFrame f = w.roads[r].at(d);
                index.keepClear(f.position, f.width * 0.5f + tunnelRoofReach(w.terrain) + 1);
            }
        }
    for (size_t r = 0; r < w.roads.size(); ++r)
        buildRoadPieces({data.roads[r], w.roads[r], r, cuts[r], arms[r], w.terrain, index},
                        data.theme, w.pieces);
    addJunctions(layouts, data, w.roads, w.terrain, w.pieces);
    const HeightField& t = w.terrain;
    int chunk = 0;
    for (int r0 = 0; r0 < t.rows - 1; r0 += kChunkCells)
        for (int c0 = 0; c0 < t.columns - 1; c0 += kChunkCells) {
            MeshPtr m = t.mesh(c0, r0, c0 + kChunkCells, r0 + kChunkCells, kGroundTile);
            m->name = "terrain:" + std::to_string(chunk);
            w.pieces.push_back({m->name, WorldLook::Ground, m, true, groundTag(data.theme), true,
                                c0, r0, std::min(c0 + kChunkCells, t.columns - 1),
                                std::min(r0 + kChunkCells, t.rows - 1)});
            ++chunk;
        }
    w.water = layWater(data.water, w.terrain, w.pieces);
    w.scenery = placeScenery(data, w.roads, w.terrain, index);
    w.junctions = std::move(layouts);
    return w;
}

NavGeometry navGeometry(const GeneratedWorld& world) {
    NavGeometry geo;
    for (const WorldPiece& p : world.pieces)
        if (p.collide) geo.addTriangles(p.mesh->vertices, p.mesh->triangles);
    return geo;
}

}  // namespace nw
