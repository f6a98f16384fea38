// World files read through the bounded reader and the checked field reads, item by item,
// so one bad road, junction or rule is reported and dropped while the rest is used.
#include "platform/world/WorldData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/data/DataFields.h"
#include "platform/data/JsonText.h"
#include "platform/system/FileIo.h"
#include "platform/world/RoadData.h"

namespace nw {

namespace {

using data::json;

// Reads a world description from a file, text or parsed JSON into a WorldData, checking it on the
// way. The three entry points form a chain: the file reader hands its text to the text reader,
// which hands its object to readWorldJson, where the fields are read. The order there matters: the
// theme is read before the scenery, which takes it as a default, and the roads before the
// junctions and scenery, which look roads up by name. Problems go to one shared Issues that logs
// them. At the end come the geometric tests on a water's area and the lookups by name.
constexpr size_t kMaxWorldBytes = 1u << 20;
constexpr size_t kMaxNameBytes = 64;
// Bounds on how many items one file may ask for: far above any place we build, low enough
// that a hostile file cannot make the generator run for minutes.
constexpr size_t kMaxRoads = 64, kMaxSpans = 32, kMaxJunctions = 128, kMaxRules = 64,
                 kMaxWaters = 16, kMaxCorners = 64;
constexpr float kMaxReach = 20000;  // metres from the origin a water's corner may lie
// This only bounds the number itself. Places along a road are not compared with that road's own
// length here, so a reader of WorldData must still allow for a distance beyond its end.
constexpr data::Range kAlong{0, 100000};
// A road is at most 20 km long and a world's roads 60 km together (its points' chords,
// which the curve through them hardly exceeds): the generator's work and memory follow
// the length, and a file of points zig-zagging across the world could ask for thousands
// of kilometres.
constexpr float kMaxRoadMetres = 20000, kMaxWorldMetres = 60000;

// Adds the straight distances between neighbouring points, and for a closed road of three or more
// points the one from the last back to the first. No points or a single one gives 0.
float chords(const Road& r) {
    float sum = 0;
    for (size_t i = 1; i < r.points.size(); ++i)
        sum += distance(r.points[i - 1].position, r.points[i].position);
    if (r.closed && r.points.size() > 2)
        sum += distance(r.points.back().position, r.points[0].position);
    return sum;
}

// The position of a word in each of these lists is the value of its enum in WorldData.h, since
// readChoice casts the index and the name functions index back. A word added, removed or moved
// here needs the same change in the enum.
const char* const kThemes[] = {"town", "harbour", "desert", "mountain", "forest", "coast", "park"};
const char* const kKinds[] = {"tree", "rock", "building", "lamp", "fence", "sign"};
const char* const kBarriers[] = {"none", "left", "right", "both"};
const char* const kSpans[] = {"bridge", "tunnel", "ramp"};
const char* const kSides[] = {"both", "left", "right"};
const char* const kControls[] = {"stop", "give-way", "none"};

// Joins the words for a message, with commas and a final "or": kSpans gives "bridge, tunnel or
// ramp".
template <size_t N>
std::string choices(const char* const (&names)[N]) {
    std::string s;
    for (size_t i = 0; i < N; ++i)
        s += (i ? i + 1 == N ? " or " : ", " : "") + std::string(names[i]);
    return s;
}

// One of a fixed list of words, by its index into `out`; absent is quiet.
template <class E, size_t N>
bool readChoice(const json& item, const char* key, E& out, const char* const (&names)[N],
                const std::string& where, data::Issues& issues) {
    const json* v = data::member(item, key);
    if (!v) return false;
    // A value that is not a string, or a string not in the list, falls through to the report.
    // `out` is untouched by then, so the message can name the value that stays in use; it must
    // therefore hold a valid index on entry.
    if (v->is_string()) {
        for (size_t i = 0; i < N; ++i)
            if (v->get_ref<const std::string&>() == names[i]) {
                out = static_cast<E>(i);
                return true;
            }
    }
    issues.field(where, key, "is not " + choices(names),
                 std::string("'") + names[static_cast<size_t>(out)] + "'");
    return false;
}

// A list field: null when absent; reported (and null) when it is not a list.
const json* readList(const json& item, const char* key, size_t most, const std::string& where,
                     data::Issues& issues) {
    const json* v = data::member(item, key);
    if (!v) return nullptr;
    if (!v->is_array()) {
        issues.report(where + ": field '" + key + "' is not a list; none used");
        return nullptr;
    }
    // Too long a list is reported but returned whole. The cut is made by the caller, whose loop
    // must stop at the same limit.
    if (v->size() > most)
        issues.report(where + ": field '" + key + "' has " + std::to_string(v->size()) +
                      " items; the first " + std::to_string(most) + " used");
    return v;
}

// Each number is read on its own into settings that already hold their defaults, so one bad field
// does not cost the others.
void readTerrain(const json& j, TerrainSettings& t, const std::string& label,
                 data::Issues& issues) {
    const json* v = data::member(j, "terrain");
    if (!v) return;
    const std::string where = label + ": terrain";
    if (!v->is_object()) {
        issues.report(where + " is not an object; the defaults used");
        return;
    }
    data::readNumber(*v, "size", t.size, {0, 4000}, where, issues);
    data::readNumber(*v, "cell", t.cell, {1, 20}, where, issues);
    data::readNumber(*v, "base", t.base, {-500, 500}, where, issues);
    data::readNumber(*v, "hills", t.hills, {0, 500}, where, issues);
    data::readNumber(*v, "scale", t.scale, {10, 2000}, where, issues);
    data::readNumber(*v, "flat", t.flat, {0, 100}, where, issues);
    data::readNumber(*v, "blend", t.blend, {1, 500}, where, issues);
    data::readNumber(*v, "rim", t.rim, {0, 200}, where, issues);
}

std::vector<RoadSpan> readSpans(const json& r, const std::string& where, data::Issues& issues) {
    std::vector<RoadSpan> spans;
    const json* list = readList(r, "spans", kMaxSpans, where, issues);
    if (!list) return spans;
    for (size_t i = 0; i < list->size() && i < kMaxSpans; ++i) {
        const json& s = (*list)[i];
        const std::string at = where + ": span " + std::to_string(i);
        RoadSpan span;
        // Faults in the required fields go to this local Issues and are dropped with it, so that a
        // bad span yields the single message below rather than one for each field.
        data::Issues quiet;
        // The tests stop at the first failure. A span of no length is refused too: from 120 to 120
        // is skipped.
        if (!s.is_object() || !readChoice(s, "kind", span.kind, kSpans, at, quiet) ||
            !data::readNumber(s, "from", span.from, kAlong, at, quiet) ||
            !data::readNumber(s, "to", span.to, kAlong, at, quiet) || span.to <= span.from) {
            issues.report(at + " is not a kind (" + choices(kSpans) +
                          ") with \"from\" before \"to\" (metres along the road); skipped");
            continue;
        }
        // Only a ramp's height is looked at, and with the real `issues`: a bad height is reported
        // but does not drop the span.
        if (span.kind == SpanKind::Ramp)
            data::readNumber(s, "height", span.height, {0, 20}, at, issues);
        spans.push_back(span);
    }
    return spans;
}

void readRoads(const json& j, WorldData& w, const std::string& label, data::Issues& issues) {
    const json* list = readList(j, "roads", kMaxRoads, label, issues);
    if (!list) return;
    // Only roads that pass the length checks are counted. After three of 18 km, one of 10 km is
    // skipped (64 km), yet a later one of 5 km still fits (59 km).
    float total = 0;
    for (size_t i = 0; i < list->size() && i < kMaxRoads; ++i) {
        const json& r = (*list)[i];
        WorldRoad road;
        // The default name uses the place in the file's list, so it does not shift when an earlier
        // road is skipped.
        road.name = "road" + std::to_string(i);
        data::readText(r, "name", road.name, kMaxNameBytes, label + ": road " + std::to_string(i),
                       issues);
        const std::string where = label + ": road '" + road.name + "'";
        // The first road of a name wins, since junctions and scenery refer to roads by name alone.
        // Default names count as well: a first road named "road1" makes an unnamed second one a
        // duplicate.
        if (w.road(road.name)) {
            issues.report(where + ": a second road of that name; skipped");
            continue;
        }
        // The points have to be read before the length can be measured, and the length is checked
        // before the remaining fields so that a skipped road gives no further reports.
        if (!readRoadFields(r, road.road, where, issues)) continue;
        const float length = chords(road.road);
        if (length > kMaxRoadMetres) {
            issues.report(where + ": " + std::to_string(static_cast<long>(length)) +
                          " m long, over 20000 m; skipped");
            continue;
        }
        if (total + length > kMaxWorldMetres) {
            issues.report(where +
                          ": the roads so far and this one are over 60000 m together; "
                          "skipped");
            continue;
        }
        total += length;
        data::readInt(r, "lanes", road.lanes, {1, 6}, where, issues);
        data::readBool(r, "markings", road.markings, where, issues);
        data::readBool(r, "kerbs", road.kerbs, where, issues);
        data::readNumber(r, "verge", road.verge, {0, 20}, where, issues);
        readChoice(r, "barriers", road.barriers, kBarriers, where, issues);
        road.spans = readSpans(r, where, issues);
        w.roads.push_back(std::move(road));
    }
}

// Fills in one road and place of a junction. The road must already be in `w`, so a road that was
// skipped earlier also makes its junctions fail here.
bool readEnd(const json& e, JunctionEnd& end, const WorldData& w, const std::string& where,
             data::Issues& issues) {
    data::Issues quiet;
    if (!e.is_object() || !data::readText(e, "road", end.road, kMaxNameBytes, where, quiet) ||
        !w.road(end.road)) {
        issues.report(where +
                      ": field 'road' does not name a road of this world; the junction "
                      "skipped");
        return false;
    }
    // The two words are tried first; anything else must read as a number, and `place` then keeps
    // its default of Distance.
    const json* at = data::member(e, "at");
    if (at && at->is_string() && (*at == "start" || *at == "end")) {
        end.place = *at == "start" ? JunctionEnd::Place::Start : JunctionEnd::Place::End;
        return true;
    }
    if (!data::readNumber(e, "at", end.at, kAlong, where, quiet)) {
        issues.report(where +
                      ": field 'at' is not \"start\", \"end\" or metres along the road "
                      "(0 to 100000); the junction skipped");
        return false;
    }
    return true;
}

void readJunctions(const json& j, WorldData& w, const std::string& label, data::Issues& issues) {
    const json* list = readList(j, "junctions", kMaxJunctions, label, issues);
    if (!list) return;
    for (size_t i = 0; i < list->size() && i < kMaxJunctions; ++i) {
        const json& item = (*list)[i];
        Junction junction;
        junction.name = "junction" + std::to_string(i);
        data::readText(item, "name", junction.name, kMaxNameBytes,
                       label + ": junction " + std::to_string(i), issues);
        const std::string where = label + ": junction '" + junction.name + "'";
        const json* ends = data::member(item, "roads");
        // Unlike the other lists, a list of places that is too long is not cut short: the whole
        // junction is dropped.
        if (!ends || !ends->is_array() || ends->size() < 2 || ends->size() > 8) {
            issues.report(where + ": field 'roads' is not a list of 2 to 8 road places; skipped");
            continue;
        }
        bool good = true;
        // Stops at the first bad place. The unfinished end is still appended, but the junction
        // holding it is then discarded, so each kept junction has all its places resolved to known
        // roads.
        for (size_t k = 0; good && k < ends->size(); ++k) {
            JunctionEnd end;
            good = readEnd((*ends)[k], end, w, where + ": road place " + std::to_string(k), issues);
            junction.roads.push_back(end);
        }
        if (!good) continue;
        readChoice(item, "control", junction.control, kControls, where, issues);
        w.junctions.push_back(std::move(junction));
    }
}

void readScenery(const json& j, WorldData& w, const std::string& label, data::Issues& issues) {
    const json* list = readList(j, "scenery", kMaxRules, label, issues);
    if (!list) return;
    for (size_t i = 0; i < list->size() && i < kMaxRules; ++i) {
        const json& item = (*list)[i];
        const std::string where = label + ": scenery " + std::to_string(i);
        SceneryRule rule;
        // The world's theme is set first, so that a rule without a theme of its own, or with an
        // unknown one, keeps it.
        rule.theme = w.theme;
        data::Issues quiet;
        if (!item.is_object() || !readChoice(item, "kind", rule.kind, kKinds, where, quiet)) {
            issues.report(where + ": field 'kind' is not " + choices(kKinds) + "; skipped");
            continue;
        }
        data::readNumber(item, "spacing", rule.spacing, {0.5, 1000}, where, issues);
        data::readNumber(item, "density", rule.density, {0, 400}, where, issues);
        // Both start at 0, which stands for "not given", so a rule needs at least one of them
        // above 0. A rule may carry both.
        if (rule.spacing <= 0 && rule.density <= 0) {
            issues.report(where +
                          ": neither a 'spacing' (0.5 to 1000 m) nor a 'density' (0 to "
                          "400 a hectare); skipped");
            continue;
        }
        // The band is read into a copy so that one running from far to near can be refused whole,
        // leaving the default of 4 to 40 m. Equal ends are accepted.
        Vec2 band = rule.band;
        if (data::readVec2(item, "band", band, {0, 1000}, where, issues)) {
            if (band.y < band.x)
                issues.field(where, "band", "runs from far to near",
                             "(" + data::show(rule.band.x) + ", " + data::show(rule.band.y) + ")");
            else
                rule.band = band;
        }
        readChoice(item, "side", rule.side, kSides, where, issues);
        readChoice(item, "theme", rule.theme, kThemes, where, issues);
        // No road given means every road. An unknown name drops the rule instead, as an empty or
        // wrong road would otherwise spread or lose its items.
        if (data::readText(item, "road", rule.road, kMaxNameBytes, where, issues) &&
            !w.road(rule.road)) {
            issues.report(where + ": field 'road' does not name a road of this world; skipped");
            continue;
        }
        w.scenery.push_back(rule);
    }
}

// [x0, z0, x1, z1] or a list of [x, z] corners; false when it is neither.
bool readArea(const json& v, std::vector<Vec2>& out) {
    auto coordinate = [](const json& n, float& f) {
        if (!n.is_number()) return false;
        // The range is checked as a double, before the narrowing to float.
        const double d = n.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > kMaxReach) return false;
        f = static_cast<float>(d);
        return true;
    };
    out.clear();
    if (!v.is_array()) return false;
    // A list of four corners also has size 4, but its first item is then a list and not a number,
    // so it goes on to the corner form below.
    if (v.size() == 4 && v[0].is_number()) {
        float r[4];
        for (size_t i = 0; i < 4; ++i)
            if (!coordinate(v[i], r[i])) return false;
        if (r[2] <= r[0] || r[3] <= r[1]) return false;
        // [0, 10, 50, 40] becomes (0, 10), (50, 10), (50, 40), (0, 40): round the rectangle, as
        // contains and border join each corner to the one before it.
        out = {{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}};
        return true;
    }
    if (v.size() < 3 || v.size() > kMaxCorners) return false;
    for (const json& c : v) {
        Vec2 p;
        if (!c.is_array() || c.size() != 2 || !coordinate(c[0], p.x) || !coordinate(c[1], p.y))
            return false;
        out.push_back(p);
    }
    return true;
}

void readWater(const json& j, WorldData& w, const std::string& label, data::Issues& issues) {
    const json* v = data::member(j, "water");
    if (!v) return;
    // A single object is wrapped in a list so that the loop below serves both forms. `one` has to
    // live as long as `list`, which may point to it.
    const json one = v->is_object() ? json::array({*v}) : json();
    const json* list = v->is_object() ? &one : readList(j, "water", kMaxWaters, label, issues);
    if (!list) return;
    for (size_t i = 0; i < list->size() && i < kMaxWaters; ++i) {
        const json& item = (*list)[i];
        WaterBody body;
        body.name = "water" + std::to_string(i);
        const std::string at = label + ": water " + std::to_string(i);
        if (!item.is_object()) {
            issues.report(at + " is not an object; skipped");
            continue;
        }
        data::readText(item, "name", body.name, kMaxNameBytes, at, issues);
        const std::string where = label + ": water '" + body.name + "'";
        const json* area = data::member(item, "area");
        if (!area || !readArea(*area, body.area)) {
            issues.report(where +
                          ": field 'area' is not [x0, z0, x1, z1] nor a list of 3 to 64 [x, z] "
                          "corners within 20000 m; skipped");
            continue;
        }
        data::readNumber(item, "level", body.level, {-100, 500}, where, issues);
        data::readNumber(item, "depth", body.depth, {0, 100}, where, issues);
        data::readNumber(item, "shore", body.shore, {1, 500}, where, issues);
        w.water.push_back(std::move(body));
    }
}

}  // namespace

