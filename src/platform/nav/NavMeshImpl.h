// The navigation mesh's library state, shared by the files of the navigation layer only
// (never included by a header that game code sees).
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/NavMesh.h"

namespace nw {

// Polygon flag of walkable ground; the query filter includes only these.
constexpr unsigned short kNavWalkFlag = 1;
// Polygons visited by one path search at most.
constexpr int kNavMaxPathPolys = 512;

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polys = 0;
    float cellSize = 0;

    ~Impl() { release(); }
    void release();
    // The polygon nearest `p` within the half extents, and the point on it.
    dtPolyRef nearest(Vec3 p, Vec3 extents, Vec3& onPoly) const;
    // The polygons from `start` (at `from`) toward `target`, and where the path ends: at
    // the target, or (Partial) at the reachable point closest to it.
    NavPathStatus path(dtPolyRef start, Vec3 from, Vec3 target, dtPolyRef* polys, int& count,
                       Vec3& end) const;
};

// How far off the mesh a destination may lie and still be walked to.
constexpr Vec3 kNavGoalExtents{5, 10, 5};

// A point as the library takes it.
struct NavPoint {
    float v[3];
    explicit NavPoint(Vec3 p) : v{p.x, p.y, p.z} {}
    operator const float*() const { return v; }
};
inline Vec3 navVec(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace nw
