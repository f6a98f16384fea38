// The remote-settings values, kept as the JSON object last installed.
#include "platform/services/RemoteSettings.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/data/DataFields.h"
#include "platform/data/JsonText.h"
#include "platform/system/FileIo.h"

namespace nw::remote {

namespace {
nlohmann::json& values() {
    static nlohmann::json v = nlohmann::json::object();
    return v;
}

// The object of `text`, or false with the reason logged.
bool parseObject(const std::string& text, const std::string& label, const char* outcome,
                 nlohmann::json& out) {
    if (text.size() > kMaxRemoteSettingsBytes) {
        Log::error("remote settings " + label + " are larger than " +
                   byteSize(kMaxRemoteSettingsBytes) + "; " + outcome);
        return false;
    }
    std::string why;
    if (!parseJson(text, out, &why)) {
        // Text that does not parse is named as before; one too deep says so.
        Log::error("remote settings " + label + " are " +
                   (why == "not valid JSON" ? "not a JSON object" : why) + "; " + outcome);
        return false;
    }
    if (!out.is_object()) {
        Log::error("remote settings " + label + " are not a JSON object; " + outcome);
        return false;
    }
    return true;
}
}  // namespace

// A key of another kind, or a number past the 32-bit range or with a fraction, reads as
// the default, quietly: the file is the server's, and a caller asks every time it looks.
int getInt(const std::string& key, int defaultValue) {
    data::Issues quiet;
    int v = defaultValue;
    data::readInt(values(), key.c_str(), v, {INT32_MIN, INT32_MAX}, "remote settings", quiet);
    return v;
}

bool getBool(const std::string& key, bool defaultValue) {
    data::Issues quiet;
    bool v = defaultValue;
    data::readBool(values(), key.c_str(), v, "remote settings", quiet);
    return v;
}

void installRemoteSettings(const std::string& jsonText, const std::string& label) {
    nlohmann::json j;
    if (!parseObject(jsonText, label, "defaults used", j)) {
        values() = nlohmann::json::object();
        return;
    }
    values() = std::move(j);
}

void loadRemoteSettings(const std::string& path) {
    std::string why;
    auto text = readBoundedFile(path, kMaxRemoteSettingsBytes, &why);
    if (!text) {
        if (why != "not found")
            Log::error("remote settings " + path + " not read: " + why + "; defaults used");
        values() = nlohmann::json::object();
        return;
    }
    installRemoteSettings(*text, path);
}

bool mergeRemoteSettings(const std::string& jsonText, const std::string& label) {
    nlohmann::json j;
    if (!parseObject(jsonText, label, "ignored", j)) return false;
    // Moved, not copied, member by member.
    for (auto& [key, v] : j.items()) values()[key] = std::move(v);
    return true;
}

void clearRemoteSettings() {
    values() = nlohmann::json::object();
}

}  // namespace nw::remote