// Counts the sides crossed by a line from the point towards +x; an odd count is inside, whichever
// way round the corners go. In the square 0 to 10, the point (4, 5) crosses only the side at x =
// 10, so it is inside. Level sides fail the first test, which also keeps the division from having
// a zero divisor, and a corner shared by two sides is not counted twice where the outline passes
// through it.
bool WaterBody::contains(float x, float z) const {
    bool in = false;
    for (size_t i = 0, k = area.size() - 1; i < area.size(); k = i++) {
        const Vec2 a = area[i], b = area[k];
        if ((a.y > z) != (b.y > z) && x < a.x + (b.x - a.x) * (z - a.y) / (b.y - a.y)) in = !in;
    }
    return in;
}

// Takes the nearest point on each side and keeps the least distance. For the side (0, 0) to (10,
// 0) and the point (13, 4), t is 1.3, clamped to 1, which gives 5 m. The result is positive inside
// and outside alike, so contains is needed to tell them apart. An area with no corners gives
// infinity.
float WaterBody::border(float x, float z) const {
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0, k = area.size() - 1; i < area.size(); k = i++) {
        const Vec2 a = area[k], d{area[i].x - a.x, area[i].y - a.y};
        const float len2 = d.x * d.x + d.y * d.y;
        const float t =
            len2 > 0 ? std::clamp(((x - a.x) * d.x + (z - a.y) * d.y) / len2, 0.0f, 1.0f) : 0;
        best = std::min(best, std::hypot(x - a.x - d.x * t, z - a.y - d.y * t));
    }
    return best;
}

