// An engine whose stand-in networks fill as each test says, with the ad layer's process-wide
// values as a fresh process has them, a reachable device and no remote keys.
#pragma once

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "game/ads/AdMob_Quellix.h"
#include "game/ads/AdsIds_Quellix.h"
#include "game/ads/CheckInternetConnectivity_Quellix.h"
#include "platform/ads/AdNetworks.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteSettings.h"
#include "support/EngineFixture.h"

namespace ads_test {

using nw::ads::AdKind;
using nw::ads::Network;

class AdsTest : public nw::test::EngineTest {
protected:
    AdsTest() {
        game::AdsIds_Quellix::resetStatics();
        game::AdMob_Quellix::resetStatics();
        game::CheckInternetConnectivity_Quellix::_instance = {};
        game::CheckInternetConnectivity_Quellix::probeAddress = "127.0.0.1";
        game::CheckInternetConnectivity_Quellix::measure = {};
        nw::remote::clearRemoteSettings();
        nw::setReachabilitySetting("wifi");
        nw::ads::setInteractive(false);
        fills({});
    }
    ~AdsTest() override {
        game::CheckInternetConnectivity_Quellix::measure = {};
        nw::setReachabilitySetting("auto");
        nw::ads::installSettings({});
    }

    // The game's scenes read these settings files (no file: nothing fills, no remote keys).
    void settingsFiles(const std::string& ads, const std::string& remote = "") {
        auto put = [&](std::string& setting, const char* name, const std::string& text) {
            std::string path = (dataPath() / name).string();
            if (!text.empty()) std::ofstream(path) << text;
            setting = path;
        };
        put(engine.adSettingsFile, "ads-settings.json", ads);
        put(engine.remoteSettingsFile, "remote-settings.json", remote);
    }

    // The probe's pings never come back, as from a host that stays silent.
    static void silentProbe() {
        game::CheckInternetConnectivity_Quellix::measure = [](const std::string&) {
            return std::optional<int>();
        };
    }

    // Only the listed network and kind pairs fill, at once, with ads `length` seconds long.
    void fills(std::initializer_list<std::pair<Network, AdKind>> which, float length = 1) {
        nw::ads::AdSettings s;
        for (auto& n : s.networks)
            for (auto& u : n.units) {
                u.latency = 0;
                u.length = length;
            }
        for (auto [n, k] : which) s.network(n).unit(k).fills = true;
        nw::ads::installSettings(s);
    }
    nw::ads::AdNetworks& networks() { return nw::ads::networks(); }
    // The network now showing an ad, or -1.
    int showing() {
        auto* ad = networks().showing();
        return ad ? static_cast<int>(ad->network) : -1;
    }
    // Lets the ad on screen run out.
    void watchToTheEnd() {
        for (int i = 0; i < 600 && networks().showing(); ++i) step(1);
    }
};

}  // namespace ads_test
