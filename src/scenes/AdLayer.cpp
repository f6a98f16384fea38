// Reading the ad settings and building the persistent ad layer.
#include "scenes/AdLayer.h"

#include "game/ads/CheckInternetConnectivity_Quellix.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteRefresh.h"
#include "platform/services/RemoteSettings.h"
#include "platform/ui/ScreenLoader.h"
#include "scenes/BehaviourCatalog.h"
#include "scenes/DataFiles.h"

namespace scenes {

// An empty setting counts as not given, so the content folder's file is used. A given path is
// returned as it stands, without a check that the file exists.
std::string adSettingsPath() {
    const std::string& given = nw::Engine::current().adSettingsFile;
    return given.empty() ? contentFile("ads.json") : given;
}

std::string remoteSettingsPath() {
    const std::string& given = nw::Engine::current().remoteSettingsFile;
    return given.empty() ? contentFile("remote-settings.json") : given;
}

void installAdServices() {
    nw::ads::AdSettings s = nw::ads::readAdSettings(adSettingsPath());
    nw::ads::installSettings(s);
    nw::setReachabilitySetting(s.reachability);
    // A static member, so one address serves every instance; it is set here before ensureAdLayer
    // loads the screen.
    game::CheckInternetConnectivity_Quellix::probeAddress = s.probeAddress;
    nw::remote::loadRemoteSettings(remoteSettingsPath());
    nw::Engine& engine = nw::Engine::current();
    std::string cache =
        engine.dataDir.empty() ? "" : engine.dataDir + "/remote-settings-cache.json";
    // The cache goes in after the settings file is loaded and before a refresh starts. Without a
    // data directory the path stays empty, and both the cache and the refresh are skipped, even
    // when a URL is set.
    if (!cache.empty()) nw::remote::applyCache(cache);
    if (!s.remoteSettingsUrl.empty() && !cache.empty())
        nw::remote::startRefresh(engine, s.remoteSettingsUrl, cache);
}

void ensureAdLayer(nw::Engine& engine) {
    nw::Scene& persistent = engine.persistentScene();
    // This one object stands for the whole layer: once it is found, nothing is read again and no
    // second refresh starts.
    if (persistent.findAny("AdsManager")) return;
    installAdServices();
    nw::loadScreen(persistent, contentFile("screens/adlayer.json"), behaviourCatalog());
}

}  // namespace scenes
