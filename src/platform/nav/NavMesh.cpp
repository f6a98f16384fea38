// Baking the walkable surface with Recast into a single Detour tile, and path queries.
#include "platform/nav/NavMesh.h"

#include <DetourNavMeshBuilder.h>
#include <DetourNode.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshImpl.h"

namespace nw {

namespace {

// Frees a Recast object at the end of the bake, whichever way it ends.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* t) : p(t) {}
    ~Owned() { Free(p); }
    // A copy would free the same object twice.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

}  // namespace

// ---- geometry --------------------------------------------------------------------------

void NavGeometry::addBox(const Vec3 c[8]) {
    // Corners indexed by bits: 1 = +x side, 2 = +y side, 4 = +z side of the box's own axes.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    // The average of the corners lies inside the box, which gives the winding test below a point
    // to face away from.
    Vec3 centre;
    for (int i = 0; i < 8; ++i) centre += c[i];
    centre = centre / 8.0f;
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), c, c + 8);
    for (const auto& f : faces)
        for (int t = 0; t < 2; ++t) {
            // Each four-cornered face is split as a fan from its first corner: t = 0 takes corners
            // 0, 1, 2 and t = 1 takes 0, 2, 3.
            int a = f[0], b = f[1 + t], d = f[2 + t];
            // Winding is measured on the actual corners, so a transform that mirrors the box still
            // gives outward faces.
            Vec3 n = cross(c[b] - c[a], c[d] - c[a]);
            Vec3 mid = (c[a] + c[b] + c[d]) / 3.0f;
            // Recast walks on faces whose (b - a) x (d - a) points up: face them outward.
            if (dot(n, mid - centre) < 0) std::swap(b, d);
            triangles.insert(triangles.end(), {base + a, base + b, base + d});
        }
}

