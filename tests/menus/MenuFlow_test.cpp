// The game's whole way in, on the shipped scenes: splash, privacy notice, garage, a car
// bought and chosen, a mode and a level, the mission behind a loading bar; the same by
// keyboard alone; and every panel left again with Escape.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ShippedMenuFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"

namespace nw::test {
namespace {

class MenuFlow : public ShippedMenuTest {
protected:
    void menu(int coins) {
        prefs().setInt("Coins", coins);
        scenes::registerGameScenes(engine);
        engine.loadScene(0);
        step(90);  // the splash moves on after a second
        ASSERT_EQ(engine.activeScene().name(), "MainMenu");
    }
    // Steps until the mission is the running scene; the loading bar must only grow.
    void waitForMission() {
        ASSERT_TRUE(shown("Loading"));
        Image* fill = find("loadingFill").getComponent<Image>();
        float last = -1;
        for (int i = 0; i < 30 && engine.activeScene().name() == "MainMenu"; ++i) {
            EXPECT_GE(fill->fillAmount, last);
            last = fill->fillAmount;
            step(1);
        }
        EXPECT_GT(last, 0);
        ASSERT_EQ(engine.activeScene().name(), "Mission");
    }
};

// A garage file of three cars: the strip under the car numbers those three, and the arrows
// stop at the third.
TEST_F(MenuFlow, TheGarageIsAsLongAsItsFile) {
    const std::filesystem::path content = dataPath() / "content";
    std::filesystem::copy(NW_SOURCE_DATA_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "vehicles.json", std::ios::trunc)
        << R"({"vehicles": [{"name": "A"}, {"name": "B", "price": 10}, {"name": "C"}]})";
    engine.contentDir = content.string();
    prefs().setInt("PRIVACYPOLICEY", 1);
    menu(0);
    press("playButton");
    for (int n = 0; n < 24; ++n)
        EXPECT_EQ(shown("vehicleThumb[" + std::to_string(n) + "]"), n < 3) << n;
    EXPECT_EQ(engine.activeScene().findAny("vehicles[3]"), nullptr);
    press("next");
    press("next");
    EXPECT_TRUE(shown("vehiclesChidImages[2]"));
    EXPECT_FALSE(shown("next")) << "no way past the last car";
}

TEST_F(MenuFlow, ANewPlayerBuysACarAndStartsTheFirstMission) {
    menu(5000);
    EXPECT_TRUE(shown("privacypolicy"));
    press("privacyAccept");
    EXPECT_FALSE(shown("privacypolicy"));
    press("playButton");
    EXPECT_TRUE(shown("Selectionpanel"));
    EXPECT_FALSE(shown("mainPanel"));
    press("next");
    EXPECT_TRUE(shown("buyButton"));
    EXPECT_EQ(find("priceText").getComponent<Text>()->text, "BUY: 2000");
    press("buyButton");
    EXPECT_EQ(prefs().getInt("Coins"), 5000) << "the buy button asks first";
    EXPECT_EQ(find("buyConfirmText").getComponent<Text>()->text, "Buy car 2 for 2000 coins?");
    press("buyYes");
    EXPECT_FALSE(shown("buyConfirmPanel"));
    EXPECT_EQ(prefs().getInt("Coins"), 3000);
    EXPECT_EQ(prefs().getInt("Vehicle1"), 1);
    press("selectButton");
    EXPECT_TRUE(shown("modePanel"));
    EXPECT_FALSE(find("coinsMode").getComponent<Button>()->interactable);  // locked at first
    press("careerMode");
    EXPECT_TRUE(shown("Levelselection"));
    EXPECT_FALSE(find("levelButtons[1]").getComponent<Button>()->interactable);
    press("levelButtons[0]");
    waitForMission();
    EXPECT_EQ(prefs().getInt("CurrentVehicle"), 1);
    EXPECT_EQ(prefs().getInt("LevelNo"), 0);
    EXPECT_EQ(prefs().getInt("Mode"), 0);
    EXPECT_EQ(prefs().getInt("Coins"), 3000);
    EXPECT_TRUE(find("vehicles[1]").activeSelf());
}

TEST_F(MenuFlow, TheKeyboardAloneReachesAFreeRide) {
    prefs().setInt("PRIVACYPOLICEY", 1);
    menu(0);
    key(Key::DownArrow);  // shows the focus
    Button* play = find("playButton").getComponent<Button>();
    for (int i = 0; i < 20 && !play->focused; ++i) key(Key::Tab);
    ASSERT_TRUE(play->focused);
    key(Key::Return);
    ASSERT_TRUE(shown("Selectionpanel"));
    key(Key::Tab);  // shows the focus in the garage
    // Walk the focus to SELECT, the garage's way on.
    Button* select = find("selectButton").getComponent<Button>();
    for (int i = 0; i < 40 && !select->focused; ++i) key(Key::Tab);
    ASSERT_TRUE(select->focused);
    key(Key::Return);
    ASSERT_TRUE(shown("modePanel"));
    key(Key::RightArrow);  // shows the focus: CAREER
    key(Key::RightArrow);
    EXPECT_TRUE(find("freeMode").getComponent<Button>()->focused);
    key(Key::Space);  // the pad's A
    waitForMission();
    EXPECT_EQ(prefs().getInt("Mode"), 1);
}

TEST_F(MenuFlow, EscapeLeavesEveryPanel) {
    prefs().setInt("PRIVACYPOLICEY", 1);
    menu(0);
    struct Case {
        std::string open;  // button that opens the panel
        std::string panel;
        std::string after;  // what shows once Escape took the way back
    };
    const Case cases[] = {
        {"settingsButton", "settingsPanel", "mainPanel"},
        {"storeButton", "storePanel", "mainPanel"},
        {"achievementsButton", "achievementsPanel", "mainPanel"},
        {"dailyButton", "dailyrewardp", "mainPanel"},
        {"playButton", "vehicleSelectionPanel", "mainPanel"},
    };
    for (const Case& c : cases) {
        press(c.open);
        EXPECT_TRUE(shown(c.panel)) << c.panel;
        key(Key::Escape);
        EXPECT_FALSE(shown(c.panel)) << c.panel;
        EXPECT_TRUE(shown(c.after)) << c.panel;
    }
    // Deeper: the level list goes back to the garage, the mode panel to the menu.
    press("playButton");
    press("selectButton");
    press("careerMode");
    key(Key::Escape);
    EXPECT_TRUE(shown("vehicleSelectionPanel"));
    press("selectButton");
    key(Key::Escape);
    EXPECT_TRUE(shown("mainPanel"));
    EXPECT_FALSE(shown("modePanel"));

    // On the main menu Escape asks first; Escape again stays, YES quits.
    key(Key::Escape);
    EXPECT_TRUE(shown("quitPanel"));
    EXPECT_EQ(find("quitTitle").getComponent<Text>()->text, "Quit?");
    EXPECT_FALSE(engine.quitRequested);
    key(Key::Escape);
    EXPECT_FALSE(shown("quitPanel"));
    EXPECT_FALSE(engine.quitRequested);
    press("exitButton");
    press("quitYes");
    EXPECT_TRUE(engine.quitRequested);
}

// The settings' on/off switches (ghost car, traffic) each keep their own choice.
TEST_F(MenuFlow, TheSettingsSwitchesKeepThePlayersChoice) {
    struct Case {
        const char *setting, *on, *off, *other;
    };
    const Case cases[] = {{"GhostCar", "ghoston", "ghostoff", "trafficon"},
                          {"Traffic", "trafficon", "trafficoff", "ghoston"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        prefs().deleteAll();
        prefs().setInt("PRIVACYPOLICEY", 1);
        menu(0);
        press("settingsButton");
        EXPECT_TRUE(shown(c.on)) << "on until the player says otherwise";
        EXPECT_FALSE(shown(c.off));
        press(c.on);
        EXPECT_EQ(prefs().getInt(c.setting, 1), 0);
        EXPECT_TRUE(shown(c.off));
        EXPECT_FALSE(shown(c.on));
        EXPECT_TRUE(shown(c.other)) << "the other switch keeps its own choice";
        press("settingsClose");
        press("settingsButton");
        EXPECT_TRUE(shown(c.off)) << "the panel opens on the saved choice";
        press(c.off);
        EXPECT_EQ(prefs().getInt(c.setting, 0), 1);
        EXPECT_TRUE(shown(c.on));
        press("settingsClose");
    }
}

TEST_F(MenuFlow, DownWalksTheMainMenuToItsLastButton) {
    prefs().setInt("PRIVACYPOLICEY", 1);
    menu(0);
    key(Key::DownArrow);  // shows the focus
    std::vector<std::string> visited;
    for (int i = 0; i < 12; ++i) {
        for (const char* name :
             {"playButton", "settingsButton", "storeButton", "achievementsButton", "dailyButton",
              "rateButton", "moreButton", "exitButton"})
            if (find(name).getComponent<Button>()->focused &&
                (visited.empty() || visited.back() != name))
                visited.push_back(name);
        key(Key::DownArrow);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"playButton", "settingsButton", "storeButton",
                                                 "achievementsButton", "dailyButton", "rateButton",
                                                 "moreButton", "exitButton"}));
}

TEST_F(MenuFlow, TheBuyQuestionKeepsTheKeysToItself) {
    prefs().setInt("PRIVACYPOLICEY", 1);
    menu(50000);
    press("playButton");
    press("next");
    press("buyButton");
    ASSERT_TRUE(shown("buyConfirmPanel"));
    Button* yes = find("buyYes").getComponent<Button>();
    Button* no = find("buyNo").getComponent<Button>();
    key(Key::Tab);  // shows the focus
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(yes->focused || no->focused) << "the focus stays on the question";
        key(Key::Tab);
    }
    key(Key::Escape);  // no
    EXPECT_FALSE(shown("buyConfirmPanel"));
    EXPECT_EQ(prefs().getInt("Coins"), 50000);
    EXPECT_EQ(prefs().getInt("Vehicle1"), 0);
}

