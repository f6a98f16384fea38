// What a fresh start asks of the network with the shipped files: through the splash, the main
// menu and a paused mission, every address the probe and the downloads are asked for is on
// loopback. The device is taken as reachable, so the probe does run.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "game/ads/AdsIds_Quellix.h"
#include "game/mission/GameManager.h"
#include "game/progress/Keys.h"
#include "platform/ads/AdSettings.h"
#include "platform/net/Outbound.h"
#include "platform/store/PrefStore.h"
#include "scenes/GameScenes.h"

namespace ads_test {
namespace {

// Collects the addresses reported to the outbound observer while real scenes run, then checks that
// each one's host is loopback. The fixture's constructor installs the observer, so it is listening
// before a test body loads a scene, and what it hears piles up in one list read at the end. Two
// further tests cover what this rests on: the probe address used when the settings name none, and
// how a host is picked out of an address and judged.
class StaysOnLoopback : public AdsTest {
protected:
    StaysOnLoopback() {
        nw::setOutboundObserver([this](const std::string& a) { asked.push_back(a); });
    }
    // The observer holds a pointer to this fixture, so it is replaced by an empty one before the
    // list it writes to is destroyed.
    ~StaysOnLoopback() override { nw::setOutboundObserver({}); }

    // The shipped ads file as it is, but for a device that reports a network.
    void shippedSettingsOnAReachableDevice() {
        std::ifstream in(std::string(NW_SOURCE_DATA_DIR) + "/ads.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json ads = nlohmann::json::parse(text.str());
        ads["reachability"] = "wifi";
        settingsFiles(ads.dump());
        engine.remoteSettingsFile = std::string(NW_SOURCE_DATA_DIR) + "/remote-settings.json";
    }

    std::vector<std::string> asked;
};

TEST_F(StaysOnLoopback, AFreshStartTheMenuAndAPausedMissionAskOnlyForLoopback) {
    shippedSettingsOnAReachableDevice();
    scenes::registerGameScenes(engine);
    engine.loadScene(game::keys::SplashScene);
    step(1);
    ASSERT_EQ(engine.activeScene().buildIndex(), game::keys::SplashScene);
    // The wait ends at the first scene change, and the bound of 600 steps turns a stuck splash
    // into a failed assertion instead of an endless loop.
    for (int i = 0; i < 600 && engine.activeScene().buildIndex() == game::keys::SplashScene; ++i)
        step(1);
    ASSERT_EQ(engine.activeScene().buildIndex(), game::keys::MainMenuScene);
    step(120);

    nw::prefs().setInt(game::keys::Mode, 0);
    nw::prefs().setInt(game::keys::LevelNo, 0);
    engine.loadScene(game::keys::MissionScene);
    step(30);
    ASSERT_TRUE(game::GameManager::instance);
    for (int pause = 0; pause < 3; ++pause) {
        game::GameManager::instance->Pause();
        step(90);
        game::GameManager::instance->Resume();
        step(30);
    }

    // Without this check a run that asked for nothing would pass the loop below.
    EXPECT_FALSE(asked.empty()) << "the probe runs on a reachable device";
    for (const std::string& a : asked)
        EXPECT_TRUE(nw::isLoopbackHost(nw::outboundHost(a))) << "asked for " << a;
}

TEST_F(StaysOnLoopback, AnAdsFileThatNamesNoProbeAddressPingsLoopback) {
    settingsFiles(R"({"reachability": "wifi"})");
    nw::ads::AdSettings s = nw::ads::readAdSettings(engine.adSettingsFile);
    EXPECT_EQ(s.probeAddress, "127.0.0.1");
}

TEST(Outbound, TellsLoopbackHostsFromOthers) {
    struct Case {
        const char* address;
        const char* host;
        bool loopback;
    };
    const Case cases[] = {
        {"127.0.0.1", "127.0.0.1", true},
        {"127.254.0.9", "127.254.0.9", true},
        {"http://127.0.0.1:8000/promo.json", "127.0.0.1", true},
        {"https://user@localhost/x?y", "localhost", true},
        {"http://128.0.0.1/", "128.0.0.1", false},
        {"8.8.8.8", "8.8.8.8", false},
        {"http://127.0.0.1.example.com/", "127.0.0.1.example.com", false},
        {"http://evil.example@127.0.0.1/", "127.0.0.1", true},
        {"http://[::1]:80/", "[::1]", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(nw::outboundHost(c.address), c.host);
        EXPECT_EQ(nw::isLoopbackHost(nw::outboundHost(c.address)), c.loopback);
    }
}

}  // namespace
}  // namespace ads_test