// Indices in tris count from the start of verts, so they are shifted past the vertices already
// gathered: with 8 present, triangle 0, 1, 2 is stored as 8, 9, 10. A triangle with an index out
// of range is dropped, as are one or two indices left over at the end.
void NavGeometry::addTriangles(const std::vector<Vec3>& verts, const std::vector<int>& tris) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    auto valid = [&](int i) { return i >= 0 && static_cast<size_t>(i) < verts.size(); };
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        if (valid(tris[i]) && valid(tris[i + 1]) && valid(tris[i + 2]))
            triangles.insert(triangles.end(),
                             {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
}

// ---- the mesh --------------------------------------------------------------------------

void NavMesh::Impl::release() {
    // The query refers to the mesh, so it goes first. Both Detour calls accept null, and the
    // pointers are cleared, so releasing twice or before any bake does no harm.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    polys = 0;
}

// Returns 0 when there is no mesh, the lookup fails, or no walkable polygon lies within extents
// (half sizes) of p.
dtPolyRef NavMesh::Impl::nearest(Vec3 p, Vec3 extents, Vec3& onPoly) const {
    if (!query) return 0;
    dtPolyRef ref = 0;
    // Detour can succeed without finding a polygon and then leaves the point unwritten; onPoly is
    // p in that case.
    float out[3] = {p.x, p.y, p.z};
    if (dtStatusFailed(query->findNearestPoly(NavPoint(p), NavPoint(extents), &filter, &ref, out)))
        return 0;
    onPoly = navVec(out);
    return ref;
}

// Fills polys with the corridor from start towards target, and end with the point on the mesh
// where it finishes. A zero start is allowed and gives Invalid, so callers can pass the result of
// nearest unchecked.
NavPathStatus NavMesh::Impl::path(dtPolyRef start, Vec3 from, Vec3 target, dtPolyRef* polys,
                                  int& count, Vec3& end) const {
    count = 0;
    dtPolyRef goal = nearest(target, kNavGoalExtents, end);
    if (!start || !goal) return NavPathStatus::Invalid;
    auto search = [&](dtPolyRef to, Vec3 at) {
        dtStatus st = query->findPath(start, to, NavPoint(from), NavPoint(at), &filter, polys,
                                      &count, kNavMaxPathPolys);
        if (dtStatusFailed(st)) count = 0;
    };
    search(goal, end);
    if (count == 0) return NavPathStatus::Invalid;
    // findPath also succeeds when it falls short of the goal, so only the last polygon tells
    // whether the route is whole.
    if (polys[count - 1] == goal) return NavPathStatus::Complete;
    // Unreachable: the search has visited what can be reached; its best guess goes by
    // polygon edges, so pick the visited polygon truly closest to the goal instead.
    const dtNodePool* pool = query->getNodePool();
    dtPolyRef best = polys[count - 1];
    float c[3];
    query->closestPointOnPoly(best, NavPoint(end), c, nullptr);
    Vec3 bestPoint = navVec(c);
    // Detour numbers its nodes from 1. The pool must be read before the next search, which clears
    // it.
    for (int i = 1; pool && i <= pool->getNodeCount(); ++i) {
        const dtNode* node = pool->getNodeAtIdx(static_cast<unsigned>(i));
        // Closed nodes are those the search has expanded, hence reachable from start.
        if (!node || !node->id || !(node->flags & DT_NODE_CLOSED)) continue;
        if (dtStatusFailed(query->closestPointOnPoly(node->id, NavPoint(end), c, nullptr)))
            continue;
        Vec3 p = navVec(c);
        // The margin, in squared distance, keeps the earlier choice on near ties: 4.0 replaces
        // 4.01 but not 4.00005.
        if ((p - end).sqrMagnitude() + 1e-4f < (bestPoint - end).sqrMagnitude()) {
            best = node->id;
            bestPoint = p;
        }
    }
    end = bestPoint;
    // The corridor in polys still leads to the old last polygon, so it is searched again unless
    // that was already the best.
    if (best != polys[count - 1]) search(best, end);
    return count > 0 ? NavPathStatus::Partial : NavPathStatus::Invalid;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {
    // build puts this flag on walkable polygons and 0 on the others, which this filter therefore
    // refuses.
    impl_->filter.setIncludeFlags(kNavWalkFlag);
    impl_->filter.setExcludeFlags(0);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
NavMesh::~NavMesh() = default;

void NavMesh::clear() {
    impl_->release();
}
bool NavMesh::empty() const {
    return impl_->mesh == nullptr;
}
int NavMesh::polygonCount() const {
    return impl_->polys;
}
// The size used by the last successful build, perhaps coarser than requested; clear leaves it as
// it is.
float NavMesh::cellSize() const {
    return impl_->cellSize;
}

// Turns triangles into voxels, then regions, contours, polygons and finally Detour data. The
// previous mesh is dropped first, so a false return leaves the mesh empty, not the old one in
// place.
bool NavMesh::build(const NavGeometry& geo, const NavBuildSettings& set, const Bounds* area) {
    Impl& m = *impl_;
    m.release();
    if (geo.empty()) return false;
    rcContext ctx(false);

    std::vector<float> verts;
    verts.reserve(geo.vertices.size() * 3);
    for (const Vec3& v : geo.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    const int nv = static_cast<int>(geo.vertices.size());
    const int nt = static_cast<int>(geo.triangles.size() / 3);

    rcConfig cfg{};
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    // Cells are sized by the whole world even when only an area is baked, so that the
    // area's mesh is the whole world's mesh cut down.
    float side = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    // Large worlds get coarser cells to stay within the limit: a side of 2000 with 1000 cells
    // allowed gives 2, even if 0.5 was asked for. The minimum of 16 also prevents division by
    // zero.
    cfg.cs = std::max(set.cellSize, side / static_cast<float>(std::max(set.maxCellsPerSide, 16)));
    if (area) {
        // Rasterizing clips every triangle to the grid, so a smaller grid is the whole cut.
        Vec3 lo = area->min(), hi = area->max();
        // Only x and z are cut; the height range stays that of the whole world.
        cfg.bmin[0] = std::max(cfg.bmin[0], lo.x);
        cfg.bmin[2] = std::max(cfg.bmin[2], lo.z);
        cfg.bmax[0] = std::min(cfg.bmax[0], hi.x);
        cfg.bmax[2] = std::min(cfg.bmax[2], hi.z);
        // The area misses the geometry or has no extent, so there is no grid to bake.
        if (cfg.bmin[0] >= cfg.bmax[0] || cfg.bmin[2] >= cfg.bmax[2]) return false;
    }
    cfg.ch = set.cellHeight;
    // Surfaces snap up to the next cell boundary. With the grid's floor on a whole number
    // of cells (just above, against rounding), flat ground at such a height (y = 0 above
    // all) stays exactly where it is instead of floating a cell above it.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch + cfg.ch * 1e-3f;
    cfg.bmax[1] += cfg.ch;
    cfg.walkableSlopeAngle = set.agentMaxSlope;
    // Rounding goes against the agent: height and radius up, climb down. With cells 0.2 high, a
    // height of 1.9 needs 10 cells and a climb of 0.5 allows 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(set.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(set.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(set.agentRadius / cfg.cs));
    cfg.maxEdgeLen = 0;
    cfg.maxSimplificationError = 1.3f;
    // Both areas count cells, so their real size grows with cs: at 0.5, the 64 cells below which
    // an isolated region is dropped cover 16 square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is the most vertices Detour takes per polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return false;
    // Zero means unwalkable. Marking changes only triangles within the slope limit; the steep ones
    // are still rasterized, as they block the way and limit headroom.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, geo.triangles.data(),
                            nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, geo.triangles.data(), areas.data(), nt,
                              *solid, cfg.walkableClimb))
        return false;
    // This filter makes low obstacles walkable again, so it runs before the two that take away
    // ledges and spans with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return false;
    // Shrinks the surface by the agent's radius, so that a path for its centre keeps its body
    // clear of walls and edges. Regions must be built from the shrunken area.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    // Monotone regions, and contour edges left unsplit (maxEdgeLen 0): on a 2 km map
    // several times quicker than watershed regions and split edges, at the price of long
    // thin polygons, which path search does not mind.
    if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return false;

    Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return false;
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    // Polygons alone flatten the ground between their vertices; the detail mesh keeps its height.
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return false;
    if (pmesh->npolys == 0) return false;
    // Detour's vertex indices are 16 bits wide, with 0xffff reserved.
    if (pmesh->nverts >= 0xffff) {
        Log::error("navigation mesh too large for one tile; nothing baked");
        return false;
    }
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour wants these in world units, unlike the cell counts in cfg.
    params.walkableHeight = set.agentHeight;
    params.walkableRadius = set.agentRadius;
    params.walkableClimb = set.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets nearest-polygon lookups skip most of the tile instead of testing each polygon.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return false;

    m.mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA makes the mesh the owner of data, which is then freed along with it.
    if (!m.mesh || dtStatusFailed(m.mesh->init(data, size, DT_TILE_FREE_DATA))) {
        if (!m.mesh) dtFree(data);
        m.release();
        return false;
    }
    m.query = dtAllocNavMeshQuery();
    // 4096 caps the nodes of one search, and so also the visited polygons that Impl::path can
    // choose from.
    if (!m.query || dtStatusFailed(m.query->init(m.mesh, 4096))) {
        m.release();
        return false;
    }
    m.polys = pmesh->npolys;
    m.cellSize = cfg.cs;
    return true;
}

// onMesh is written only on success, so a caller's value survives a miss.
bool NavMesh::samplePosition(Vec3 p, Vec3 extents, Vec3& onMesh) const {
    Vec3 out;
    if (!impl_->nearest(p, extents, out)) return false;
    onMesh = out;
    return true;
}

// Corners run from the mesh point nearest from to the one nearest to, or for Partial to the
// closest point reached, so the ends may differ from the arguments. Invalid leaves the list empty.
NavPathStatus NavMesh::findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    const Impl& m = *impl_;
    Vec3 a, b;
    dtPolyRef ra = m.nearest(from, {2, 4, 2}, a);
    dtPolyRef path[kNavMaxPathPolys];
    int n = 0;
    NavPathStatus status = m.path(ra, a, to, path, n, b);
    if (status == NavPathStatus::Invalid) return status;
    std::vector<float> pts(static_cast<size_t>(kNavMaxPathPolys) * 3);
    int count = 0;
    // Pulls the corridor taut, leaving points only at its ends and where it bends.
    m.query->findStraightPath(NavPoint(a), NavPoint(b), path, n, pts.data(), nullptr, nullptr,
                              &count, kNavMaxPathPolys);
    for (int i = 0; i < count; ++i) corners.push_back(navVec(&pts[static_cast<size_t>(i) * 3]));
    return status;
}

}  // namespace nw