// The car the player chose is the menu's display car and the garage's first one shown, and
// nothing else stands on the turntable beside it.
// The car stands on the stage wherever it is shown, and only that stage shows.
TEST_F(MenuFlow, TheMenuAndTheGarageShowThePlayersCar) {
    prefs().setInt("PRIVACYPOLICEY", 1);
    prefs().setInt("Vehicle4", 1);
    prefs().setInt("CurrentVehicle", 4);
    menu(0);
    auto at = [&](const std::string& name) { return find(name).transform().position(); };
    auto onItsStage = [&](const std::string& car, const char* panel) {
        int stages = 0;
        for (const char* p : {"mainPanel", "vehicleSelectionPanel", "modePanel"}) {
            Transform* stage = find(p).transform().find("garageStage");
            ASSERT_TRUE(stage) << "a stage under " << p;
            if (!stage->gameObject().activeInHierarchy()) continue;
            ++stages;
            EXPECT_STREQ(p, panel);
            const Vec3 d = stage->position() - at(car);
            EXPECT_LT(std::hypot(d.x, d.z), 0.1f) << car << " stands on it";
            EXPECT_NEAR(d.y, 0, 0.05f);
        }
        EXPECT_EQ(stages, 1) << "one stage in view";
    };
    EXPECT_NEAR(at("vehicles[4]").x, 3.33f, 1e-3) << "the menu shows car 5";
    onItsStage("vehicles[4]", "mainPanel");
    EXPECT_GT(std::fabs(at("vehicles[0]").x), 15);
    press("playButton");
    EXPECT_TRUE(shown("selectButton"));
    EXPECT_FALSE(shown("buyButton"));
    EXPECT_NEAR(at("vehicles[4]").x, 0, 1e-3) << "on the turntable at once";
    onItsStage("vehicles[4]", "vehicleSelectionPanel");
    EXPECT_TRUE(shown("vehiclesChidImages[4]"));
    press("vehicleThumb[6]");
    EXPECT_EQ(find("priceText").getComponent<Text>()->text.rfind("BUY: ", 0), 0u);
    step(60);
    EXPECT_NEAR(at("vehicles[6]").x, 0, 1e-2) << "the strip moved the row to car 7";
    press("perivous");
    step(60);
    EXPECT_NEAR(at("vehicles[5]").x, 0, 1e-2) << "and the arrows go on from there";
    EXPECT_TRUE(shown("vehiclesChidImages[5]"));
    press("garageBack");
    EXPECT_NEAR(at("vehicles[4]").x, 3.33f, 1e-3) << "back on the menu: still car 5";
    onItsStage("vehicles[4]", "mainPanel");
    press("playButton");
    press("selectButton");
    EXPECT_EQ(prefs().getInt("CurrentVehicle"), 4) << "SELECT keeps the player's car";
    onItsStage("vehicles[4]", "modePanel");
}

}  // namespace
}  // namespace nw::test
