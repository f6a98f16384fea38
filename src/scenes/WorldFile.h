// A world file (data/worlds/<name>.json) as the mission scene reads it: the generator's
// part (name, theme, seed, terrain, sky, roads, junctions, scenery rules; WorldData.h) and
// the scene's own keys beside it, which place what belongs to the game rather than to the
// land: far hills and road-side prefabs. The world ends where its terrain does,
// at the generator's rim and the walls behind it.
//
//   "hills": [{"count": 14, "centre": [x, z], "radius": [430, 520],
//              "width": [120, 220], "height": [50, 110]}],
//   "props": [{"type": "crane", "road": "quay", "at": [offset, height, distance],
//              "yaw": 90, "every": 40, "repeat": 5}],
//   "traffic": [{"road": "coast", "perKm": 6}]   cars a kilometre of each of its lanes asks
//                                                for, 0 to 40, where traffic is driven
//
// A road may be a race circuit's: {"name": "oval", "circuit": "oval", ...} takes its closed
// centre line, widths, banking and verge from data/circuits/oval.json (CircuitData.h) in
// place of "points"; its other keys (lanes, markings, kerbs, barriers) are the world's.
//
// A prop stands by distance along its road and offset right of the centre line, turned
// `yaw` degrees from the road's heading, and again every `every` metres `repeat` times.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/world/WorldData.h"

namespace scenes {

// x0, z0, x1, z1 on the ground.
struct Area {
    float x0 = -500, z0 = -500, x1 = 500, z1 = 500;
    bool contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
};

struct HillRing {
    int count = 0;
    nw::Vec2 centre{0, 0};
    nw::Vec2 radius{430, 520};
    nw::Vec2 width{120, 220};
    nw::Vec2 height{50, 110};
};

struct RoadsideProp {
    std::string type;  // a prefab of data/prefabs/
    std::string road;
    nw::Vec3 at;  // offset right of the centre line, height, distance along the road
    float yaw = 0;
    float every = 0;
    int repeat = 1;
};

struct TrafficRule {
    std::string road;
    float perKm = 4;
};

// A road of the world made from a circuit file, with that file's bytes as they were read.
struct CircuitRoad {
    std::string road;
    std::string circuit;
    std::string text;
};

struct World {
    nw::WorldData data;
    std::vector<CircuitRoad> circuits;
    std::vector<HillRing> hills;
    std::vector<RoadsideProp> props;
    std::vector<TrafficRule> traffic;
};

// The world in `text` (the file's content); problems are logged in one line each naming
// `label`, the item and the field, and a bad item is skipped. Nothing when the text is not
// a world (not JSON, not an object, no usable road).
std::optional<World> readWorld(const std::string& text, const std::string& label);

// The road of the world made from circuit `circuit`, or null.
const CircuitRoad* circuitRoad(const World& world, const std::string& circuit);

// Plain names only, so no level reaches a file outside the worlds folder.
bool isWorldName(const std::string& name);

}  // namespace scenes
