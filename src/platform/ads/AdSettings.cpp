// Reading the ads settings file.
#include "platform/ads/AdSettings.h"

#include <cstdint>

#include "platform/core/Log.h"
#include "platform/data/DataFields.h"
#include "platform/data/JsonText.h"
#include "platform/system/FileIo.h"

namespace nw::ads {

namespace {

using data::json;

// The position in this table is the Network value, and the one in the next table is the AdKind
// value. A new entry has to match its enum, the array sizes in the settings structs and the loop
// limits in parseAdSettings.
const char* const kNetworks[] = {"AdMob", "Chartboost", "AppLovin", "VideoNet"};
const char* const kKinds[] = {"interstitial", "rewarded", "banner"};
const char* const kEnds[] = {"Failed", "Skipped", "Finished"};  // by ShowResult

// The shipped file is a couple of kilobytes.
constexpr size_t kMaxAdSettingsBytes = 256 * 1024;

data::Issues& issues() {
    static data::Issues log = data::errorLog();
    return log;
}

// Walks the keys found in the file instead of a list of expected ones, so unknown fields get
// reported and absent ones keep the value already in the unit.
void readUnit(const json& j, AdUnitSettings& u, const std::string& where) {
    if (!j.is_object()) {
        Log::error(where + " is not an object; defaults kept");
        return;
    }
    for (const auto& [key, v] : j.items()) {
        if (key == "fills") {
            data::readBool(j, "fills", u.fills, where, issues());
        } else if (key == "latency" || key == "length") {
            // Both are times in seconds and share one range, 0 to 3600; the key picks the field to
            // write.
            data::readNumber(j, key.c_str(), key == "latency" ? u.latency : u.length, {0, 3600},
                             where, issues());
        } else if (key == "stock") {
            // A count or -1 (never runs out).
            data::readInt(j, "stock", u.stock, {-1, INT32_MAX}, where, issues());
        } else if (key == "ends") {
            std::string s;
            if (!data::readText(j, "ends", s, 16, where, issues())) continue;
            // Matched exactly, capitals included. Any other word leaves the result unchanged, and
            // the message is given the name of the value that stays in force.
            if (s == "Finished")
                u.ends = ShowResult::Finished;
            else if (s == "Skipped")
                u.ends = ShowResult::Skipped;
            else if (s == "Failed")
                u.ends = ShowResult::Failed;
            else
                issues().field(where, "ends", "is not Finished, Skipped or Failed",
                               kEnds[static_cast<int>(u.ends)]);
        } else {
            Log::error(where + ": unknown field " + key);
        }
    }
}

}  // namespace

const char* networkName(Network n) {
    // The value is used as an index without a check, so it must be one of the four enumerators.
    return kNetworks[static_cast<int>(n)];
}

const char* kindName(AdKind k) {
    return kKinds[static_cast<int>(k)];
}

// Does not stop the caller on bad input: it logs the problem and returns what was read so far on
// top of the defaults.
AdSettings parseAdSettings(const std::string& text, const std::string& label) {
    // Default units have fills set to false, which is why an early return leaves networks that are
    // present but never fill.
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
    // Pairs each key with the field it fills, so another top-level text setting needs only a row
    // here.
    const std::pair<const char*, std::string*> texts[] = {
        {"reachability", &s.reachability},
        {"probeAddress", &s.probeAddress},
        {"remoteSettingsUrl", &s.remoteSettingsUrl}};
    for (auto [key, field] : texts)
        data::readText(j, key, *field, kMaxAdSettingsBytes, "ads settings " + label, issues());
    // A file without networks is accepted silently, and the texts read above are kept.
    if (!j.contains("networks")) return s;
    const json& nets = j["networks"];
    if (!nets.is_object()) {
        Log::error("ads settings " + label + ": networks is not an object");
        return s;
    }
    for (const auto& [name, v] : nets.items()) {
        // The search ends on the index of the name, or on 4 when nothing matches. "AppLovin" stops
        // at 2, the value of Network::AppLovin.
        int n = 0;
        while (n < 4 && name != kNetworks[n]) ++n;
        if (n == 4 || !v.is_object()) {
            Log::error("ads settings " + label + ": unknown or malformed network " + name);
            // Only this network is dropped; the remaining ones are still read.
            continue;
        }
        NetworkSettings& ns = s.networks[static_cast<size_t>(n)];
        for (const auto& [key, u] : v.items()) {
            // Works the same way for ad kinds: "rewarded" stops at 1. "present" is no kind and
            // runs on to 3, so it has a branch of its own ahead of the unknown-field error.
            int k = 0;
            while (k < 3 && key != kKinds[k]) ++k;
            if (key == "present")
                data::readBool(v, "present", ns.present, "ads settings " + label + ": " + name,
                               issues());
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
        // A missing file is an ordinary setup and logged as information, while one that exists but
        // cannot be read is an error. Both give the defaults.
        if (why == "not found")
            Log::info("no ads settings at " + path + "; no network fills");
        else
            Log::error("ads settings " + path + " not read: " + why + "; no network fills");
        return {};
    }
    return parseAdSettings(*text, path);
}

}  // namespace nw::ads
