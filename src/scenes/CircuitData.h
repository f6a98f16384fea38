// A race circuit from its content file, data/circuits/<name>.json:
//   {"title": "...", "width": 20, "verge": 6, "reach": 24,
//    "road": [{"at": [x, y, z], "radius": 12, "bank": 8}, ...],
//    "checkpoints": [75, 420, ...], "hurdles": [{"at": 300, "side": "left"}, ...],
//    "grid": [{"behind": 20, "lane": -4}, ...]}
// The road's points are the corners of its plan in driving order (closed): a point with a
// radius is rounded off with an arc of that radius; one without is passed through as it is
// (a crest on a straight). Legs run along the axes, and each corner turns a right angle,
// which is what the opponents' corner assist steers. Everything on the circuit is placed by
// distance along its centre line from the first point, and the grid by distance behind the
// first checkpoint (the start line) and lane offset, right of the centre line positive.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/world/RoadPath.h"

namespace scenes {

struct CircuitCorner {
    nw::Vec3 vertex;    // where the two legs' centre lines meet
    nw::Vec3 in, out;   // the legs' directions, level
    float heading = 0;  // degrees leaving it: 0, 90, 180 or 270
    bool left = false;
    size_t arcMiddle = 0;  // the road point in the middle of its arc
    float reachIn = 0;     // how far its turn zone reaches back along the leg in
    float reachOut = 0;    // and on along the leg out, both from the vertex
};

struct CircuitHurdle {
    float at = 0;
    bool left = false;  // it stands on the left half of the road
};

struct CircuitSlot {
    float behind = 0;  // metres behind the start line
    float lane = 0;    // metres right of the centre line
};

struct Circuit {
    std::string name;  // of its file
    std::string title;
    float width = 20, verge = 6, reach = 24;
    nw::Road road;  // the rounded road the generator splines
    std::vector<CircuitCorner> corners;
    std::vector<float> checkpoints;  // distances; the first is the start line
    std::vector<CircuitHurdle> hurdles;
    std::vector<CircuitSlot> grid;  // pole first
};

// The circuit from JSON text, or nothing (logged) when it has no usable road of three
// corners or more, or no checkpoint. Problems with single values are logged in one line
// naming the file, the item and the field, and the value falls back or the item is skipped.
std::optional<Circuit> readCircuit(std::string_view text, const std::string& name);
// The circuit file `name` in the content folder; nothing (logged) when the name is not a
// plain one or the file cannot be read.
std::optional<Circuit> loadCircuit(const std::string& name);
// The bytes of that file, or nothing (logged as loadCircuit does).
std::optional<std::string> circuitText(const std::string& name);

}  // namespace scenes
