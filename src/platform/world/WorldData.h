// A world file: one place of the game as data, from which the world generator builds the
// roads, the terrain around them and the scenery. Everything in it is optional except the
// roads; an absent value takes the default written beside it here.
//
//   {
//     "name": "harbour",                  text, up to 64 bytes (default: the file's label)
//     "theme": "harbour",                 town (default), harbour, desert, mountain, forest,
//                                         coast or park
//     "seed": 7,                          0 to 2^31-1 (default 1): the same hills and scenery
//                                         every run
//     "terrain": {"size": 1400,           metres across, centred on the roads (0: fit them)
//                 "cell": 4,              metres between height-field points, 1 to 20
//                 "base": 0,              height of the plain far from the roads
//                 "hills": 20,            metres from the plain to the tops of the hills
//                 "scale": 180,           metres from one hill to the next, 10 to 2000
//                 "flat": 4,              metres beside the verge kept at the road's height
//                 "blend": 40,            metres over which that flat eases into the hills
//                 "rim": 30},             metres the ground rises to along the terrain's border
//                                         (over its last 80 m), so that no car drives off it
//     "sky": {"hour": 17.5},              time of day, 0 to 24 (absent: the scene's own)
//     "roads": [{"name": "main",          text, unique in the file (default "road<i>")
//                "closed": false,         "points": as a road file has them (RoadData.h)
//                "lanes": 2,              1 to 6: a centre line between lanes when 2 or more
//                "markings": true,        centre dashes and edge lines
//                "kerbs": true,           kerbs on the edges of corners
//                "verge": 2,              metres of verge each side, 0 to 20 (at least 0.5 built)
//                "barriers": "none",      none, left, right or both, along the whole road
//                "spans": [{"kind": "bridge", "from": 120, "to": 200},
//                          {"kind": "tunnel", "from": 400, "to": 520},
//                          {"kind": "ramp", "from": 60, "to": 75, "height": 2}]}],
//     "junctions": [{"name": "square",    where roads meet: each entry a road and a place on
//                    "roads": [{"road": "main", "at": 240}, {"road": "side", "at": "start"}],
//                    "control": "stop"}],  stop (default), give-way or none: the lines
//                                         painted where the roads without priority arrive
//     "scenery": [{"kind": "tree",        tree, rock, building, lamp, fence, sign
//                  "road": "main",        only beside this road (default: every road)
//                  "spacing": 25,         metres between items along each side of a road, or
//                  "density": 30,         items per hectare scattered in the band
//                  "band": [6, 60],       metres beyond the verge, near to far
//                  "side": "both",        both, left or right of the road
//                  "theme": "desert"}],   the items' look (default: the world's theme)
//     "water": [{"name": "sea",           a lake or the sea: inside its area the ground goes
//                "area": [[x, z], ...],   down under its level and water lies over it; its
//                                         corners in order (3 to 64), or [x0, z0, x1, z1]
//                "level": 0.3,            height of the water's surface, -100 to 500 (0)
//                "depth": 3,              metres the bed lies under the level, 0 to 100
//                "shore": 30}]            metres in from the border over which the ground
//                                         goes down to the bed, 1 to 500 (a single object
//                                         is read as a list of one)
//   }
//
// Spans are distances along their road: a bridge carries that stretch on a deck over
// pillars (the terrain stays where it is below), a tunnel runs it under the ground, a ramp
// lifts its surface by `height` metres at `to` (0 at `from`) for a jump. A junction's place
// is a distance along the road or "start" / "end". The first road listed that runs on through
// the junction has priority (the first listed when none does); every other road gets a stop
// line, or give-way dashes and a triangle, across the lanes that arrive there.
//
// Water lies wherever the ground inside its area is below its level once the bed is dug (and
// the roads have taken their planes, so a road through the area keeps its ground); that is
// drawn, and a "water" trigger covers it.
//
// A road is at most 20 km long and all of a world's roads 60 km; a road past either is
// skipped. Each value is checked as the content files' values are (DataFields.h); a bad one is
// reported in one line naming the file, the item and the field, and falls back to its
// default or, where nothing can stand in for it, its item is skipped and the rest used.
// A file that is not JSON, nests too deep or has no usable road gives no world.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataFields.h"
#include "platform/math/Math.h"
#include "platform/world/RoadPath.h"

namespace nw {

enum class WorldTheme { Town, Harbour, Desert, Mountain, Forest, Coast, Park };
enum class Barriers { None, Left, Right, Both };
enum class SpanKind { Bridge, Tunnel, Ramp };
enum class SceneryKind { Tree, Rock, Building, Lamp, Fence, Sign };
enum class Side { Both, Left, Right };
enum class JunctionControl { Stop, GiveWay, None };

const char* themeName(WorldTheme t);
const char* sceneryKindName(SceneryKind k);

struct TerrainSettings {
    float size = 0;
    float cell = 4;
    float base = 0;
    float hills = 20;
    float scale = 180;
    float flat = 4;
    float blend = 40;
    float rim = 30;
};

struct RoadSpan {
    SpanKind kind = SpanKind::Bridge;
    float from = 0, to = 0;
    float height = 0;  // ramps only
};

struct WorldRoad {
    std::string name;
    Road road;
    int lanes = 2;
    bool markings = true;
    bool kerbs = true;
    float verge = 2;
    Barriers barriers = Barriers::None;
    std::vector<RoadSpan> spans;
};

struct JunctionEnd {
    enum class Place { Distance, Start, End };
    std::string road;
    Place place = Place::Distance;
    float at = 0;  // metres along the road, for Place::Distance
};

struct Junction {
    std::string name;
    std::vector<JunctionEnd> roads;  // two or more
    JunctionControl control = JunctionControl::Stop;
};

struct SceneryRule {
    SceneryKind kind = SceneryKind::Tree;
    std::string road;   // empty: every road
    float spacing = 0;  // > 0: along the roads
    float density = 0;  // > 0: scattered, per hectare
    Vec2 band{4, 40};   // metres from the road's edge
    Side side = Side::Both;
    WorldTheme theme = WorldTheme::Town;
};

struct WaterBody {
    std::string name;
    std::vector<Vec2> area;  // corners (x, z) in order round it, 3 or more
    float level = 0;
    float depth = 3;
    float shore = 30;

    bool contains(float x, float z) const;
    // Metres from (x, z) to the nearest side of the area.
    float border(float x, float z) const;
};

struct WorldData {
    std::string name;
    WorldTheme theme = WorldTheme::Town;
    int seed = 1;
    TerrainSettings terrain;
    bool hasSky = false;
    float hour = 13;
    std::vector<WorldRoad> roads;
    std::vector<Junction> junctions;
    std::vector<SceneryRule> scenery;
    std::vector<WaterBody> water;

    // The road of that name, or null.
    const WorldRoad* road(const std::string& name) const;
};

// The world in `text`, or nothing (logged) when it is not one. `label` names the file in
// the reports ("worlds/harbour.json").
std::optional<WorldData> readWorld(std::string_view text, const std::string& label);
// The same from JSON already parsed (by a reader that has keys of its own in the file).
std::optional<WorldData> readWorldJson(const data::json& j, const std::string& label);
// The same, read from a file through the bounded reader (a world file is under 1 MB).
std::optional<WorldData> readWorldFile(const std::string& path, const std::string& label);

}  // namespace nw
