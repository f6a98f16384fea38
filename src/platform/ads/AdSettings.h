// How the stand-ins of the ad networks behave: per network and kind of ad, whether a load
// fills, how long it takes, how long the ad runs, what a rewarded video ends in and how many
// fills there are before they run out. Read from the ads settings file.
#pragma once

#include <array>
#include <string>

namespace nw::ads {

enum class Network : int { AdMob = 0, Chartboost = 1, AppLovin = 2, VideoNet = 3 };
enum class AdKind : int { Interstitial = 0, Rewarded = 1, Banner = 2 };
// The order the video networks report results in.
enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

const char* networkName(Network n);
const char* kindName(AdKind k);

struct AdUnitSettings {
    bool fills = false;
    float latency = 1;  // seconds of real time from a load to its answer
    float length = 3;   // seconds the ad runs once shown
    ShowResult ends = ShowResult::Finished;
    int stock = -1;  // fills left; -1 never runs out
};

struct NetworkSettings {
    bool present = true;
    std::array<AdUnitSettings, 3> units;  // by AdKind
    AdUnitSettings& unit(AdKind k) { return units[static_cast<size_t>(k)]; }
    const AdUnitSettings& unit(AdKind k) const { return units[static_cast<size_t>(k)]; }
};

struct AdSettings {
    std::array<NetworkSettings, 4> networks;  // by Network
    std::string reachability = "auto";        // see Reachability.h
    std::string probeAddress = "127.0.0.1";   // what the connectivity probe pings
    std::string remoteSettingsUrl;            // empty: remote settings are not refreshed
    NetworkSettings& network(Network n) { return networks[static_cast<size_t>(n)]; }
    const NetworkSettings& network(Network n) const { return networks[static_cast<size_t>(n)]; }
};

// With no file every network is present and never fills. A malformed file or field is
// logged and the rest read; the defaults stand in for what could not be.
AdSettings readAdSettings(const std::string& path);
AdSettings parseAdSettings(const std::string& text, const std::string& label);

}  // namespace nw::ads
