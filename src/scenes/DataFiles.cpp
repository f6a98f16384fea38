// Table loading with defaults for anything absent or unreadable.
#include "scenes/DataFiles.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenes/PropRegistry.h"

namespace scenes {

using nlohmann::json;

std::string contentFile(const std::string& name) {
    std::string folder = nw::Engine::hasCurrent() ? nw::Engine::current().contentDir : "";
    return (std::filesystem::path(folder) / name).string();
}

namespace {

std::optional<json> readDataFile(const std::string& name) {
    std::string folder = nw::Engine::hasCurrent() ? nw::Engine::current().contentDir : "";
    if (folder.empty()) {
        nw::Log::error("no content folder is set: data file " + name +
                       " not read; using built-in defaults");
        return std::nullopt;
    }
    std::string path = (std::filesystem::path(folder) / name).string();
    std::ifstream in(path);
    if (!in) {
        nw::Log::error("data file " + path + " not found; using built-in defaults");
        return std::nullopt;
    }
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        nw::Log::error("data file " + name + " is not valid JSON; using built-in defaults");
        return std::nullopt;
    }
    return j;
}

// `where` names the item for the log ("levels.json: level 3, prop 2").
template <class T>
T field(const json& j, const char* key, T fallback, const std::string& where = "") {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        nw::Log::error((where.empty() ? std::string("data") : where + ":") + " field '" + key +
                       "' has the wrong type");
        return fallback;
    }
}

bool isVec3(const json& j) {
    return j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() &&
           j[2].is_number();
}

nw::Vec3 vec3(const json& j, nw::Vec3 fallback) {
    if (!isVec3(j)) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Tunnels and rival drives are built piece by piece along their length: a huge one would
// never finish building.
constexpr float kMaxPropLength = 1000;  // metres

LevelContent content(const json& e, const std::string& where) {
    LevelContent out;
    out.totalcheckpoint = field(e, "totalcheckpoint", 0);
    out.straight = field(e, "path", std::string("ring")) == "straight";
    auto it = e.find("content");
    if (it == e.end()) return out;
    if (!it->is_array()) {
        nw::Log::error("levels.json: content of " + where + " is not a list; ignored");
        return out;
    }
    for (size_t n = 0; n < it->size(); ++n) {
        const json& item = (*it)[n];
        const std::string prop = "levels.json: " + where + ", prop " + std::to_string(n);
        ContentItem c;
        if (item.is_object()) {
            c.type = field(item, "type", std::string(), prop);
            if (auto at = item.find("at"); at != item.end() && !isVec3(*at))
                nw::Log::error(prop + ": field 'at' is not three numbers; the route's start used");
            c.at = vec3(item.value("at", json()), c.at);
            c.yaw = field(item, "yaw", c.yaw, prop);
            const float length = field(item, "length", c.length, prop);
            if (length > 0 && length <= kMaxPropLength)
                c.length = length;
            else
                nw::Log::error(prop + ": field 'length' is out of range (0 to 1000 m); " +
                               std::to_string(static_cast<int>(c.length)) + " m used");
        }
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
    if (!j || !j->is_object() || !j->contains(mode) || !(*j)[mode].is_object()) return {};
    return content((*j)[mode], mode);
}

std::vector<LevelEntry> loadLevels() {
    std::vector<LevelEntry> out(kLevelIndices);
    for (int i = 0; i < kLevelIndices; ++i) {
        out[static_cast<size_t>(i)].start = {0, 0.6f, static_cast<float>(i) * 10.0f};
        if (i == 20) out[static_cast<size_t>(i)].time = 1500;
    }
    auto j = readDataFile("levels.json");
    if (!j || !j->is_object() || !j->contains("levels") || !(*j)["levels"].is_array()) return out;
    for (const json& e : (*j)["levels"]) {
        if (!e.is_object()) continue;
        int i = field(e, "index", -1);
        if (i < 0 || i >= kLevelIndices) {
            nw::Log::error("levels.json: entry with index " + std::to_string(i) + " ignored");
            continue;
        }
        LevelEntry& l = out[static_cast<size_t>(i)];
        l.time = field(e, "time", l.time);
        l.reward = field(e, "reward", l.reward);
        if (e.contains("start") && e["start"].is_object()) {
            l.start = vec3(e["start"].value("position", json()), l.start);
            l.startYaw = field(e["start"], "yaw", l.startYaw);
        }
        l.content = content(e, "level " + std::to_string(i));
    }
    return out;
}

std::vector<VehicleSpec> loadVehicles() {
    std::vector<VehicleSpec> out(kVehicleCount);
    for (int n = 0; n < kVehicleCount; ++n) {
        out[static_cast<size_t>(n)].name = "Car " + std::to_string(n + 1);
        out[static_cast<size_t>(n)].price = n == 0 ? 0 : 2000 * n;
    }
    auto j = readDataFile("vehicles.json");
    if (!j || !j->contains("vehicles") || !(*j)["vehicles"].is_array()) return out;
    const json& list = (*j)["vehicles"];
    for (size_t n = 0; n < list.size() && n < out.size(); ++n) {
        const json& e = list[n];
        if (!e.is_object()) continue;
        VehicleSpec& v = out[n];
        v.name = field(e, "name", v.name);
        nw::Vec3 c = vec3(e.value("color", json()), {v.color.r, v.color.g, v.color.b});
        v.color = {c.x, c.y, c.z, 1};
        v.length = field(e, "length", v.length);
        v.width = field(e, "width", v.width);
        v.height = field(e, "height", v.height);
        v.mass = field(e, "mass", v.mass);
        v.engineTorque = field(e, "engineTorque", v.engineTorque);
        v.maxspeed = field(e, "maxspeed", v.maxspeed);
        v.maxEngineRPM = field(e, "maxEngineRPM", v.maxEngineRPM);
        v.price = field(e, "price", v.price);
        if (v.price < 0 || v.price > 100000000) {
            nw::Log::error("vehicles.json: vehicle " + std::to_string(n) + " has a price of " +
                           std::to_string(v.price) + "; using 0");
            v.price = 0;
        }
        // The garage's stat bars, fills from 0 to 1.
        for (auto [key, stat] : {std::pair{"race", &v.race}, std::pair{"brake", &v.brake},
                                 std::pair{"handling", &v.handling}}) {
            float f = field(e, key, *stat);
            if (!(f >= 0 && f <= 1)) {
                nw::Log::error(std::string("vehicles.json: vehicle ") + std::to_string(n) + " " +
                               key + " is outside 0 to 1; using " + std::to_string(*stat));
                continue;
            }
            *stat = f;
        }
        v.nitroReserve = field(e, "nitroReserve", v.nitroReserve);
    }
    return out;
}

}  // namespace scenes
