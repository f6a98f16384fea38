// Reading a road from a content file's JSON text:
//   {"closed": false, "points": [{"at": [x, y, z], "width": 10, "bank": 0}, ...]}
// Each value is checked; a bad one is logged in one line naming the file, the point and
// the field: a point without a usable "at" is skipped, a bad width or bank falls back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/data/DataFields.h"
#include "platform/world/RoadPath.h"

namespace nw {

// The road, or nothing (logged) when the text is not a road of at least two points
// (a closed one: three).
std::optional<Road> readRoad(std::string_view text, const std::string& label);

// The "closed" and "points" fields of one JSON item (a road file, or a road of a world
// file) into `out`; false, reported, when they do not make a road. `where` names the item.
bool readRoadFields(const data::json& item, Road& out, const std::string& where,
                    data::Issues& issues);

}  // namespace nw
