// Reading the ads settings file.
#include "platform/ads/AdSettings.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/data/JsonText.h"
#include "platform/system/FileIo.h"

namespace nw::ads {

namespace {

using nlohmann::json;

const char* const kNetworks[] = {"AdMob", "Chartboost", "AppLovin", "VideoNet"};
const char* const kKinds[] = {"interstitial", "rewarded", "banner"};

// The shipped file is a couple of kilobytes.
constexpr size_t kMaxAdSettingsBytes = 256 * 1024;

void readUnit(const json& j, AdUnitSettings& u, const std::string& where) {
    auto bad = [&](const char* field) {
        Log::error(where + "." + field + " has the wrong type; default kept");
    };
    if (!j.is_object()) {
        Log::error(where + " is not an object; defaults kept");
        return;
    }
    for (const auto& [key, v] : j.items()) {
        if (key == "fills") {
            v.is_boolean() ? void(u.fills = v.get<bool>()) : bad("fills");
        } else if (key == "latency" || key == "length") {
            float& f = key == "latency" ? u.latency : u.length;
            if (v.is_number() && v.get<double>() >= 0 && v.get<double>() < 3600)
                f = v.get<float>();
            else
                bad(key.c_str());
        } else if (key == "stock") {
            // A count or -1 (never runs out); a wider number would wrap into either.
            const bool count = v.is_number_unsigned()
                                   ? v.get<unsigned long long>() <= INT32_MAX
                                   : v.is_number_integer() && v.get<long long>() >= -1 &&
                                         v.get<long long>() <= INT32_MAX;
            count ? void(u.stock = static_cast<int>(v.get<long long>())) : bad("stock");
        } else if (key == "ends") {
            std::string s = v.is_string() ? v.get<std::string>() : "";
            if (s == "Finished")
                u.ends = ShowResult::Finished;
            else if (s == "Skipped")
                u.ends = ShowResult::Skipped;
            else if (s == "Failed")
                u.ends = ShowResult::Failed;
            else
                bad("ends");
        } else {
            Log::error(where + ": unknown field " + key);
        }
    }
}

}  // namespace

const char* networkName(Network n) {
    return kNetworks[static_cast<int>(n)];
}

const char* kindName(AdKind k) {
    return kKinds[static_cast<int>(k)];
}

AdSettings parseAdSettings(const std::string& text, const std::string& label) {
    AdSettings s;
    json j;
    std::string why;
    if (!parseJson(text, j, &why)) {
        Log::error("ads settings " + label + " is " + why + "; no network fills");
        return s;
    }
    if (!j.is_object()) {
        Log::error("ads settings " + label + " is not a JSON object; no network fills");
        return s;
    }
    const std::pair<const char*, std::string*> texts[] = {
        {"reachability", &s.reachability},
        {"probeAddress", &s.probeAddress},
        {"remoteSettingsUrl", &s.remoteSettingsUrl}};
    for (auto [key, field] : texts) {
        if (!j.contains(key)) continue;
        if (!j[key].is_string()) {
            Log::error("ads settings " + label + ": " + key + " is not a text");
            continue;
        }
        *field = j[key].get<std::string>();
    }
    if (!j.contains("networks")) return s;
    const json& nets = j["networks"];
    if (!nets.is_object()) {
        Log::error("ads settings " + label + ": networks is not an object");
        return s;
    }
    for (const auto& [name, v] : nets.items()) {
        int n = 0;
        while (n < 4 && name != kNetworks[n]) ++n;
        if (n == 4 || !v.is_object()) {
            Log::error("ads settings " + label + ": unknown or malformed network " + name);
            continue;
        }
        NetworkSettings& ns = s.networks[static_cast<size_t>(n)];
        for (const auto& [key, u] : v.items()) {
            int k = 0;
            while (k < 3 && key != kKinds[k]) ++k;
            if (key == "present" && u.is_boolean())
                ns.present = u.get<bool>();
            else if (k < 3)
                readUnit(u, ns.units[static_cast<size_t>(k)],
                         "ads settings " + label + ": " + name + "." + key);
            else
                Log::error("ads settings " + label + ": unknown field " + name + "." + key);
        }
    }
    return s;
}

AdSettings readAdSettings(const std::string& path) {
    std::string why;
    auto text = readBoundedFile(path, kMaxAdSettingsBytes, &why);
    if (!text) {
        if (why == "not found")
            Log::info("no ads settings at " + path + "; no network fills");
        else
            Log::error("ads settings " + path + " not read: " + why + "; no network fills");
        return {};
    }
    return parseAdSettings(*text, path);
}

}  // namespace nw::ads
