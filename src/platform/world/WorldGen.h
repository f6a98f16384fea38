// The world generator: from a world file's data to plain geometry, the same every run for
// the same data (hills and scenery come from the file's seed).
//
// Out come static pieces, each one mesh of one look (the road surfaces of a road, its
// markings, its kerbs, the terrain in chunks, ...), whose triangles are also what cars
// collide with and what the navigation mesh is baked from; and scenery placements, kind
// and variant and pose, which share one mesh per kind and variant (SceneryMeshes.h).
//
// The promises the tests hold it to: the road surface follows its centre line; junctions are
// patches that share their edges with the roads that meet there, level or climbing, so there is
// no gap or step between them and no terrain through them; the terrain under and beside a road
// is the road's own plane (a few centimetres below it, where the road covers it) and eases out
// into the hills, and each verge runs from the road's edge down onto the terrain's surface, so
// no edge floats; scenery stands off every road, verge and junction, and out of the water.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Mesh.h"
#include "platform/world/Junctions.h"
#include "platform/world/Terrain.h"
#include "platform/world/WorldData.h"

namespace nw {

// What a piece looks like; the scene side gives each look its material.
enum class WorldLook { Asphalt, Marking, Kerb, Verge, Barrier, Concrete, Ramp, Ground, Water };

struct WorldPiece {
    std::string name;  // "main:surface", "terrain:3", ...
    WorldLook look = WorldLook::Asphalt;
    MeshPtr mesh;
    bool collide = true;
    std::string tag;  // "Road", "ramp", "Grass", "Sand", "Snow", "Untagged"
    // A terrain chunk: cells [c0, c1) x [r0, r1) of the world's height field, which collide
    // as a height field when none of them is open (else as the mesh's triangles).
    bool terrainChunk = false;
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
};

struct SceneryItem {
    SceneryKind kind = SceneryKind::Tree;
    WorldTheme theme = WorldTheme::Town;
    int variant = 0;  // 0 to kSceneryVariants - 1
    Vec3 position;    // on the ground
    float yaw = 0;    // degrees about Y
    float scale = 1;
};

// A lake or the sea: its surface is a piece ("water:<name>"); these boxes, from under its
// bed to a little over its surface, are where a car is in it.
struct WorldWater {
    std::string name;
    float level = 0;
    std::vector<Bounds> volumes;
};

inline constexpr int kSceneryVariants = 3;
// Metres per repeat of the ground's texture, on the terrain and what stands in for it.
inline constexpr float kGroundTile = 8;

struct GeneratedWorld {
    std::string name;
    WorldTheme theme = WorldTheme::Town;
    std::vector<std::string> roadNames;
    std::vector<RoadPath> roads;            // in the file's order
    std::vector<JunctionLayout> junctions;  // the ones built: where each meets, how far it reaches
    std::vector<WorldPiece> pieces;
    std::vector<SceneryItem> scenery;
    std::vector<WorldWater> water;
    HeightField terrain;
    bool hasSky = false;
    float hour = 13;

    // The road of that name, or null.
    const RoadPath* road(const std::string& name) const;
    size_t triangleCount() const;
};

// Problems found while building (a junction place off its road, a span past its end) are
// logged in one line naming the world and the item, and that item is left out.
GeneratedWorld generateWorld(const WorldData& data);

// The triangles of every colliding piece, for the navigation mesh.
NavGeometry navGeometry(const GeneratedWorld& world);

}  // namespace nw
