// Every reader of outside JSON given a value nested a hundred thousand levels deep: each
// refuses it with its own line and the run goes on. Before the bound these overflowed the
// stack in the tree's build or in a copy of it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "game/promo/SelfCrossPromotionHandler.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/BehaviourTypes.h"
#include "platform/core/Log.h"
#include "platform/data/Prefabs.h"
#include "platform/services/RemoteRefresh.h"
#include "platform/services/RemoteSettings.h"
#include "platform/ui/ScreenLoader.h"
#include "scenes/DataFiles.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

// Builds bracket strings far past the 64-level bound and hands them to eight readers of JSON, some
// as text and some through a file in the fixture's data directory. Each row of the table holds a
// lambda that calls one reader and checks what it returns or leaves in place; one loop then runs
// the rows and looks for the reader's error in the log. The remote settings rows share state that
// outlives a row, so their order counts and the test clears it at the end.
std::string deep(int levels) {
    return std::string(static_cast<size_t>(levels), '[') +
           std::string(static_cast<size_t>(levels), ']');
}

class DeepNesting : public EngineTest {
protected:
    // The stream is a temporary, so it is flushed and closed before any reader opens the returned
    // path.
    std::string file(const std::string& name, const std::string& text) {
        const std::string path = (dataPath() / name).string();
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(DeepNesting, EveryReaderRefusesItWithItsOwnLine) {
    const std::string d = deep(100000);
    BehaviourTypes types;
    struct Case {
        const char* reader;
        std::function<void()> read;
        // Matched as part of a logged line, which lets rows that read a file leave out the
        // directory.
        const char* line;
    };
    const Case cases[] = {
        {"promotion descriptor",
         [&] { EXPECT_FALSE(game::SelfCrossPromotionHandler::parseResponse(d)); },
         "SelfCrossPromo: Json parse error: nested deeper than 64 levels"},
        {"remote settings",
         [&] {
             // The check below falls back to false, so true can only come from this held value: a
             // refused merge must not empty the store.
             remote::installRemoteSettings(R"({"AdsOn": true})", "local");
             EXPECT_FALSE(remote::mergeRemoteSettings(R"({"k": )" + deep(20000) + "}", "download"));
             EXPECT_TRUE(remote::getBool("AdsOn", false)) << "the values held stay";
         },
         "remote settings download are nested deeper than 64 levels; ignored"},
        {"remote settings file",
         [&] {
             remote::loadRemoteSettings(file("remote.json", R"({"k": )" + deep(20000) + "}"));
             // An earlier row left AdsOn true, so false here shows the old values were dropped,
             // where a refused merge keeps them.
             EXPECT_FALSE(remote::getBool("AdsOn", false));
         },
         "are nested deeper than 64 levels; defaults used"},
        {"remote settings cache",
         [&] {
             remote::installRemoteSettings(R"({"AdsOn": true})", "local");
             // AdsOn comes before the deep member, so a cache applied in part would turn it false.
             remote::applyCache(
                 file("cache.json", R"({"AdsOn": false, "k": )" + deep(20000) + "}"));
             EXPECT_TRUE(remote::getBool("AdsOn", false));
         },
         "cache.json are nested deeper than 64 levels; ignored"},
        {"ads settings",
         [&] {
             auto s = ads::parseAdSettings(R"({"networks": )" + d + "}", "ads.json");
             for (const auto& n : s.networks)
                 for (const auto& u : n.units) EXPECT_FALSE(u.fills);
         },
         "ads settings ads.json is nested deeper than 64 levels; no network fills"},
        {"screen",
         [&] {
             build([&](Scene& s) {
                 auto r = loadScreenText(
                     s, R"({"objects": [{"name": "a", "repeat": 2, "each": )" + d + "}]}",
                     "deep.json", types);
                 EXPECT_FALSE(r.read);
             });
         },
         "screen deep.json is nested deeper than 64 levels; nothing built from it"},
        {"content file",
         [&] {
             // loadLevels takes no path and finds levels.json through contentDir.
             engine.contentDir = dataPath().string();
             file("levels.json", R"({"levels": )" + d + "}");
             EXPECT_EQ(scenes::loadLevels().size(), 21u) << "the built-in table";
         },
         "data file levels.json is nested deeper than 64 levels; using built-in defaults"},
        {"prefab",
         [&] {
             file("deep.json", R"({"objects": [{"name": "a", "set": )" + d + "}]}");
             Prefabs prefabs(dataPath().string(), types);
             build([&](Scene& s) { EXPECT_FALSE(prefabs.place(s, "deep", nullptr, {}, {})); });
         },
         "prefabs/deep.json: nested deeper than 64 levels; nothing built"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        Log::clear();
        c.read();
        EXPECT_TRUE(Log::contains(c.line, LogLevel::Error))
            << (Log::lines().empty() ? std::string() : Log::lines().back().text);
    }
    // The cache row leaves AdsOn installed, which later tests in this process would otherwise see.
    remote::clearRemoteSettings();
}

}  // namespace
}  // namespace nw::test
