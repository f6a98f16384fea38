// Reading a world file through the checked field reads the content files share: each bad
// value is logged once ("worlds/harbour.json: scenery 2: field 'count' ...") and its
// default stands; a road without two usable points, or a rule of an unknown kind, is
// dropped with its own line.
#include "scenes/WorldFile.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/data/DataFields.h"
#include "platform/data/JsonText.h"
#include "platform/world/RoadData.h"

namespace scenes {
namespace {

namespace d = nw::data;
using d::json;

// A world is at most 2000 m across, as its roads' points are.
constexpr d::Range kPlace{-1200, 1200};
constexpr d::Range kMetres{0, 2000};

void readArea(const json& item, const char* key, Area& out, const std::string& where,
              d::Issues& issues) {
    const json* v = d::member(item, key);
    if (!v) return;
    bool ok = v->is_array() && v->size() == 4;
    for (size_t i = 0; ok && i < 4; ++i)
        ok = (*v)[i].is_number() && (*v)[i].get<double>() >= kPlace.lo &&
             (*v)[i].get<double>() <= kPlace.hi;
    if (ok) {
        Area a{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
               (*v)[3].get<float>()};
        ok = a.x0 < a.x1 && a.z0 < a.z1;
        if (ok) {
            out = a;
            return;
        }
    }
    issues.field(where, key,
                 "is not four numbers x0, z0, x1, z1 from -1200 to 1200 with x0 < x1 "
                 "and z0 < z1",
                 "the default area");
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

void readSeed(const json& item, uint32_t& seed, const std::string& where, d::Issues& issues) {
    int s = static_cast<int>(seed);
    if (d::readInt(item, "seed", s, {0, 2147483647}, where, issues))
        seed = static_cast<uint32_t>(s);
}

void readGround(const json& g, Ground& out, const std::string& where, d::Issues& issues) {
    d::readText(g, "tag", out.tag, 32, where, issues);
    d::readColor(g, "color", out.color, where, issues);
    d::readText(g, "texture", out.texture, 32, where, issues);
    // Finer than 4 m costs more to build and bake than it shows.
    d::readNumber(g, "cell", out.cell, {4, 100}, where, issues);
    d::readNumber(g, "hills", out.hills, {0, 200}, where, issues);
    d::readNumber(g, "wavelength", out.wavelength, {10, 2000}, where, issues);
    d::readNumber(g, "rise", out.rise, {-200, 400}, where, issues);
    d::readNumber(g, "riseOver", out.riseOver, {1, 2000}, where, issues);
    d::readNumber(g, "shoulder", out.shoulder, {0, 100}, where, issues);
    readSeed(g, out.seed, where, issues);
    if (const json* list = d::member(g, "basins")) {
        if (!list->is_array()) {
            issues.report(where + ": field 'basins' is not a list; no basins");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            Basin b;
            const std::string at = where + ", basin " + std::to_string(i);
            readArea((*list)[i], "area", b.area, at, issues);
            d::readNumber((*list)[i], "depth", b.depth, {0, 100}, at, issues);
            out.basins.push_back(b);
        }
    }
}

void readLook(const json& l, WorldLook& out, const std::string& where, d::Issues& issues) {
    d::readColor(l, "sky", out.sky, where, issues);
    d::readColor(l, "ambient", out.ambient, where, issues);
    d::readColor(l, "sun", out.sun, where, issues);
    d::readVec2(l, "sunAngles", out.sunAngles, {-360, 360}, where, issues);
    d::readNumber(l, "fog", out.fog, {0, 1}, where, issues);
}

bool knownKind(const std::string& k) {
    return k == "trees" || k == "rocks" || k == "buildings" || k == "hills" || k == "prefab";
}

std::optional<SceneryRule> readRule(const json& r, const std::string& where, d::Issues& issues) {
    SceneryRule out;
    if (!r.is_object()) {
        issues.report(where + " is not an object; skipped");
        return std::nullopt;
    }
    d::readText(r, "kind", out.kind, 32, where, issues);
    if (!knownKind(out.kind)) {
        issues.report(where + " has no known kind ('" + out.kind +
                      "'; trees, rocks, buildings, hills or prefab); skipped");
        return std::nullopt;
    }
    readSeed(r, out.seed, where, issues);
    d::readInt(r, "count", out.count, {0, 5000}, where, issues);
    readArea(r, "area", out.area, where, issues);
    d::readNumber(r, "clear", out.clear, {0, 200}, where, issues);
    readSpan(r, "size", out.size, {0.05, 50}, where, issues);
    d::readText(r, "style", out.style, 16, where, issues);
    d::readColor(r, "color", out.color, where, issues);
    d::readText(r, "road", out.road, 64, where, issues);
    d::readNumber(r, "from", out.from, kMetres, where, issues);
    out.to = out.from;
    d::readNumber(r, "to", out.to, kMetres, where, issues);
    d::readNumber(r, "spacing", out.spacing, {2, 500}, where, issues);
    d::readNumber(r, "setback", out.setback, {0, 200}, where, issues);
    d::readNumber(r, "gaps", out.gaps, {0, 1}, where, issues);
    readSpan(r, "height", out.height, {0.5, 300}, where, issues);
    readSpan(r, "width", out.width, {0.5, 500}, where, issues);
    readSpan(r, "depth", out.depth, {0.5, 500}, where, issues);
    d::readInt(r, "sides", out.sides, {1, 3}, where, issues);
    d::readVec2(r, "centre", out.centre, kPlace, where, issues);
    readSpan(r, "radius", out.radius, kMetres, where, issues);
    d::readText(r, "type", out.type, 64, where, issues);
    d::readVec3(r, "at", out.at, {-2000, 2000}, where, issues);
    d::readNumber(r, "yaw", out.yaw, {-3600, 3600}, where, issues);
    d::readNumber(r, "every", out.every, {0, 2000}, where, issues);
    d::readInt(r, "repeat", out.repeat, {1, 500}, where, issues);
    if ((out.kind == "buildings" || out.kind == "prefab") && out.road.empty()) {
        issues.report(where + " names no road to stand along; skipped");
        return std::nullopt;
    }
    if (out.kind == "prefab" && out.type.empty()) {
        issues.report(where + " names no prefab 'type'; skipped");
        return std::nullopt;
    }
    return out;
}

}  // namespace

const WorldRoad* World::road(const std::string& n) const {
    for (const WorldRoad& r : roads)
        if (r.name == n) return &r;
    return nullptr;
}

bool isWorldName(const std::string& n) {
    return !n.empty() && n.size() <= 64 && std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

std::optional<World> readWorld(const std::string& text, const std::string& label) {
    d::Issues issues;
    issues.log = [](const std::string& line) { nw::Log::error(line); };
    json j;
    std::string why;
    if (!nw::parseJson(text, j, &why)) {
        issues.report(label + " is " + why + "; no world");
        return std::nullopt;
    }
    if (!j.is_object()) {
        issues.report(label + " is not a JSON object; no world");
        return std::nullopt;
    }
    World w;
    const json* roads = d::member(j, "roads");
    if (roads && roads->is_object()) {
        for (const auto& [name, value] : roads->items()) {
            const std::string where = label + ": road '" + name + "'";
            if (!isWorldName(name)) {
                issues.report(where + ": a road's name is letters, digits, '-' and '_'; skipped");
                continue;
            }
            if (auto road = nw::readRoad(value.dump(), where)) w.roads.push_back({name, *road});
        }
    }
    if (w.roads.empty()) {
        issues.report(label + " has no usable road (an object 'roads' of named roads); no world");
        return std::nullopt;
    }
    if (const json* g = d::member(j, "ground"))
        readGround(*g, w.ground, label + ": ground", issues);
    if (const json* water = d::member(j, "water")) {
        w.water.present = true;
        d::readNumber(*water, "height", w.water.height, {-100, 100}, label + ": water", issues);
        readArea(*water, "area", w.water.area, label + ": water", issues);
        d::readColor(*water, "color", w.water.color, label + ": water", issues);
    }
    if (const json* l = d::member(j, "look")) readLook(*l, w.look, label + ": look", issues);
    if (const json* e = d::member(j, "edge")) {
        w.edged = true;
        readArea(*e, "area", w.edge, label + ": edge", issues);
    }
    if (const json* list = d::member(j, "scenery")) {
        if (!list->is_array()) {
            issues.report(label + ": field 'scenery' is not a list; no scenery");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                const std::string where = label + ": scenery " + std::to_string(i);
                auto rule = readRule((*list)[i], where, issues);
                if (!rule) continue;
                if ((rule->kind == "buildings" || rule->kind == "prefab") && !w.road(rule->road)) {
                    issues.report(where + " stands along the road '" + rule->road +
                                  "', which the world does not have; skipped");
                    continue;
                }
                w.scenery.push_back(*rule);
            }
        }
    }
    return w;
}

}  // namespace scenes
