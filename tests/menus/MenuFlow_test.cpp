// The game's whole way in, on the shipped scenes: splash, privacy notice, garage, a car
// bought and chosen, a mode and a level, the mission behind a loading bar; the same by
// keyboard alone; and every panel left again with Escape.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

class MenuFlow : public EngineTest {
protected:
    MenuFlow() { ensurePhysics(engine); }
    GameObject& find(const std::string& name) {
        GameObject* o = engine.activeScene().findAny(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    bool shown(const std::string& name) { return find(name).activeInHierarchy(); }
    void press(const std::string& name) {
        ASSERT_TRUE(find(name).getComponent<Button>()->click()) << name;
        step(2);
    }
    void key(Key k) {
        engine.input().queueKey(k, true);
        step(1);
        engine.input().queueKey(k, false);
        step(1);
    }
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
}

}  // namespace
}  // namespace nw::test
