// Table loading: every value read is checked, and a missing, malformed or out-of-range one
// is logged with its file, item and field while the built-in default stands in.
#include "scenes/DataFiles.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/DataFields.h"
#include "platform/data/JsonText.h"
#include "platform/system/FileIo.h"
#include "scenes/PropRegistry.h"

namespace scenes {

using nw::data::json;

// Turns levels.json and vehicles.json into the structs the scene builders work from. The loaders
// all go through readDataFile, which gives them a parsed JSON object or nothing, with the reason
// logged. The level and garage loaders first fill a vector with complete defaults, then let the
// readable fields overwrite their own slot, so one bad value costs only itself. Field problems go
// to one shared log, apart from the quiet first count of the level indices. contentFile merely
// joins a name to the running engine's content folder; with no engine the folder is empty and the
// name stays relative.
std::string contentFile(const std::string& name) {
    std::string folder = nw::Engine::hasCurrent() ? nw::Engine::current().contentDir : "";
    return (std::filesystem::path(folder) / name).string();
}

namespace {

namespace d = nw::data;

// Every bad value goes to the error log with its file, item and field ("levels.json: level
// 3, prop 2: field 'yaw' ..."), and the default stands in.
d::Issues& issues() {
    // Built on the first call and shared from then on, so the order in which files initialise
    // their statics does not matter.
    static d::Issues log = d::errorLog();
    return log;
}

// A content file is a few hundred kilobytes; anything far larger is not one of ours and
// would only cost memory to parse.
constexpr size_t kMaxDataFileBytes = 16u << 20;

// Four hurdles in order: a folder is set, the bytes can be read within the size limit, the text
// parses, and the root is an object. Failing one logs its reason and returns nothing, so callers
// need not log again before using their defaults. Nothing is cached: two loaders that want
// levels.json each read it afresh.
std::optional<json> readDataFile(const std::string& name) {
    std::string folder = nw::Engine::hasCurrent() ? nw::Engine::current().contentDir : "";
    // Stricter than contentFile: with an empty folder the path would be relative, and a file of
    // that name in the working directory could be picked up.
    if (folder.empty()) {
        nw::Log::error("no content folder is set: data file " + name +
                       " not read; using built-in defaults");
        return std::nullopt;
    }
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::string why;
    auto text = nw::readBoundedFile(path.string(), kMaxDataFileBytes, &why);
    if (!text) {
        // The full path is shown only for a missing file, where it tells which folder was
        // searched. The choice hangs on the exact text "not found" from readBoundedFile; with
        // other wording the message falls back to the bare name.
        nw::Log::error("data file " + (why == "not found" ? path.string() + " " : name + " is ") +
                       why + "; using built-in defaults");
        return std::nullopt;
    }
    json j;
    if (!nw::parseJson(*text, j, &why)) {
        nw::Log::error("data file " + name + " is " + why + "; using built-in defaults");
        return std::nullopt;
    }
    // Callers look up their sections by key, so valid JSON with another root, such as a bare
    // array, has to stop here.
    if (!j.is_object()) {
        nw::Log::error("data file " + name + " is not a JSON object; using built-in defaults");
        return std::nullopt;
    }
    return j;
}

// The ground is 2000 m across, centred on the origin.
constexpr d::Range kWorld{-1000, 1000};
// Route coordinates: along the route (a squeezed lap or a straight run), across, up.
constexpr d::Range kRoute{-2000, 2000};
constexpr d::Range kYaw{-3600, 3600};  // degrees
// Tunnels and rival drives are built piece by piece along their length: a huge one would
// never finish building.
constexpr d::Range kPropLength{0.01, 1000};  // metres

// Shared by the numbered levels and the open modes: `where` is "level 3" or the mode's key, and
// serves only to name the place in log messages. The fields of the route are read before the prop
// list, so they survive when there is no list to read.
LevelContent content(const json& e, const std::string& where) {
    LevelContent out;
    const std::string at = "levels.json: " + where;
    d::readInt(e, "totalcheckpoint", out.totalcheckpoint, {0, 1000}, at, issues());
    // Only the exact word "straight" sets the flag; "ring" and every other text leave it false.
    std::string path = "ring";
    d::readText(e, "path", path, 64, at, issues());
    out.straight = path == "straight";
    d::readText(e, "circuit", out.circuit, 64, at, issues());
    const json* list = d::readList(e, "content", at, issues());
    if (!list) return out;
    for (size_t n = 0; n < list->size(); ++n) {
        const json& item = (*list)[n];
        // Counts the entry's place in the file, not in out.items. If prop 1 is skipped, the next
        // one is still reported as prop 2 although it becomes items[1].
        const std::string prop = "levels.json: " + where + ", prop " + std::to_string(n);
        if (!item.is_object()) {
            nw::Log::error(prop + " is not an object; skipped");
            continue;
        }
        ContentItem c;
        d::readText(item, "type", c.type, 64, prop, issues());
        d::readVec3(item, "at", c.at, kRoute, prop, issues());
        d::readNumber(item, "yaw", c.yaw, kYaw, prop, issues());
        d::readNumber(item, "length", c.length, kPropLength, prop, issues());
        // Tested before the registry lookup so that an absent type gets its own message instead of
        // being called an unknown type with an empty name.
        if (c.type.empty()) {
            nw::Log::error(prop + " has no type; skipped");
            continue;
        }
        // Caught here rather than halfway through building the scene.
        if (!isPropType(c.type)) {
            nw::Log::error(prop + " has the unknown type '" + c.type + "'; skipped");
            continue;
        }
        out.items.push_back(c);
    }
    return out;
}

}  // namespace

// Open modes sit under their own key at the top level of levels.json, beside the "levels" list. A
// missing key gives empty content silently, because a mode may have no props; a key holding
// something other than an object is logged.
LevelContent loadModeContent(const std::string& mode) {
    auto j = readDataFile("levels.json");
    if (!j) return {};
    auto it = j->find(mode);
    if (it == j->end()) return {};
    if (!it->is_object()) {
        nw::Log::error("levels.json: " + mode + " is not an object; it has no props");
        return {};
    }
    return content(*it, mode);
}

namespace {

// Where the level indices end: each index is a start marker, a mission camera and a level
// root in every mission scene.
constexpr int kMaxLevelIndex = 999;
// Without a file, the career levels and the open modes' index, each a default.
constexpr int kBuiltInLevels = kOpenModeLevel + 1;
constexpr int kBuiltInVehicles = 24;
// Every vehicle is built into every mission scene.
constexpr size_t kMaxVehicles = 100;

// The name starts as "day", so an entry without the field gets daylight and no complaint. A word
// such as "noon" matches none of the three, is reported, and also ends as Day.
LevelLight levelLight(const json& e, const std::string& where) {
    std::string name = "day";
    d::readText(e, "light", name, 8, where, issues());
    if (name == "dusk") return LevelLight::Dusk;
    if (name == "night") return LevelLight::Night;
    if (name != "day") issues().field(where, "light", "is not day, dusk or night", "day");
    return LevelLight::Day;
}

// Start markers are spread 10 m apart along z so that no two coincide: level 3 starts at z = 30,
// level 20 at z = 200. The open modes' slot gets 1500 seconds where the others keep LevelEntry's
// 90.
std::vector<LevelEntry> defaultLevels(int count) {
    std::vector<LevelEntry> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        out[static_cast<size_t>(i)].start = {0, 0.6f, static_cast<float>(i) * 10.0f};
        if (i == kOpenModeLevel) out[static_cast<size_t>(i)].time = 1500;
    }
    return out;
}

// One past the highest good index the list names, and never short of the open modes'.
int levelCount(const json& list) {
    // Starting from 21 means the list can only enlarge the table. With 30 as the highest index the
    // count is 31, and indices nobody lists keep their defaults. An index outside the range is not
    // counted, so the table never exceeds 1000 entries.
    int count = kBuiltInLevels;
    d::Issues quiet;  // reported when each entry is read
    for (const json& e : list) {
        int i = -1;
        if (d::readInt(e, "index", i, {0, kMaxLevelIndex}, "", quiet))
            count = std::max(count, i + 1);
    }
    return count;
}

}  // namespace