const char* themeName(WorldTheme t) {
    return kThemes[static_cast<size_t>(t)];
}

const char* sceneryKindName(SceneryKind k) {
    return kKinds[static_cast<size_t>(k)];
}

// Searches the list in order. The pointer goes into `roads`, so it does not outlast a change to
// that vector such as adding a road.
const WorldRoad* WorldData::road(const std::string& n) const {
    auto it =
        std::find_if(roads.begin(), roads.end(), [&](const WorldRoad& r) { return r.name == n; });
    return it == roads.end() ? nullptr : &*it;
}

std::optional<WorldData> readWorld(std::string_view text, const std::string& label) {
    json j;
    std::string why;
    // JSON that parses but is not an object leaves `why` empty, and the message then supplies its
    // own reason.
    if (!parseJson(text, j, &why) || !j.is_object()) {
        Log::error(label + ": not a world (" + (why.empty() ? "not an object" : why) +
                   "); no world");
        return std::nullopt;
    }
    return readWorldJson(j, label);
}

std::optional<WorldData> readWorldJson(const data::json& j, const std::string& label) {
    data::Issues issues;
    issues.log = [](const std::string& line) { Log::error(line); };
    // Checked again because this function can also be called directly with JSON that did not pass
    // through readWorld.
    if (!j.is_object()) {
        issues.report(label + ": not a world (not an object); no world");
        return std::nullopt;
    }
    WorldData w;
    w.name = label;
    data::readText(j, "name", w.name, kMaxNameBytes, label, issues);
    readChoice(j, "theme", w.theme, kThemes, label, issues);
    data::readInt(j, "seed", w.seed, {0, 2147483647.0}, label, issues);
    readTerrain(j, w.terrain, label, issues);
    if (const json* sky = data::member(j, "sky")) {
        if (sky->is_object())
            w.hasSky = data::readNumber(*sky, "hour", w.hour, {0, 24}, label + ": sky", issues);
        else
            issues.report(label + ": sky is not an object; the scene's own used");
    }
    readRoads(j, w, label, issues);
    // Tested after the roads were filtered, so a file whose roads were all skipped ends here,
    // before the junctions are read.
    if (w.roads.empty()) {
        issues.report(label + ": no usable road in 'roads'; no world");
        return std::nullopt;
    }
    readJunctions(j, w, label, issues);
    readScenery(j, w, label, issues);
    readWater(j, w, label, issues);
    return w;
}

// Failure to read the file is logged here and failure to parse it in readWorld, so the caller gets
// an empty result with the reason already reported.
std::optional<WorldData> readWorldFile(const std::string& path, const std::string& label) {
    std::string why;
    auto text = readBoundedFile(path, kMaxWorldBytes, &why);
    if (!text) {
        Log::error(label + ": " + why + "; no world");
        return std::nullopt;
    }
    return readWorld(*text, label);
}

}  // namespace nw
