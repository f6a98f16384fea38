// The remote-settings values, kept as the JSON object last installed.
#include "platform/services/RemoteSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace nw::remote {

namespace {
nlohmann::json& values() {
    static nlohmann::json v = nlohmann::json::object();
    return v;
}
}  // namespace

int getInt(const std::string& key, int defaultValue) {
    auto it = values().find(key);
    if (it == values().end() || !it->is_number_integer()) return defaultValue;
    // Read as signed, an unsigned number past the signed range would wrap into a small one.
    if (it->is_number_unsigned() && it->get<unsigned long long>() > INT32_MAX) return defaultValue;
    long long v = it->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return defaultValue;
    return static_cast<int>(v);
}

bool getBool(const std::string& key, bool defaultValue) {
    auto it = values().find(key);
    return it != values().end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

void installRemoteSettings(const std::string& jsonText, const std::string& label) {
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::error("remote settings " + label + " are not a JSON object; defaults used");
        values() = nlohmann::json::object();
        return;
    }
    values() = std::move(j);
}

void loadRemoteSettings(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        values() = nlohmann::json::object();
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    installRemoteSettings(text.str(), path);
}

bool mergeRemoteSettings(const std::string& jsonText, const std::string& label) {
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::error("remote settings " + label + " are not a JSON object; ignored");
        return false;
    }
    for (auto& [key, v] : j.items()) values()[key] = v;
    return true;
}

void clearRemoteSettings() {
    values() = nlohmann::json::object();
}

}  // namespace nw::remote