// Works in two passes: levelCount sizes the table from the indices, then each entry is read into
// the slot its index names. The order of entries in the file therefore decides nothing unless an
// index is repeated.
std::vector<LevelEntry> loadLevels() {
    auto j = readDataFile("levels.json");
    // The list points into the document held by `j`, so `j` has to live until the loop is done.
    const json* list = j ? d::readList(*j, "levels", "levels.json", issues()) : nullptr;
    if (!list) return defaultLevels(kBuiltInLevels);
    std::vector<LevelEntry> out = defaultLevels(levelCount(*list));
    for (size_t n = 0; n < list->size(); ++n) {
        const json& e = (*list)[n];
        const std::string entry = "levels.json: entry " + std::to_string(n);
        if (!e.is_object()) {
            nw::Log::error(entry + " is not an object; skipped");
            continue;
        }
        if (!e.contains("index")) {
            nw::Log::error(entry + " has no index; skipped");
            continue;
        }
        int i = -1;
        // This range must stay the same as the one in levelCount. An index accepted here was then
        // counted there, which is what keeps the access to out[i] inside the vector.
        if (!d::readInt(e, "index", i, {0, kMaxLevelIndex}, entry, issues())) {
            nw::Log::error(entry + " ignored");
            continue;
        }
        const std::string where = "levels.json: level " + std::to_string(i);
        // A repeated index lands on the same slot again, and the later entry's content replaces
        // the earlier one's as a whole.
        LevelEntry& l = out[static_cast<size_t>(i)];
        d::readNumber(e, "time", l.time, {1, 86400}, where, issues());
        d::readInt(e, "reward", l.reward, {0, 10000000}, where, issues());
        d::readText(e, "world", l.world, 64, where, issues());
        d::readText(e, "road", l.road, 64, where, issues());
        if (const json* s = d::readObject(e, "start", "the default start", where, issues())) {
            d::readVec3(*s, "position", l.start, kWorld, where + ", start", issues());
            d::readNumber(*s, "yaw", l.startYaw, kYaw, where + ", start", issues());
            d::readNumber(*s, "distance", l.startDistance, {0, 100000}, where + ", start",
                          issues());
        }
        l.light = levelLight(e, where);
        l.traffic = i == kOpenModeLevel;
        d::readBool(e, "traffic", l.traffic, where, issues());
        l.light = levelLight(e, where);
        l.traffic = i == kOpenModeLevel;
        d::readBool(e, "traffic", l.traffic, where, issues());
        l.content = content(e, "level " + std::to_string(i));
    }
    return out;
}

