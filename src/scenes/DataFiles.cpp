// Table loading: every value read is checked, and a missing, malformed or out-of-range one
// is logged with its file, item and field while the built-in default stands in.
#include "scenes/DataFiles.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/JsonText.h"
#include "platform/system/FileIo.h"
#include "scenes/PropRegistry.h"

namespace scenes {

using nlohmann::json;

std::string contentFile(const std::string& name) {
    std::string folder = nw::Engine::hasCurrent() ? nw::Engine::current().contentDir : "";
    return (std::filesystem::path(folder) / name).string();
}

namespace {

// Checked reads of one value. Each is checked for its type, that it is finite and that it
// lies in a range the game can use; a bad one is logged with the item it belongs to
// ("levels.json: level 3, prop 2: field 'yaw' ...") and the fallback returned. An absent
// field returns the fallback quietly: every field is optional.
namespace fields {

struct Range {
    double lo, hi;
};

std::string show(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string show(nw::Vec3 v) {
    return "(" + show(v.x) + ", " + show(v.y) + ", " + show(v.z) + ")";
}

void refuse(const std::string& where, const char* key, const std::string& why,
            const std::string& used) {
    nw::Log::error(where + ": field '" + key + "' " + why + "; " + used + " used");
}

std::string rangeText(Range r) {
    return "is out of range (" + show(r.lo) + " to " + show(r.hi) + ")";
}

// A JSON number (booleans are not) that is finite and within the range.
bool inRange(const json& v, Range r) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && d >= r.lo && d <= r.hi;
}

const json* find(const json& item, const char* key) {
    if (!item.is_object()) return nullptr;
    auto it = item.find(key);
    return it == item.end() ? nullptr : &*it;
}

float number(const json& item, const char* key, float fallback, Range range,
             const std::string& where) {
    const json* v = find(item, key);
    if (!v) return fallback;
    if (!v->is_number()) {
        refuse(where, key, "has the wrong type", show(fallback));
        return fallback;
    }
    if (!inRange(*v, range)) {
        refuse(where, key, rangeText(range), show(fallback));
        return fallback;
    }
    return static_cast<float>(v->get<double>());
}

int integer(const json& item, const char* key, int fallback, Range range,
            const std::string& where) {
    const json* v = find(item, key);
    if (!v) return fallback;
    if (!v->is_number()) {
        refuse(where, key, "has the wrong type", show(fallback));
        return fallback;
    }
    // Compared as a double first so that 1e20 never reaches an integer conversion.
    if (!inRange(*v, range)) {
        refuse(where, key, rangeText(range), show(fallback));
        return fallback;
    }
    const double d = v->get<double>();
    if (d != std::floor(d)) {
        refuse(where, key, "is not a whole number", show(fallback));
        return fallback;
    }
    return static_cast<int>(d);
}

std::string text(const json& item, const char* key, const std::string& fallback, size_t maxLength,
                 const std::string& where) {
    const json* v = find(item, key);
    if (!v) return fallback;
    if (!v->is_string()) {
        refuse(where, key, "has the wrong type", "'" + fallback + "'");
        return fallback;
    }
    const auto& s = v->get_ref<const std::string&>();
    if (s.size() > maxLength) {
        refuse(where, key, "is longer than " + std::to_string(maxLength) + " bytes",
               "'" + fallback + "'");
        return fallback;
    }
    return s;
}

nw::Vec3 vec3(const json& item, const char* key, nw::Vec3 fallback, Range each,
              const std::string& where) {
    const json* v = find(item, key);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
        !(*v)[2].is_number()) {
        refuse(where, key, "is not three numbers", show(fallback));
        return fallback;
    }
    for (const json& c : *v)
        if (!inRange(c, each)) {
            refuse(where, key, rangeText(each), show(fallback));
            return fallback;
        }
    return {static_cast<float>((*v)[0].get<double>()), static_cast<float>((*v)[1].get<double>()),
            static_cast<float>((*v)[2].get<double>())};
}

}  // namespace fields

namespace f = fields;

// A content file is a few hundred kilobytes; anything far larger is not one of ours and
// would only cost memory to parse.
constexpr size_t kMaxDataFileBytes = 16u << 20;

std::optional<json> readDataFile(const std::string& name) {
    std::string folder = nw::Engine::hasCurrent() ? nw::Engine::current().contentDir : "";
    if (folder.empty()) {
        nw::Log::error("no content folder is set: data file " + name +
                       " not read; using built-in defaults");
        return std::nullopt;
    }
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::string why;
    auto text = nw::readBoundedFile(path.string(), kMaxDataFileBytes, &why);
    if (!text) {
        nw::Log::error("data file " + (why == "not found" ? path.string() + " " : name + " is ") +
                       why + "; using built-in defaults");
        return std::nullopt;
    }
    json j;
    if (!nw::parseJson(*text, j, &why)) {
        nw::Log::error("data file " + name + " is " + why + "; using built-in defaults");
        return std::nullopt;
    }
    if (!j.is_object()) {
        nw::Log::error("data file " + name + " is not a JSON object; using built-in defaults");
        return std::nullopt;
    }
    return j;
}

// The list under `key`, or null (logged when present but not a list).
const json* listField(const json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (!it->is_array()) {
        nw::Log::error(where + ": field '" + key + "' is not a list; ignored");
        return nullptr;
    }
    return &*it;
}

// The ground is 2000 m across, centred on the origin.
constexpr f::Range kWorld{-1000, 1000};
// Route coordinates: along the route (a squeezed lap or a straight run), across, up.
constexpr f::Range kRoute{-2000, 2000};
constexpr f::Range kYaw{-3600, 3600};  // degrees
// Tunnels and rival drives are built piece by piece along their length: a huge one would
// never finish building.
constexpr f::Range kPropLength{0.01, 1000};  // metres

LevelContent content(const json& e, const std::string& where) {
    LevelContent out;
    out.totalcheckpoint = f::integer(e, "totalcheckpoint", 0, {0, 1000}, "levels.json: " + where);
    out.straight = f::text(e, "path", "ring", 64, "levels.json: " + where) == "straight";
    const json* list = listField(e, "content", "levels.json: " + where);
    if (!list) return out;
    for (size_t n = 0; n < list->size(); ++n) {
        const json& item = (*list)[n];
        const std::string prop = "levels.json: " + where + ", prop " + std::to_string(n);
        if (!item.is_object()) {
            nw::Log::error(prop + " is not an object; skipped");
            continue;
        }
        ContentItem c;
        c.type = f::text(item, "type", "", 64, prop);
        c.at = f::vec3(item, "at", c.at, kRoute, prop);
        c.yaw = f::number(item, "yaw", c.yaw, kYaw, prop);
        c.length = f::number(item, "length", c.length, kPropLength, prop);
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

LevelLight levelLight(const json& e, const std::string& where) {
    const std::string name = f::text(e, "light", "day", 8, where);
    if (name == "dusk") return LevelLight::Dusk;
    if (name == "night") return LevelLight::Night;
    if (name != "day")
        nw::Log::error(where + ": field 'light' is not day, dusk or night; day used");
    return LevelLight::Day;
}

}  // namespace

std::vector<LevelEntry> loadLevels() {
    std::vector<LevelEntry> out(kLevelIndices);
    for (int i = 0; i < kLevelIndices; ++i) {
        out[static_cast<size_t>(i)].start = {0, 0.6f, static_cast<float>(i) * 10.0f};
        if (i == 20) out[static_cast<size_t>(i)].time = 1500;
    }
    auto j = readDataFile("levels.json");
    if (!j) return out;
    const json* list = listField(*j, "levels", "levels.json");
    if (!list) return out;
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
        const int i = f::integer(e, "index", -1, {0, kLevelIndices - 1}, entry);
        if (i < 0) {
            nw::Log::error(entry + " ignored");
            continue;
        }
        const std::string where = "levels.json: level " + std::to_string(i);
        LevelEntry& l = out[static_cast<size_t>(i)];
        l.time = f::number(e, "time", l.time, {1, 86400}, where);
        l.reward = f::integer(e, "reward", l.reward, {0, 10000000}, where);
        if (auto s = e.find("start"); s != e.end()) {
            if (s->is_object()) {
                l.start = f::vec3(*s, "position", l.start, kWorld, where + ", start");
                l.startYaw = f::number(*s, "yaw", l.startYaw, kYaw, where + ", start");
            } else {
                nw::Log::error(where + ": field 'start' is not an object; the default start used");
            }
        }
        l.light = levelLight(e, where);
        l.content = content(e, "level " + std::to_string(i));
    }
    return out;
}

namespace {

void flag(const json& e, const char* key, bool& value, const std::string& where) {
    auto it = e.find(key);
    if (it == e.end()) return;
    if (it->is_boolean())
        value = it->get<bool>();
    else
        nw::Log::error(where + ": field '" + key + "' is not true or false; " +
                       (value ? "true" : "false") + " used");
}

nw::CarLook carLook(const json& e, const std::string& where) {
    nw::CarStyle style = nw::CarStyle::Saloon;
    std::string name = f::text(e, "style", "saloon", 16, where);
    if (!nw::carStyleNamed(name, style))
        nw::Log::error(where + ": field 'style' names no body style ('" + name + "'); saloon used");
    nw::CarLook l = nw::carLookFor(style);
    const struct {
        const char* key;
        float* value;
        f::Range range;
    } numbers[] = {{"bonnet", &l.bonnet, {0.05, 0.6}},
                   {"cabin", &l.cabin, {0.2, 0.9}},
                   {"screenRake", &l.screenRake, {0, 0.5}},
                   {"rearRake", &l.rearRake, {0, 0.5}},
                   {"belt", &l.belt, {0.3, 0.85}},
                   {"noseHeight", &l.noseHeight, {0.1, 0.85}},
                   {"tailHeight", &l.tailHeight, {0.1, 0.85}},
                   {"roofWidth", &l.roofWidth, {0.5, 1}},
                   {"clearance", &l.clearance, {0.05, 0.6}}};
    for (const auto& n : numbers) *n.value = f::number(e, n.key, *n.value, n.range, where);
    flag(e, "spoiler", l.spoiler, where);
    flag(e, "mirrors", l.mirrors, where);
    for (auto [key, colour] : {std::pair{"trim", &l.trim}, std::pair{"rims", &l.rims}}) {
        nw::Vec3 c = f::vec3(e, key, {colour->r, colour->g, colour->b}, {0, 1}, where);
        *colour = {c.x, c.y, c.z, 1};
    }
    return l;
}

}  // namespace

std::vector<VehicleSpec> loadVehicles() {
    std::vector<VehicleSpec> out(kVehicleCount);
    for (int n = 0; n < kVehicleCount; ++n) {
        out[static_cast<size_t>(n)].name = "Car " + std::to_string(n + 1);
        out[static_cast<size_t>(n)].price = n == 0 ? 0 : 2000 * n;
    }
    auto j = readDataFile("vehicles.json");
    if (!j) return out;
    const json* list = listField(*j, "vehicles", "vehicles.json");
    if (!list) return out;
    if (list->size() > out.size())
        nw::Log::error("vehicles.json: " + std::to_string(list->size()) +
                       " vehicles listed; the garage holds " + std::to_string(kVehicleCount) +
                       " and the rest are ignored");
    for (size_t n = 0; n < list->size() && n < out.size(); ++n) {
        const json& e = (*list)[n];
        const std::string where = "vehicles.json: vehicle " + std::to_string(n);
        if (!e.is_object()) {
            nw::Log::error(where + " is not an object; the default used");
            continue;
        }
        VehicleSpec& v = out[n];
        v.name = f::text(e, "name", v.name, 64, where);
        nw::Vec3 c = f::vec3(e, "color", {v.color.r, v.color.g, v.color.b}, {0, 1}, where);
        v.color = {c.x, c.y, c.z, 1};
        v.length = f::number(e, "length", v.length, {1, 20}, where);
        v.width = f::number(e, "width", v.width, {0.5, 10}, where);
        v.height = f::number(e, "height", v.height, {0.5, 10}, where);
        v.mass = f::number(e, "mass", v.mass, {100, 50000}, where);
        v.engineTorque = f::number(e, "engineTorque", v.engineTorque, {0, 10000}, where);
        v.maxspeed = f::number(e, "maxspeed", v.maxspeed, {1, 500}, where);
        v.maxEngineRPM = f::number(e, "maxEngineRPM", v.maxEngineRPM, {500, 50000}, where);
        v.price = f::integer(e, "price", v.price, {0, 100000000}, where);
        // The garage's stat bars, fills from 0 to 1.
        for (auto [key, stat] : {std::pair{"race", &v.race}, std::pair{"brake", &v.brake},
                                 std::pair{"handling", &v.handling}})
            *stat = f::number(e, key, *stat, {0, 1}, where);
        flag(e, "nitroReserve", v.nitroReserve, where);
        v.look = carLook(e, where);
    }
    return out;
}

}  // namespace scenes
