// A navigation mesh: the walkable surface of a triangle soup, built once (Recast) and
// searched for paths (Detour). Built for one agent size; library types stay inside.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Math.h"

namespace nw {

// Triangles to walk on or be blocked by, in world space.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // three indices per triangle

    // The eight corners of a box (any order the box's own axes give) as twelve
    // outward-facing triangles.
    void addBox(const Vec3 corners[8]);
    void addTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& triangles);
    bool empty() const { return triangles.empty(); }
};

struct NavBuildSettings {
    float agentRadius = 0.5f;    // metres kept clear of walls
    float agentHeight = 2.0f;    // clearance needed under overhangs
    float agentMaxClimb = 0.4f;  // step height
    float agentMaxSlope = 45;    // degrees
    float cellSize = 0.3f;       // finest horizontal sampling
    float cellHeight = 0.2f;
    // A larger world is sampled more coarsely so that one side has at most this many
    // cells: 2.5 to 3.5 m cells on the 1.2 to 1.8 km worlds, fine enough for a chaser on
    // roads 9 to 11 m wide and still round every prop (a wall, a tree's trunk), and four
    // times quicker to bake than at half that size.
    int maxCellsPerSide = 512;
    // Metres around the active agents that the navigation system bakes (0: the whole
    // world). A chaser never gets far from where it started within a mission, and the
    // bake's cost follows the area, not the triangles.
    float agentRange = 300;
};

enum class NavPathStatus : int { Complete = 0, Partial = 1, Invalid = 2 };

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh by the walkable part of `geometry` (within `area` across x and z,
    // when given); false (and an empty mesh) if nothing walkable came out of it.
    bool build(const NavGeometry& geometry, const NavBuildSettings& settings = {},
               const Bounds* area = nullptr);
    void clear();
    bool empty() const;
    int polygonCount() const;
    float cellSize() const;

    // The closest point of the mesh within `extents` (half sizes of a box) of `p`.
    bool samplePosition(Vec3 p, Vec3 extents, Vec3& onMesh) const;
    // Corner points of the shortest path from `from` to `to` (both snapped onto the mesh),
    // starting at `from`'s snapped point; Partial when `to` cannot be reached and the path
    // ends at the reachable point closest to it.
    NavPathStatus findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace nw