namespace {

// [r, g, b]: an opaque colour.
void rgb(const json& e, const char* key, nw::Color& colour, const std::string& where) {
    // Works on a copy seeded with the present colour and writes back only when the triple was read
    // successfully, so a bad entry leaves the default whole. A good one sets alpha to 1.
    nw::Vec3 c{colour.r, colour.g, colour.b};
    if (d::readVec3(e, key, c, {0, 1}, where, issues())) colour = {c.x, c.y, c.z, 1};
}

// The style supplies a complete profile first and single fields are laid over it; taking the style
// later would wipe them out. A "coupe" with its own "belt" keeps the coupe's other proportions.
nw::CarLook carLook(const json& e, const std::string& where) {
    nw::CarStyle style = nw::CarStyle::Saloon;
    std::string name = "saloon";
    d::readText(e, "style", name, 16, where, issues());
    if (!nw::carStyleNamed(name, style))
        nw::Log::error(where + ": field 'style' names no body style ('" + name + "'); saloon used");
    nw::CarLook l = nw::carLookFor(style);
    // The pointers aim into `l`, so the table has to come after `l` has received its style. A new
    // number needs just a row with its key, field and range.
    const struct {
        const char* key;
        float* value;
        d::Range range;
    } numbers[] = {{"bonnet", &l.bonnet, {0.05, 0.6}},
                   {"cabin", &l.cabin, {0.2, 0.9}},
                   {"screenRake", &l.screenRake, {0, 0.5}},
                   {"rearRake", &l.rearRake, {0, 0.5}},
                   {"belt", &l.belt, {0.3, 0.85}},
                   {"noseHeight", &l.noseHeight, {0.1, 0.85}},
                   {"tailHeight", &l.tailHeight, {0.1, 0.85}},
                   {"roofWidth", &l.roofWidth, {0.5, 1}},
                   {"clearance", &l.clearance, {0.05, 0.6}}};
    for (const auto& n : numbers) d::readNumber(e, n.key, *n.value, n.range, where, issues());
    d::readBool(e, "spoiler", l.spoiler, where, issues());
    d::readBool(e, "mirrors", l.mirrors, where, issues());
    for (auto [key, colour] : {std::pair{"trim", &l.trim}, std::pair{"rims", &l.rims}})
        rgb(e, key, *colour, where);
    return l;
}

}  // namespace

