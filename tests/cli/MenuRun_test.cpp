// The menus from the command line, as a player's clicks in a script: a fresh start that
// accepts the notice, buys the second car with given coins, picks career mode and level 0,
// and ends in the mission with the choice and the price in the saved store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "CliTestFiles.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace {

using cli_test::runGame;
using cli_test::TempDir;
using nlohmann::json;

TEST(MenuRun, AFreshStartBuysCarOneAndLoadsTheFirstMission) {
    nw::Log::setEcho(false);
    TempDir dir;
    cli_test::writeFile(dir.file("menu.txt"),
                        "# the splash gives way to the menu after a second\n"
                        "90f press privacyAccept\n"
                        "100f press playButton\n"
                        "110f press next\n"
                        "120f press buyButton\n"
                        "125f press buyYes\n"
                        "130f press selectButton\n"
                        "140f press careerMode\n"
                        "150f press levelButtons[0]\n");
    std::string dump = dir.file("out.json");
    auto r = runGame({"--headless", "--frames", "200", "--data-dir", dir.file("data"), "--set",
                      "Coins=5000", "--input", dir.file("menu.txt"), "--dump", dump});
    nw::Log::setEcho(true);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json d = json::parse(cli_test::readFile(dump));
    bool mission = false;
    for (const auto& o : d["objects"]) mission = mission || o["path"] == "GameManager";
    EXPECT_TRUE(mission) << "the mission scene is running";

    nw::PrefStore store(dir.file("data"));
    EXPECT_EQ(store.getInt("CurrentVehicle"), 1);
    EXPECT_EQ(store.getInt("Vehicle1"), 1);
    EXPECT_EQ(store.getInt("Coins"), 3000);
    EXPECT_EQ(store.getInt("Mode"), 0);
    EXPECT_EQ(store.getInt("LevelNo"), 0);
    EXPECT_EQ(store.getInt("PRIVACYPOLICEY"), 1);
}

}  // namespace
