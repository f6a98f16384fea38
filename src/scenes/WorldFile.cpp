// The scene's keys of a world file, through the checked field reads the content files
// share; the generator's keys are read by its own reader.
#include "scenes/WorldFile.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/data/DataFields.h"
#include "platform/data/JsonText.h"

namespace scenes {
namespace {

namespace d = nw::data;
using d::json;

// Roads stay within 1000 m of the origin; the ridge reaches a little past.
constexpr d::Range kPlace{-1200, 1200};
constexpr d::Range kMetres{0, 2000};

bool readArea(const json& item, const char* key, Area& out, const std::string& where,
              d::Issues& issues) {
    const json* v = d::member(item, key);
    if (!v) return false;
    bool ok = v->is_array() && v->size() == 4;
    for (size_t i = 0; ok && i < 4; ++i)
        ok = (*v)[i].is_number() && (*v)[i].get<double>() >= kPlace.lo &&
             (*v)[i].get<double>() <= kPlace.hi;
    if (ok) {
        Area a{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
               (*v)[3].get<float>()};
        if (a.x0 < a.x1 && a.z0 < a.z1) {
            out = a;
            return true;
        }
    }
    issues.report(where + ": field '" + key +
                  "' is not four numbers x0, z0, x1, z1 from -1200 to 1200 with x0 < x1 and "
                  "z0 < z1; skipped");
    return false;
}

// A [lo, hi] pair within `r`, lo not above hi.
void readSpan(const json& item, const char* key, nw::Vec2& out, d::Range r,
              const std::string& where, d::Issues& issues) {
    nw::Vec2 v = out;
    if (!d::readVec2(item, key, v, r, where, issues)) return;
    if (v.x > v.y) {
        issues.field(where, key, "runs from high to low", d::show(out.x) + " to " + d::show(out.y));
        return;
    }
    out = v;
}

// The list under `key`, or null (reported when present but not a list).
const json* list(const json& j, const char* key, const std::string& label, d::Issues& issues) {
    const json* v = d::member(j, key);
    if (v && !v->is_array()) {
        issues.report(label + ": field '" + key + "' is not a list; ignored");
        return nullptr;
    }
    return v;
}

void readProps(const json& j, World& w, const std::string& label, d::Issues& issues) {
    const json* items = list(j, "props", label, issues);
    for (size_t i = 0; items && i < items->size() && i < 256; ++i) {
        const json& p = (*items)[i];
        const std::string where = label + ": prop " + std::to_string(i);
        RoadsideProp prop;
        d::Issues quiet;
        if (!p.is_object() || !d::readText(p, "type", prop.type, 64, where, quiet) ||
            !isWorldName(prop.type)) {
            issues.report(where + " names no prefab 'type'; skipped");
            continue;
        }
        if (!d::readText(p, "road", prop.road, 64, where, quiet) || !w.data.road(prop.road)) {
            issues.report(where + ": field 'road' does not name a road of this world; skipped");
            continue;
        }
        d::readVec3(p, "at", prop.at, {-2000, 100000}, where, issues);
        d::readNumber(p, "yaw", prop.yaw, {-3600, 3600}, where, issues);
        d::readNumber(p, "every", prop.every, kMetres, where, issues);
        d::readInt(p, "repeat", prop.repeat, {1, 200}, where, issues);
        w.props.push_back(prop);
    }
}

void readTraffic(const json& j, World& w, const std::string& label, d::Issues& issues) {
    const json* items = list(j, "traffic", label, issues);
    for (size_t i = 0; items && i < items->size() && i < 64; ++i) {
        const json& t = (*items)[i];
        const std::string where = label + ": traffic " + std::to_string(i);
        TrafficRule rule;
        d::Issues quiet;
        if (!t.is_object() || !d::readText(t, "road", rule.road, 64, where, quiet) ||
            !w.data.road(rule.road)) {
            issues.report(where + ": field 'road' does not name a road of this world; skipped");
            continue;
        }
        d::readNumber(t, "perKm", rule.perKm, {0, 40}, where, issues);
        w.traffic.push_back(rule);
    }
}

void readHills(const json& j, World& w, const std::string& label, d::Issues& issues) {
    const json* items = list(j, "hills", label, issues);
    for (size_t i = 0; items && i < items->size() && i < 16; ++i) {
        const json& h = (*items)[i];
        const std::string where = label + ": hills " + std::to_string(i);
        HillRing ring;
        d::readInt(h, "count", ring.count, {0, 200}, where, issues);
        d::readVec2(h, "centre", ring.centre, kPlace, where, issues);
        readSpan(h, "radius", ring.radius, kMetres, where, issues);
        readSpan(h, "width", ring.width, {1, 1000}, where, issues);
        readSpan(h, "height", ring.height, {1, 500}, where, issues);
        w.hills.push_back(ring);
    }
}

}  // namespace

bool isWorldName(const std::string& n) {
    return !n.empty() && n.size() <= 64 && std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

std::optional<World> readWorld(const std::string& text, const std::string& label) {
    auto data = nw::readWorld(text, label);
    if (!data) return std::nullopt;
    World w;
    w.data = std::move(*data);
    d::Issues issues;
    issues.log = [](const std::string& line) { nw::Log::error(line); };
    json j;
    nw::parseJson(text, j);  // the generator's reader has taken it already
    if (const json* e = d::member(j, "edge")) {
        Area a;
        if (readArea(*e, "area", a, label + ": edge", issues)) w.edge = a;
    }
    readHills(j, w, label, issues);
    readProps(j, w, label, issues);
    readTraffic(j, w, label, issues);
    return w;
}

}  // namespace scenes