namespace {

// Names count from 1 and prices from 0: the first is "Car 1" at 0, the 24th "Car 24" at 46000.
std::vector<VehicleSpec> defaultVehicles(size_t count) {
    std::vector<VehicleSpec> out(count);
    for (size_t n = 0; n < count; ++n) {
        out[n].name = "Car " + std::to_string(n + 1);
        out[n].price = 2000 * static_cast<int>(n);
    }
    return out;
}

}  // namespace

// Here the place in the list is the vehicle's identity, unlike the levels with their explicit
// index. A broken entry thus keeps its place with default values: if entry 2 is not an object it
// becomes "Car 3" at 4000, and the cars after it do not move up.
std::vector<VehicleSpec> loadVehicles() {
    auto j = readDataFile("vehicles.json");
    const json* list = j ? d::readList(*j, "vehicles", "vehicles.json", issues()) : nullptr;
    if (!list) return defaultVehicles(kBuiltInVehicles);
    if (list->empty()) {
        nw::Log::error("vehicles.json lists no vehicles; the built-in garage used");
        return defaultVehicles(kBuiltInVehicles);
    }
    if (list->size() > kMaxVehicles)
        nw::Log::error("vehicles.json: " + std::to_string(list->size()) +
                       " vehicles listed; the garage holds " + std::to_string(kMaxVehicles) +
                       " and the rest are ignored");
    // The smaller of the two sizes bounds the loop as well: 130 listed vehicles give 100 slots,
    // and a list of 5 is never indexed past its end.
    std::vector<VehicleSpec> out = defaultVehicles(std::min(list->size(), kMaxVehicles));
    for (size_t n = 0; n < out.size(); ++n) {
        const json& e = (*list)[n];
        const std::string where = "vehicles.json: vehicle " + std::to_string(n);
        if (!e.is_object()) {
            nw::Log::error(where + " is not an object; the default used");
            continue;
        }
        VehicleSpec& v = out[n];
        d::readText(e, "name", v.name, 64, where, issues());
        rgb(e, "color", v.color, where);
        const struct {
            const char* key;
            float* value;
            d::Range range;
        } numbers[] = {{"length", &v.length, {1, 20}},
                       {"width", &v.width, {0.5, 10}},
                       {"height", &v.height, {0.5, 10}},
                       {"mass", &v.mass, {100, 50000}},
                       {"engineTorque", &v.engineTorque, {0, 10000}},
                       {"maxspeed", &v.maxspeed, {1, 500}},
                       {"maxEngineRPM", &v.maxEngineRPM, {500, 50000}},
                       // The garage's stat bars, fills from 0 to 1.
                       {"race", &v.race, {0, 1}},
                       {"brake", &v.brake, {0, 1}},
                       {"handling", &v.handling, {0, 1}}};
        for (const auto& n : numbers) d::readNumber(e, n.key, *n.value, n.range, where, issues());
        d::readInt(e, "price", v.price, {0, 100000000}, where, issues());
        d::readBool(e, "nitroReserve", v.nitroReserve, where, issues());
        v.look = carLook(e, where);
    }
    return out;
}

}  // namespace scenes
