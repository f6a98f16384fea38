// The scene's keys of a world file, through the checked field reads the content files
// share; the generator's keys are read by its own reader.
#include "scenes/WorldFile.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/data/DataFields.h"
#include "platform/data/JsonText.h"
#include "scenes/CircuitData.h"

namespace scenes {
namespace {

namespace d = nw::data;
using d::json;

// Roads stay within 1000 m of the origin; hills and props a little past.
constexpr d::Range kPlace{-1200, 1200};
constexpr d::Range kMetres{0, 2000};

// A [lo, hi] pair within `r`, lo not above hi.
void readSpan(const json& item, const char* key, nw::Vec2& out, d::Range r,
              const std::string& where, d::Issues& issues) {
    // Reading into a copy seeded from `out` keeps a bad pair from half-changing the default. With
    // a radius of [300, 100], v.x is 300 and v.y is 100, so the pair is reported and `out` stays
    // as it was; equal ends pass.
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
    // Absent and wrongly typed both come back as null, which is why the callers' loops test
    // `items` before asking its size.
    const json* v = d::member(j, key);
    if (v && !v->is_array()) {
        issues.report(label + ": field '" + key + "' is not a list; ignored");
        return nullptr;
    }
    return v;
}

// Needs w.data filled in already, because each prop's road is looked up there. A prop without a
// usable type or road is dropped.
void readProps(const json& j, World& w, const std::string& label, d::Issues& issues) {
    const json* items = list(j, "props", label, issues);
    // The cap of 256 counts entries looked at, skipped ones included; entries past it are ignored
    // without a report.
    for (size_t i = 0; items && i < items->size() && i < 256; ++i) {
        const json& p = (*items)[i];
        const std::string where = label + ": prop " + std::to_string(i);
        RoadsideProp prop;
        // Takes the text reads' own complaints and is then dropped, so a bad entry is reported by
        // the one line below instead of twice.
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
        // The object test comes first, so the field read and the road lookup run only on a real
        // entry.
        if (!t.is_object() || !d::readText(t, "road", rule.road, 64, where, quiet) ||
            !w.data.road(rule.road)) {
            issues.report(where + ": field 'road' does not name a road of this world; skipped");
            continue;
        }
        d::readNumber(t, "perKm", rule.perKm, {0, 40}, where, issues);
        w.traffic.push_back(rule);
    }
}

// Hills name no road, so no entry is skipped here: each one within the first 16 adds a ring, and a
// reversed span leaves that ring's default in place.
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

// Roads that name a circuit get its centre line written in as their "points", so the
// generator's reader takes them as any road; the file's bytes are kept with the road.
std::vector<CircuitRoad> circuitRoads(json& j, const std::string& label, d::Issues& issues) {
    std::vector<CircuitRoad> out;
    // The pointer leads into `j` itself, so the edits below reach the document that is parsed
    // later. Testing contains() first matters because [] on a mutable object would insert an empty
    // "roads".
    json* roads = j.contains("roads") ? &j["roads"] : nullptr;
    if (!roads || !roads->is_array()) return out;
    for (size_t i = 0; i < roads->size(); ++i) {
        json& r = (*roads)[i];
        const json* name = r.is_object() ? d::member(r, "circuit") : nullptr;
        if (!name) continue;
        const std::string where = label + ": road " + std::to_string(i);
        // Checked before circuitText sees it, since the name picks the circuit's file.
        if (!name->is_string() || !isWorldName(name->get<std::string>())) {
            issues.report(where + ": field 'circuit' is not a circuit's name; the road skipped");
            r.erase("points");  // so the generator's reader skips it too
            continue;
        }
        const std::string circuit = name->get<std::string>();
        auto bytes = circuitText(circuit);
        auto c = bytes ? readCircuit(*bytes, circuit) : std::nullopt;
        if (!c) {
            issues.report(where + ": the circuit '" + circuit +
                          "' cannot be built; the road skipped");
            r.erase("points");
            continue;
        }
        if (d::member(r, "points"))
            issues.report(where + ": both 'points' and a circuit; the circuit's used");
        json points = json::array();
        for (const nw::RoadPoint& p : c->road.points)
            points.push_back({{"at", {p.position.x, p.position.y, p.position.z}},
                              {"width", p.width},
                              {"bank", p.bank}});
        r["points"] = std::move(points);
        // A circuit's road is closed whatever the file says, while the circuit's verge only fills
        // in for a missing one.
        r["closed"] = true;
        if (!d::member(r, "verge")) r["verge"] = c->verge;
        // An unnamed road is called by its index among all entries, counted from 0, so the third
        // is "road2". This must equal the road's name in World::data, because circuitRoad and the
        // cache's kerb matching look it up by that name.
        std::string road = "road" + std::to_string(i);
        if (const json* n = d::member(r, "name"); n && n->is_string()) road = n->get<std::string>();
        // The text is moved only after readCircuit has used it. The cache compares it with the
        // file later and mixes it into the world's digest.
        out.push_back({road, circuit, std::move(*bytes)});
    }
    return out;
}

}  // namespace

// Also applied to circuit names and prefab types. Names become parts of paths and of circuitPark's
// JSON text, so dots, slashes and quotes must fail: "../town" is refused, "old-town_2" passes. The
// cast is needed because isalnum is undefined for negative char values.
bool isWorldName(const std::string& n) {
    return !n.empty() && n.size() <= 64 && std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// A circuit can be recorded although its road did not make it into world.data, hence the second
// test. The first match wins, and the pointer lasts only as long as `world.circuits` is left
// unchanged.
const CircuitRoad* circuitRoad(const World& world, const std::string& circuit) {
    for (const CircuitRoad& c : world.circuits)
        if (c.circuit == circuit && world.data.road(c.road)) return &c;
    return nullptr;
}

std::optional<World> readWorld(const std::string& text, const std::string& label) {
    json j;
    std::string why;
    // `why` stays empty when the text parses but its top level is, say, a list; the message then
    // says "not an object".
    if (!nw::parseJson(text, j, &why) || !j.is_object()) {
        nw::Log::error(label + ": not a world (" + (why.empty() ? "not an object" : why) +
                       "); no world");
        return std::nullopt;
    }
    d::Issues issues;
    issues.log = [](const std::string& line) { nw::Log::error(line); };
    World w;
    // Must run before readWorldJson, which reads the points written into `j` here.
    w.circuits = circuitRoads(j, label, issues);
    auto data = nw::readWorldJson(j, label);
    if (!data) return std::nullopt;
    w.data = std::move(*data);
    // These follow the move into w.data, as props and traffic are checked against its roads. Their
    // faults cost single entries or fields, not the world.
    readHills(j, w, label, issues);
    readProps(j, w, label, issues);
    readTraffic(j, w, label, issues);
    return w;
}

}  // namespace scenes
