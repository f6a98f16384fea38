// A world: the place a mission is driven in, one file under data/worlds/ (<name>.json).
// It names its roads (splines with height, width and banking), the ground around them,
// scenery by rules (seeded, so every run sees the same place), the sky and the ridge that
// closes it in. Everything on it is placed by distance along a road and offset from its
// centre line, or by a rule; the file's only coordinates are the roads' own points and
// the areas the rules scatter over.
//
//   {"roads": {"ring": {"closed": true, "points": [{"at": [x, y, z], "width": 10}, ...]}},
//    "ground": {"tag": "Grass", "color": [r, g, b, a], "texture": "grass", "cell": 25,
//               "hills": 0, "wavelength": 150, "rise": 0, "riseOver": 100, "seed": 1,
//               "basins": [{"area": [x0, z0, x1, z1], "depth": 4}]},
//    "water": {"height": -1, "area": [x0, z0, x1, z1]},
//    "look": {"sky": [..], "ambient": [..], "sun": [..], "sunAngles": [pitch, yaw], "fog": 0.35},
//    "edge": {"area": [x0, z0, x1, z1]},
//    "scenery": [{"kind": "trees", ...}, ...]}
//
// Scenery kinds: "trees" and "rocks" scattered over an area off the roads; "buildings" in
// rows beside a stretch of road; "hills" round a centre; "prefab", a file of data/prefabs/
// placed by distance along a road (repeated every so many metres).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/world/RoadPath.h"

namespace scenes {

// x0, z0, x1, z1 on the ground.
struct Area {
    float x0 = -500, z0 = -500, x1 = 500, z1 = 500;
    bool contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
};

struct WorldRoad {
    std::string name;
    nw::Road road;
};

struct Basin {
    Area area;
    float depth = 4;
};

// The ground: a height field that meets every road's edges and, away from them, follows
// the roads' heights, with rolling hills, a rise (canyon walls, mountain sides) and basins.
struct Ground {
    std::string tag = "Grass";
    nw::Color color{0.55f, 0.75f, 0.5f, 1};
    std::string texture = "grass";
    float cell = 25;         // metres between the height field's points
    float hills = 0;         // metres up and down of the rolling hills
    float wavelength = 150;  // metres from one hill to the next
    float rise = 0;          // metres the ground climbs away from the roads
    float riseOver = 100;    // over this many metres past the shoulder
    float shoulder = 6;      // metres of flat verge beside each road
    uint32_t seed = 1;
    std::vector<Basin> basins;
};

struct Water {
    bool present = false;
    float height = -1;
    Area area;
    nw::Color color{0.16f, 0.36f, 0.55f, 1};
};

struct WorldLook {
    nw::Color sky{0.2f, 0.4f, 0.78f, 1};
    nw::Color ambient{0.46f, 0.48f, 0.55f, 1};
    nw::Color sun{1, 0.95f, 0.86f, 1};
    nw::Vec2 sunAngles{52, 35};  // degrees: pitch, yaw
    float fog = 0.35f;           // where the fog starts, as a share of the far plane
};

struct SceneryRule {
    std::string kind;  // trees, rocks, buildings, hills, prefab
    uint32_t seed = 1;
    // trees, rocks
    int count = 0;
    Area area;
    float clear = 4;  // metres kept clear of a road's edge
    nw::Vec2 size{0.8f, 1.4f};
    std::string style = "round";  // trees: round, pine, palm, cactus
    nw::Color color{0.2f, 0.5f, 0.2f, 1};
    // buildings, prefab: along a road
    std::string road;
    float from = 0, to = 0;  // metres along it
    float spacing = 22;
    float setback = 4;       // metres from the road's edge to the building's face
    float gaps = 0.25f;      // the share of plots left empty
    nw::Vec2 height{7, 30};  // buildings and hills
    nw::Vec2 width{12, 18};
    nw::Vec2 depth{10, 16};
    int sides = 3;  // 1 left, 2 right, 3 both
    // hills
    nw::Vec2 centre{0, 0};
    nw::Vec2 radius{430, 520};
    // prefab
    std::string type;
    nw::Vec3 at;  // offset right of the centre line, height, distance along the road
    float yaw = 0;
    float every = 0;  // repeat this many metres further on ...
    int repeat = 1;   // ... this many times in all
};

struct World {
    std::string name;
    std::vector<WorldRoad> roads;
    Ground ground;
    Water water;
    WorldLook look;
    bool edged = false;
    Area edge;
    std::vector<SceneryRule> scenery;

    const WorldRoad* road(const std::string& name) const;
};

// The world in `text` (the file's content), its problems logged in one line each naming
// `label`, the item and the field; a bad value falls back, a bad road or rule is skipped.
// Nothing when the text is not a world (not JSON, not an object, no usable road).
std::optional<World> readWorld(const std::string& text, const std::string& label);

// Plain names only, so no level reaches a file outside the worlds folder.
bool isWorldName(const std::string& name);

}  // namespace scenes
