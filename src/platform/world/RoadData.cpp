// Roads from JSON through the checked field reads shared by the content files.
#include "platform/world/RoadData.h"

#include "platform/core/Log.h"
#include "platform/data/JsonText.h"

namespace nw {

// Turns one JSON item into a Road, dropping unusable points one by one and giving up only when too
// few are left. readRoad parses a whole text and passes the result here with issues that go to the
// error log; a caller that already holds parsed JSON can come straight here with its own issues.
bool readRoadFields(const data::json& j, Road& road, const std::string& label,
                    data::Issues& issues) {
    const data::json* list = data::member(j, "points");
    if (!list || !list->is_array()) {
        issues.report(label + ": not a road (an object with a list of \"points\"); no road");
        return false;
    }
    // Cleared only once the list is known to exist: a failure above leaves the caller's road
    // untouched, while one below leaves it partly filled, so its contents count only on true.
    road = Road{};
    data::readBool(j, "closed", road.closed, label, issues);
    // The world is 2000 m across; a road's points stay in it.
    constexpr data::Range kWorld{-1000, 1000};
    for (size_t i = 0; i < list->size(); ++i) {
        const data::json& p = (*list)[i];
        // Numbered by place in the list, from 0 and counting skipped points, so the number matches
        // the file rather than road.points.
        const std::string where = label + ": point " + std::to_string(i);
        RoadPoint point;
        if (!p.is_object() || !data::member(p, "at")) {
            issues.report(where + " has no \"at\"; skipped");
            continue;
        }
        // A point cannot stand in for another: a bad position drops it, said once.
        data::Issues quiet;
        if (!data::readVec3(p, "at", point.position, kWorld, where, quiet)) {
            issues.report(where +
                          ": field 'at' is not three numbers from -1000 to 1000; the "
                          "point skipped");
            continue;
        }
        data::readNumber(p, "width", point.width, {1, 100}, where, issues);
        data::readNumber(p, "bank", point.bank, {-45, 45}, where, issues);
        road.points.push_back(point);
    }
    // Counted after skipping: a closed road listing four points, two of them bad, has 2 < 3 and
    // fails. RoadPath would otherwise treat it as open.
    const size_t needed = road.closed ? 3 : 2;
    if (road.points.size() < needed) {
        issues.report(label + ": " + std::to_string(road.points.size()) + " usable points; a" +
                      (road.closed ? " closed" : "n open") + " road needs " +
                      std::to_string(needed) + "; no road");
        return false;
    }
    return true;
}

std::optional<Road> readRoad(std::string_view text, const std::string& label) {
    data::Issues issues;
    issues.log = [](const std::string& line) { Log::error(line); };
    data::json j;
    std::string why;
    if (!parseJson(text, j, &why)) {
        issues.report(label + ": not a road (" + why + "); no road");
        return std::nullopt;
    }
    Road road;
    if (!readRoadFields(j, road, label, issues)) return std::nullopt;
    return road;
}

}  // namespace nw
